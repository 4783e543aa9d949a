// program_writer FOLDER SOURCE: a workstation that runs one program in FOLDER, as a typed command, and prints what
// it gives back.

#include <QCoreApplication>

#include <cstdio>

#include "platform/data/workspace.h"
#include "platform/programs/program_runner.h"

using namespace qm;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) return 2;
    Environment environment{.paths = Paths(QString::fromLocal8Bit(argv[1]))};
    Workspace workspace{environment};
    Variables variables;
    Registry procedures{u"procedure"};
    Registry forms{u"form"};
    ProgramRunner runner{{variables, procedures, forms, environment.paths, [&]() -> Workspace& { return workspace; },
                          [] { return Language::english; }}};
    try {
        std::puts(qPrintable(runner.runCommand(QString::fromUtf8(argv[2])).text()));
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text().in(Language::english)));
        return 1;
    }
}
