#include "upkeep.h"

#include "platform/values/files.h"
#include "platform/xbase/table.h"
#include "products/database.h"
#include "shell/shell.h"

namespace qm {

UpkeepTest::UpkeepTest() {
    makeFolder(data());
    createDatabase(data());
    addDatabase(context);
    addShell(context);
    Workspace other(context.environment());
    Cursor& goods = other.use(u"goods"_s);
    goods.append({{u"goodno", u"A001"},
                  {u"goodname", u"池上香米"},
                  {u"desc2", u"產地:台東縣池上鄉\n冷藏"},
                  {u"wgprice", *Decimal::parse(u"123.4567")},
                  {u"udcname15", QString(200, u'x')}});
    goods.append({{u"goodno", u"B001"}, {u"goodname", u"黑豆蔭油"}, {u"desc2", QString(3000, u'長')}});
    goods.append({{u"goodno", u"C001"}, {u"goodname", u"已刪除"}});
    goods.remove();
    other.use(u"phmst"_s).append({{u"phmstno", u"品名"}, {u"imaxno", 2}, {u"datadate", QDate(2024, 1, 5)}});
    other.use(u"phrase"_s).append({{u"phmstno", u"品名"}, {u"pkno", 1}, {u"phrasename", u"有機"}});
    other.use(u"wordset"_s).append({{u"wdname", u"ㄅ"}, {u"s1", u"包"}});
    other.use(u"wordset8"_s).append({{u"wdname1", u"八"}, {u"line_no", 8}});
    filled = contentOf(data());
}

QStringList UpkeepTest::contentOf(const QString& dataFolder) {
    xbase::Session session;
    QStringList lines;
    for (const QString& name : databaseTableNames()) {
        xbase::Table table(session, pathIn(dataFolder, name + u".DBF"_s));
        for (auto record = table.first(std::nullopt); record; record = table.next(std::nullopt, *record)) {
            QStringList values{name};
            for (int field = 0; field < std::ssize(table.fields()); ++field)
                values << table.fields()[field].name + u'=' + table.get(*record, field).toString();
            lines << values.join(u'|');
        }
    }
    return lines;
}

}  // namespace qm
