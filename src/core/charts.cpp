#include "core/charts.h"

#include "core/msgbox.h"
#include "platform/desktop/chart.h"

namespace qm {
namespace {

const QString templatesFile = u"graphxy.dbf"_s;
constexpr QStringView chartField = u"olegraph";

QString dataSheet(Context& context, Cursor& data, const QString& title, const QString& categoryField,
                  const QStringList& valueFields) {
    const auto valueOf = [&](const QString& field) { return context.workspace().evaluate(Expression(field), &data); };
    QString sheet = u" \t%1\r\n"_s.arg(title);
    data.forEach([&] {
        sheet += valueOf(categoryField).toString(context.dateFormat()).simplified();
        for (const QString& field : valueFields) sheet += u'\t' + valueOf(field).number().toString(0);
        sheet += u"\r\n"_s;
    });
    return sheet;
}

}  // namespace

void Gengraph(Context& context, const QString& dataAlias, int series, const QString& axisTitle,
              const QString& categoryField, const QString& valueFields, const QString& outputTable,
              const QString& outputAlias, int chartKind) {
    Workspace& workspace = context.workspace();
    const QStringList fields = series == 1 ? QStringList{valueFields} : valueFields.split(u',').mid(0, series);
    const QString sheet = dataSheet(context, workspace[dataAlias], axisTitle, categoryField, fields);

    const auto templates = workspace.cursor({.from = templatesFile});
    workspace.close(workspace.create(outputTable, templates->fields()).alias());
    Cursor& output = workspace.open(outputTable, {.sharing = Sharing::exclusive, .alias = trim(outputAlias)});
    output.appendFrom(*templates);

    msgbox(context, {u"C圖表整理中,請稍後", u"CChart finishing, please wait.."});
    output.forEach([&] {
        if (chartKind != 0 && output.recno() != chartKind) return output.remove();
        output.set(chartField, desktop::chartWithData(output.get(chartField).bytes(), sheet));
    });
    output.top();
    workspace.select(&output);
    msgbox(context, {u"C圖表整理完成", u"CChart finishing is completed"});
}

bool installChartTemplates(Context& context) {
    if (context.paths().find(templatesFile)) return false;
    Cursor& templates = context.workspace().create(templatesFile, parseFields(u"kind C(10), olegraph G"));
    using enum desktop::ChartKind;
    for (const auto& [name, kind] : {std::pair{u"直條圖", columns}, {u"折線圖", lines}, {u"圓形圖", pie}})
        templates.append({{u"kind", name}, {chartField, desktop::emptyChart(kind)}});
    context.workspace().close(templates.alias());
    return true;
}

}  // namespace qm
