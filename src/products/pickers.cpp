/*
 * Sets up the touch lists from which products, phrases, units and categories are picked.
 * `ViewPicker` opens a view of its own and reads it again at each start. `lookgood` and
 * `ValuePicker` show the cursor that the caller has selected, so the caller must prepare and
 * select it before the form is made. The classes differ mainly in their columns and in what they
 * hand back when the user cancels.
 */
#include "products/pickers.h"

#include "core/globals.h"

namespace qm {
namespace {

constexpr QSize listSize{780, 640};
constexpr QSize wideListSize{980, 640};

}  // namespace

ViewPicker::ViewPicker(Context& context, QStringView name, const Text& caption, QStringView icon, const QString& view,
                       const std::vector<ColumnFace>& columns)
    : TouchList(context, name, caption, icon) {
    grid().setSource(&workspace().open(view), columns);
    resize(listSize);
}

void ViewPicker::init(const Values& arguments) {
    // The key has to be in place before the view is read again, for the list is to begin there.
    pkeyvalue = argumentAt(arguments, 0).text();
    grid().source()->requery();
}

seekgood::seekgood(Context& context)
    : ViewPicker(context, u"seekgood", u"商品資料選擇視窗", u"box-seam", u"goods_sv"_s,
                 {{u"goodno"_s, u"商品代號", 20}, {u"goodname"_s, u"商品名稱", 40}}) {}

seekphra::seekphra(Context& context)
    : ViewPicker(context, u"seekphra", {u"片語選擇視窗", u"Phrases"}, u"chat-quote", u"phrase_sv"_s,
                 {{u"phrasename"_s, {u"片  語  內  容", u"Phrase"}},
                  {.field = u"phraseno"_s, .caption = {u"代號", u"Code"}, .hidden = true}}) {
    pscrprg = u"Scr_stdforms"_s;  // the name under which installations keep this picker's adjustment program
    grid().setHighlighted(false);
}

lookgood::lookgood(Context& context) : TouchList(context, u"lookgood", u"品項資料選擇視窗", u"box-seam") {
    picksOnClick = false;
    // The list takes whatever cursor is selected at this moment; selecting the hits afterwards
    // would not bring them in.
    grid().setSource(workspace().selected(), {{u"goodno"_s, u"商品代號", 14},
                                              {u"goodname"_s, u"商品名稱", 24},
                                              {u"spec"_s, u"商品規格", 16},
                                              {u"gbarcode"_s, u"條碼編號", 14},
                                              {u"listprice"_s, u"標準售價", 9, context.get(cPripic)}});
    // Cancelling blanks `cGoodno` as well, so that a caller who reads the variable does not take
    // an earlier code for the answer.
    list().onCancel = [this] {
        this->context().variables().setIfDeclared(cGoodno.name, QString());
        cancel();
    };
    addListPaging();
    resize(wideListSize);
}

/// The list's own paging buttons, which do what the pictures do. Like its own choose and cancel buttons they stay
/// hidden, for the pictures are there already; a program may still press them.
void lookgood::addListPaging() {
    const std::pair<ButtonFace, void (CursorGrid::*)()> buttons[] = {
        {{u"Command3", u"chevron-up", u"上頁"}, &CursorGrid::pageUp},
        {{u"Command4", u"chevron-down", u"下頁"}, &CursorGrid::pageDown},
        {{u"Command5", u"chevron-bar-up", u"最前"}, &CursorGrid::goTop},
        {{u"Command6", u"chevron-bar-down", u"最後"}, &CursorGrid::goBottom},
    };
    for (const auto& [face, move] : buttons) {
        PictureButton* made = button(face, std::bind_front(move, &grid()));
        made->setParent(&list());
        made->hide();
    }
}

void lookgood::choose(const Value& key) {
    // The variable is set before the base class handles the choice, so the code is there by the
    // time the answer is given.
    context().variables().setIfDeclared(cGoodno.name, key);
    TouchList::choose(key);
}

ValuePicker::ValuePicker(Context& context, QStringView name, const Text& caption, QStringView icon,
                         const ColumnFace& column)
    : TouchList(context, name, caption, icon) {
    Cursor* values = workspace().selected();
    grid().setSource(values, {column});
    // A cancelled list answers blanks as wide as the field: ten for a field of width 10, and an
    // empty string when there is no cursor or it lacks the field. The width is worked out here and
    // copied into the handler, which runs later.
    const int width = values && values->has(column.field) ? values->field(column.field).width : 0;
    list().picksOnEnter = false;
    list().onCancel = [this, width] { releaseWith(QString(width, u' ')); };
    resize(listSize);
}

}  // namespace qm
