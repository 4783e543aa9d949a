#include <gtest/gtest.h>

#include <QApplication>

#include <iostream>

#include "support/system_gaps.h"

namespace {

/// The offscreen platform remarks on every window that is raised, which would bury the failures.
void printUnlessOffscreenRemark(QtMsgType type, const QMessageLogContext& where, const QString& text) {
    if (!text.startsWith(u"This plugin does not support"))
        std::cerr << qFormatLogMessage(type, where, text).toStdString() << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qm::leaveOutWhatTheSystemLacks();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(printUnlessOffscreenRemark);
    const QApplication application(argc, argv);
    qm::lendWhatTheSystemLacks();
    return RUN_ALL_TESTS();
}
