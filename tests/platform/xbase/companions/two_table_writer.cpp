// two_table_writer GOODS PHRASE ORDER SECONDS: a workstation that saves, again and again for that long, an append to
// both tables and a change to the first three records of GOODS, in one transaction; ORDER says whether it touches
// "goods" or "phrase" first. It prints how many saves it made and how many were refused for a table in use.

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "platform/xbase/table.h"

using namespace qm;

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    xbase::Session session;
    xbase::Table goods(session, QString::fromLocal8Bit(argv[1]));
    xbase::Table phrase(session, QString::fromLocal8Bit(argv[2]));
    const bool phraseFirst = qstrcmp(argv[3], "phrase") == 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(argv[4]));
    const int price = *goods.findField(u"price");
    int saves = 0;
    int refused = 0;
    while (std::chrono::steady_clock::now() < end) {
        try {
            xbase::transact(session, [&] {
                const Row row{{u"code", u"%1-%2"_s.arg(getpid() % 10000).arg(saves)}};
                if (phraseFirst) phrase.append(row);
                goods.append(row);
                for (int recno = 1; recno <= 3; ++recno)
                    goods.update(recno, {{u"price", goods.get(*goods.read(recno), price).number() + 1}});
                if (!phraseFirst) phrase.append(row);
            });
            ++saves;
        } catch (const InUseError&) {
            ++refused;
        }
    }
    std::printf("%d %d\n", saves, refused);
}
