#include "shell/table_pickers.h"

namespace qm {
namespace {

constexpr QSize listSize{780, 640};

/// The name that the change log records for both.
const Text pickerCaption = u"專屬欄位選擇視窗";

}  // namespace

TablePicker::TablePicker(Context& context, const TablePickerProfile& profile)
    : TouchList(context, profile.name, pickerCaption), profile_(profile) {
    pscrprg = u"Scr_stdforms"_s;  // the name under which installations keep these pickers' adjustment program
    setTitle(profile.title);
    grid().setSource(workspace().selected(), {profile.column});
    grid().setHighlighted(false);
    list().onCancel = [this] {
        if (profile_.listCancelClearsAnswer) tellCaller(profile_.nothing);
        releaseWith(QString());
    };
    resize(listSize);
}

void TablePicker::tellCaller(const Value& value) {
    context().variables().setIfDeclared(profile_.answersIn, value);
}

void TablePicker::choose(const Value& key) {
    tellCaller(key);
    TouchList::choose(key);
}

void TablePicker::cancel() {
    tellCaller(profile_.nothing);
    TouchList::cancel();
}

lookpdf::lookpdf(Context& context)
    : TablePicker(context, {.name = u"lookpdf",
                            .title = u"教學手冊選擇視窗",
                            .column = {u"pdfname"_s, u"欄位名稱"},
                            .answersIn = lcNowpdfname.name,
                            .nothing = QString(),
                            .listCancelClearsAnswer = false}) {}

lookyear::lookyear(Context& context)
    : TablePicker(context, {.name = u"lookyear",
                            .title = u"年份選擇視窗",
                            .column = {u"yearno"_s, u"年　　份"},
                            .answersIn = lnYearno.name,
                            .nothing = 0,
                            .listCancelClearsAnswer = true}) {}

}  // namespace qm
