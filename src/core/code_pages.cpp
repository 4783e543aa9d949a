#include "core/code_pages.h"

#include "core/table_access.h"
#include "platform/desktop/chinese_conversion.h"
#include "platform/values/big5.h"
#include "platform/xbase/table.h"

namespace qm {
namespace {

/// Below the cursors, which take every text for Big5.
void recodeTable(Context& context, const QString& path, const xbase::Table::Recoding& recoding) {
    xbase::Session session;
    xbase::Table table(session, path, Sharing::exclusive);
    xbase::transact(session, [&] {
        for (auto record = table.first({}); record; record = table.next({}, *record)) {
            try {
                table.recodeTexts(record->recno, recoding);
            } catch (const ValueError& error) {
                throw FileError(path, Text(u"第 %1 筆: %2", u"record %1: %2").arg(record->recno, error.text()));
            }
            context.messages().keepPainted();
        }
    });
}

}  // namespace

QByteArray big2gb(const QString& text, bool simplify) {
    return desktop::ChineseConversion().toGb(text, simplify);
}

QString gb2big(const QByteArray& text) {
    return desktop::ChineseConversion().fromGb(text);
}

void setdb_code(Context& context, const QString& table, const QString& target) {
    context.workspace().close(openonly(context, table).alias());  // waits until the table is free
    const QString code = trim(target).toUpper();
    if (code != u"BIG" && code != u"GB" && code != u"GB2") return;

    desktop::ChineseConversion conversion;
    const QString path = context.paths().find(withDefaultExtension(trim(table), u"dbf")).value_or(table);
    recodeTable(context, path, [&](const QByteArray& text) {
        return code == u"BIG" ? big5::encode(conversion.fromGb(text))
                              : conversion.toGb(big5::decode(text), code == u"GB");
    });
}

void addCodePages(Context& context) {
    context.procedures().addTyped(u"big2gb", [](const QString& text, std::optional<bool> simplify) {
        return big2gb(text, simplify.value_or(false));
    });
    context.procedures().addTyped(
        u"gb2big", [](const Value& text) { return gb2big(text.isText() ? big5::encode(text.text()) : text.bytes()); });
    context.addProcedure(u"setdb_code", setdb_code);
}

}  // namespace qm
