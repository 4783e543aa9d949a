/*
 * Prepares a workstation with a newly created database and gives product tests their helpers. Rows
 * are written and read back through the workspace `elsewhere`, apart from the one the screens use,
 * so a test sees what has really reached the tables. The free functions work the grid named grid1
 * and the windows that a click opens.
 */
#include "shop.h"

#include <QTest>

#include "platform/values/files.h"

namespace qm {

ShopTest::ShopTest() {
    // The folder has to exist before the database is created in it, and the decimals mark is set
    // before applyDecimals() runs.
    makeFolder(folder.path(dataFolder));
    createDatabase(folder.path(dataFolder));
    addDatabase(context);
    addProducts(context);
    context.setMark(marks::skipContinueQuestion, u"1"_s);
    context.setMark(marks::dateFormat, u"2"_s);
    context.setMark(marks::quantityDecimals, u"2"_s);
    Init(context, LoadType::screen);
    applyDecimals(context);
}

void ShopTest::store(const QString& table, const Rows& rows) {
    for (const Row& row : rows) elsewhere.use(table).append(row);
}

void ShopTest::storeProducts() {
    store(u"goods"_s,
          {{{u"goodno", u"B001"}, {u"goodname", u"黑豆蔭油"}, {u"unit", u"瓶"}, {u"gkind", u"調味品"}, {u"gw", 1}},
           {{u"goodno", u"A001"}, {u"goodname", u"池上香米"}, {u"unit", u"包"}, {u"gbarcode", u"20100018"}},
           {{u"goodno", u"A002"}, {u"goodname", u"Apple juice"}, {u"unit", u"瓶"}, {u"wunit", u"kg"}}});
}

QStringList ShopTest::stored(const QString& table, const QStringList& fields) {
    QStringList lines;
    // The first field is also the sort key, so `fields` must not be empty. For goodno and unit the
    // first line is "A001|包".
    for (const Row& row : elsewhere.rows({.from = table, .columns = fields, .orderBy = {fields.first()}})) {
        QStringList values;
        for (const Row::Cell& cell : row) values << cell.value.toString();
        lines << values.join(u'|');
    }
    return lines;
}

void ShopTest::keyboardTypes(const QString& text) {
    context.forms().add(u"qmkeyboard", [this, text](const Values&) {
        // The answer travels in the variable lcRetvalue; the form's own result stays empty.
        context.variables().set(u"lcRetvalue", text);
        return Value();
    });
}

QStringList listed(QWidget& window, int column) {
    QApplication::processEvents();
    const auto& grid = member<CursorGrid>(window, u"grid1");
    QStringList texts;
    for (int line = 0; line < grid.lineCount(); ++line) texts << grid.cellText(line, column);
    return texts;
}

void clickRow(QWidget& window, int line, int column) {
    auto& grid = member<CursorGrid>(window, u"grid1");
    // The click goes to the viewport, whose coordinates cellRect() is used in here.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.cellRect(line, column).center());
}

void clickInto(QWidget& window, QStringView path, const std::function<void(QWidget&)>& script) {
    withDialog([&] { click(window, path); }, script);
}

}  // namespace qm
