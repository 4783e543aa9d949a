// table_packer TABLE: another workstation's upkeep. Packs the table, open exclusively, again and again, and prints a
// line once each pack is done.

#include <cstdio>

#include "platform/xbase/table.h"

using namespace qm;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    xbase::Session session({.patience = std::chrono::minutes(2)});
    xbase::Table table(session, QString::fromLocal8Bit(argv[1]), Sharing::exclusive);
    for (;;) {
        table.pack();
        std::puts("packed");
        std::fflush(stdout);
    }
}
