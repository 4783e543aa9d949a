// table_writer FIRST SECOND NUMBER SAVES: another workstation. Each save adds a record to both tables and counts it in
// record 1 of the first; its code is printed once it is committed.

#include <cstdio>

#include "platform/xbase/table.h"

using namespace qm;

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    xbase::Session session({.patience = std::chrono::minutes(2)});
    xbase::Table first(session, QString::fromLocal8Bit(argv[1]));
    xbase::Table second(session, QString::fromLocal8Bit(argv[2]));
    for (int i = 0; i < std::atoi(argv[4]); ++i) {
        const QString code = u"%1-%2"_s.arg(i).arg(std::atoi(argv[3]));
        xbase::transact(session, [&] {
            const Row row{{u"code", code}, {u"name", code.repeated(12)}, {u"note", code}};
            second.append(row);
            first.append(row);
            first.update(1, {{u"price", first.get(*first.read(1), *first.findField(u"price")).number() + 1}});
        });
        std::puts(qPrintable(code));
        std::fflush(stdout);
    }
}
