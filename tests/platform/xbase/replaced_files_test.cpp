#include <unistd.h>

#include <QDir>
#include <QThread>

#include <array>
#include <chrono>

#include "platform/xbase/fixtures.h"

namespace qm::xbase {
namespace {

using Replacements = ItemsTest;

/// The files that the process still holds open although no folder has them any more.
QStringList heldAfterRemoval() {
    QStringList held;
    const QString folder = u"/proc/self/fd"_s;
    for (const QString& descriptor : QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        std::array<char, 4096> target{};
        const QByteArray link = QFile::encodeName(folder + u'/' + descriptor);
        const auto length = ::readlink(link.constData(), target.data(), target.size() - 1);
        if (length > 0 && QByteArrayView(target.data(), length).endsWith(" (deleted)"))
            held << QString::fromLocal8Bit(target.data(), length);
    }
    return held;
}

/// The last close of a replaced table is left to a thread of its own, and must still come.
QStringList heldAfterRemovalOnceSettled() {
    using namespace std::chrono;
    for (const auto until = steady_clock::now() + seconds(10); steady_clock::now() < until;) {
        if (heldAfterRemoval().isEmpty()) break;
        QThread::msleep(10);
    }
    return heldAfterRemoval();
}

TEST_F(Replacements, LetGoOfTheFilesThatAPackAndAZapReplaced) {
    Table table(session, path, Sharing::exclusive);
    for (const QString& code : {u"C"_s, u"B"_s, u"A"_s}) table.append(item(code));
    table.remove(2);
    table.pack();
    table.zap();
    EXPECT_THAT(heldAfterRemovalOnceSettled(), testing::IsEmpty());
    table.append(item(u"D"_s));
    EXPECT_THAT(column(table, u"code"), testing::ElementsAre(u"D"));
}

}  // namespace
}  // namespace qm::xbase
