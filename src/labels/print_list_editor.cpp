/*
 * Shows the selected cursor as an editable grid, with columns and row buttons taken from a
 * profile, so that the two lists at the end differ in data alone. The constructor turns the
 * profile into grid columns and lays out the move, row, OK and cancel buttons. The caller learns
 * of a cancellation through the variable cOkmark, not through a result of the screen.
 */
#include "labels/print_list_editor.h"

#include "core/formats.h"
#include "core/marks.h"
#include "framework/detail_grid.h"

namespace qm {
namespace {

const PrintListProfile productList{u"商品條碼列印",
                                   {{u"nw", 8, u"列印數量"},
                                    {u"goodno", 10, u"貨品代號"},
                                    {u"goodname", 18, u"貨品名稱"},
                                    {u"gbarcode", 12, u"條碼編號"},
                                    {u"eancode", 15, u"國際條碼"},
                                    {u"listprice", 9, u"標準售價"}}};

// The closing true is hasRowButtons; productList leaves it out and so gets a grid without row
// buttons.
const PrintListProfile shippingMarkList{u"嘜頭標籤列印",
                                        {{u"nw", 8, u"列印數量"},
                                         {u"goodno", 10, u"貨品代號"},
                                         {u"goodname", 18, u"貨品名稱"},
                                         {u"gbarcode", 12, u"條碼編號"},
                                         {u"eancode", 15, u"國際條碼"},
                                         {u"ctmname", 14, u"客戶名稱"},
                                         {u"supply", 14, u"供應商"},
                                         {u"udfld1", 10, u"採購單號"},
                                         {u"udfld2", 7, u"數量"},
                                         {u"udfld3", 12, u"備註"},
                                         {u"udfld4", 10, u"日期"}},
                                        true};

// Size of the number mask, separate from the width of the column: nw is shown 8 digits wide but
// has a mask of 14.
constexpr int amountWidth = 14;

}  // namespace

PrintListEditor::PrintListEditor(Context& context, QStringView name, const PrintListProfile& profile)
    : stdforms(context, name, u"商品標籤列印", u"list-check"), list_(new xbrowse(*this)) {
    pcondflag = EditState::editing;
    setTitle(profile.heading);
    setScreenSize(ScreenSize::large);

    const QString amounts = getimk(amountWidth, context.mark(marks::amountDecimals));
    std::vector<ColumnFace> columns;
    for (const auto& [field, width, header] : profile.columns) {
        const bool isAmount = field == u"nw" || field == u"listprice";
        columns.push_back({field.toString(), header, width, isAmount ? amounts : QString()});
    }
    // With no cursor selected the grid is left without source and columns, while the buttons are
    // still built.
    if (Cursor* selected = workspace().selected()) list_->setSource(*selected, columns);
    list_->pbrowmark = u"111111"_s;
    body().addWidget(list_, 1);

    addMoves();
    if (profile.hasRowButtons)
        addRowButtons();
    else
        list_->hideRowButtons();
    buttonRow().addStretch();
    buttonRow().addWidget(acceptButton(faces::ok, [this] {
        // The cell being edited is committed first; if that fails the window stays open, so OK
        // does not drop a value that was not accepted.
        if (list_->grid1->commitCell()) release();
    }));
    buttonRow().addWidget(button(faces::cancel, [this] { cancel(); }));
}

void PrintListEditor::addMoves() {
    CursorGrid* grid = list_->grid1;
    // Wraps a paging method so that the grid has the focus before it moves. The closures copy grid
    // and move, since both locals are gone by the time of the click.
    const auto paging = [grid](void (CursorGrid::*move)()) {
        return [grid, move] {
            grid->setFocus();
            (grid->*move)();
        };
    };
    const std::pair<ButtonFace, Action> moves[] = {
        {{u"top_2", u"chevron-bar-up", {u"最前"}}, [grid] { grid->goTop(), grid->refresh(); }},
        {{u"back_2", u"chevron-up", {u"上頁"}}, paging(&CursorGrid::pageUp)},
        {{u"next_2", u"chevron-down", {u"下頁"}}, paging(&CursorGrid::pageDown)},
        {{u"bottom_2", u"chevron-bar-down", {u"最後"}}, [grid] { grid->goBottom(), grid->refresh(); }},
    };
    for (const auto& [face, move] : moves) buttonRow().addWidget(button(face, move));
}

void PrintListEditor::addRowButtons() {
    const std::pair<ButtonFace, void (xbrowse::*)()> rows[] = {
        {{u"insertbtn", u"plus-square", {u"插入"}}, &xbrowse::insertRow},
        {{u"copybtn", u"files", {u"複製"}}, &xbrowse::copyRow},
        {{u"deletebtn", u"trash", {u"刪除"}}, &xbrowse::deleteRow},
    };
    buttonRow().addSpacing(margin);
    for (const auto& [face, change] : rows) buttonRow().addWidget(button(face, std::bind_front(change, list_)));
}

void PrintListEditor::cancel() {
    // Written before release, because the caller reads cOkmark once the editor has closed. OK
    // leaves it as the caller set it.
    context().variables().set(u"cOkmark", u"2"_s);
    release();
}

plabbrog2::plabbrog2(Context& context) : PrintListEditor(context, u"plabbrog2", productList) {}

plabbrogsm::plabbrogsm(Context& context) : PrintListEditor(context, u"plabbrogsm", shippingMarkList) {}

}  // namespace qm
