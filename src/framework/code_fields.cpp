/*
 * Checks a typed code against its table and offers a list form to pick one from. `CodeBox` does
 * the work and asks its subclass, through `lookup`, where to look. A pick in `openLookup` marks
 * the screen's `pfuture2`, and the next `check` uses up that mark instead of searching again. The
 * main key of a record being added is the opposite case: its code must not exist yet. The range
 * pickers pair two boxes, which can start with the lowest and the highest key.
 */
#include "framework/code_fields.h"

#include <QKeyEvent>

#include "core/globals.h"
#include "core/marks.h"
#include "core/server_procedures.h"
#include "framework/key_queries.h"
#include "framework/screen_base.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

const Text noConnection{u"無法連接資料通道,請重新執行", u"Can not connect the data connection,rerun"};
const Text lookupTip{u"按滑鼠二下可瀏覽資料", u"Browsable data under the mouse two"};

/// In `pfuture2`: the code was picked from the table, so it need not be looked up there.
const QString justPicked = u"WINDOWS"_s;

constexpr int lowest = 1;
constexpr int highest = 2;

std::optional<Value> keyAtEnd(Context& context, const KeySource& source, int end) {
    // Anything but 1 counts as the highest end, so callers leave out 0 beforehand.
    return end == lowest ? lowestKey(context, source) : highestKey(context, source);
}

/// The box of an `fgetkey`, whose properties are the field's.
class FieldCodeBox : public CodeBox {
public:
    explicit FieldCodeBox(stdforms& form) : CodeBox(form, u"text1") {}

private:
    // The cast is unchecked, so the box's parent must be its `fgetkey` by the time this is called.
    const fgetkey& lookup() const override { return *static_cast<const fgetkey*>(parent()); }
    bool seeksInOrder() const override { return lookup().pquickseek; }
    QString furtherCondition() const override { return lookup().psqlwhere; }
};

}  // namespace

void CodeLookup::lookUpIn(QStringView table, QStringView order, QStringView key, QStringView form) {
    pshowselect = table.toString();
    pshoworder = order.toString();
    pshowkey = key.toString();
    pshowform = form.toString();
}

CodeBox::CodeBox(stdforms& form, QStringView name) : TextBox(form, name) {
    setToolTip(context().tr(lookupTip));
    onDoubleClick = [this] { openLookup(); };
}

bool CodeBox::isNewMainKey() const {
    return lookup().pmainkey && form().pcondflag.value() == EditState::adding;
}

bool CodeBox::takesInput() const {
    return TextBox::takesInput() && (!lookup().pmainkey || isNewMainKey());
}

EntryFormat CodeBox::format() const {
    EntryFormat format = TextBox::format();
    format.upperCase = context().markIs(marks::upperCaseCodes, u'1');
    return format;
}

void CodeBox::openLookup() {
    // Both keepers end with the lambda, before the answer is used, so the selected cursor and its
    // position are back when `setValue` runs.
    const Value answer = [this] {
        Workspace& workspace = context().workspace();
        const KeptSelection selection(workspace);
        // Going back to a row with waiting changes would write them.
        std::optional<KeptPosition> position;
        if (Cursor* selected = workspace.selected(); selected && !selected->isModified()) position.emplace(*selected);
        return context().openForm(lookup().pshowform, {value(), lookup().pshowrow, lookup().pshowcol});
    }();
    const bool picked = answer != noShow;
    if (picked) setValue(answer);
    setFocus();
    // Set after `setFocus`, since `focusInEvent` may clear the mark.
    form().pshowmark = picked;
    form().pfuture2 = picked ? justPicked : QString();
}

bool CodeBox::checksUnchanged(Occasion occasion) const {
    return occasion == Occasion::leaving || isNewMainKey();
}

// The mark is cleared first, so a pick spares one check and no more, even while undoing. A picked
// code comes from the table, which is enough for an ordinary field; for a new main key it is
// looked up all the same, since there an existing code is to be refused. An empty code goes
// straight to the base class.
std::optional<Text> CodeBox::check(const Value& value) {
    const bool passes = form().pfuture2 == justPicked;
    if (passes) form().pfuture2.clear();
    if (form().pcondflag.value() == EditState::undoing) return std::nullopt;
    if ((!passes || isNewMainKey()) && !value.isEmpty())
        if (std::optional<Text> refusal = lookUp(value)) return refusal;
    return TextBox::check(value);
}

std::optional<Text> CodeBox::lookUp(const Value& code) {
    bool found = false;
    if (!attemptOnServer([&] { found = isInTable(code); })) return noConnection;
    if (found) noteFound();
    // Suppose A01 is in the table: as a new main key it is refused with `codeAlreadyThere`, in any
    // other case it is accepted. `pexitcond` belongs to the second branch alone, so it lets a
    // missing code pass but not a main key that is taken.
    if (isNewMainKey() ? !found : found || lookup().pexitcond) return std::nullopt;
    if (context().get(_xTouchmode) == u'!') setValue(Value::emptyOf(code.type()));
    return found ? codeAlreadyThere : codeNotThere;
}

bool CodeBox::isInTable(const Value& code) {
    const QString& table = lookup().pshowselect;
    const QString& key = lookup().pshowkey;
    if (lookup().psqlview) {
        // With the key `itemno` and the table `item` this reads: select itemno from item where
        // itemno = ?, followed by `furtherCondition`, which must therefore begin with a word such
        // as "and". The code goes in as the parameter.
        const QString select = u"select %1 from %2 where %1 = ? %3"_s.arg(key, table, furtherCondition());
        return serverOf(context()).first(select, {code}).has_value();
    }
    Workspace& workspace = context().workspace();
    Cursor* open = workspace.find(table);
    // A seek in the cursor that is being edited would leave the user's record.
    if (seeksInOrder() && (!open || (open != boundCursor() && !open->isModified()))) {
        Cursor& cursor = workspace.use(table);
        cursor.setOrder(lookup().pshoworder);
        return cursor.seek(code);
    }
    // A typed code may be longer than the field, whose rows hold no more than its width: for a
    // width of 3, ABCD is sought as ABC. The width is at hand just while the table is open.
    const Value wanted = open && code.isText() ? big5::left(code.text(), open->field(key).width) : code;
    return workspace.first({.from = table, .equal = {{key, wanted}}, .columns = {key}}).has_value();
}

void CodeBox::focusInEvent(QFocusEvent* event) {
    if (!isOnlyAway(*event)) form().pshowmark = false;
    TextBox::focusInEvent(event);
}

void CodeBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) return runHandler(onDoubleClick);
    TextBox::keyPressEvent(event);
}

fgetkey::fgetkey(stdforms& form, QStringView name, const Text& caption)
    : LabelledField(form, name, caption, new FieldCodeBox(form)) {
    setToolTip(text1->toolTip());
    text1->setToolTip(lookupTip.in(Language::chinese));
}

bgetkey::bgetkey(stdforms& form, QStringView name) : CodeBox(form, name) {
    pshowcol = 5;
    setContextMenuPolicy(Qt::PreventContextMenu);
}

bool bgetkey::seeksInOrder() const {
    return !context().markIs(marks::keysByQuery, u'1');
}

void bgetkey::noteFound() {
    const Cursor* selected = context().workspace().selected();
    form().pshowfind = selected ? selected->recno() : 0;
}

void bgetkey::initialize() {
    // A `pdispvalue` of 0 leaves the box as it is.
    if (pdispvalue != 0 && !attemptOnServer([this] { setValue(endKey()); })) msgbox(context(), keyQueryRefused);
}

Value bgetkey::endKey() {
    if (psqlview || !seeksInOrder()) {
        const KeySource source{.table = pshowselect, .field = pshowkey, .onServer = psqlview, .ownRowsOnly = false};
        return keyAtEnd(context(), source, pdispvalue).value_or(u" ");
    }
    Cursor& table = context().workspace().use(pshowselect);
    pdispvalue == lowest ? table.top() : table.bottom();
    // An empty table starts the field with a blank, as the query does.
    return table.eof() ? Value(u" "_s) : table.get(pshowkey);
}

RangePicker::RangePicker(stdforms& form, QStringView name, const Text& caption)
    : QWidget(&form),
      slabel1(new slabel(form, u"Slabel1", caption)),
      slabel2(new slabel(form, u"Slabel2", {u"至", u"to"})) {
    setObjectName(name.toString());
}

void RangePicker::place(TextBox* from, TextBox* to) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(gap);
    row->addWidget(slabel1);
    row->addWidget(from, 1);
    row->addWidget(slabel2);
    row->addWidget(to, 1);
    setFocusProxy(from);
    // A right click on a label or on the second box copies the first value to the second. The menu
    // policy set here replaces the one that a `bgetkey` gives itself, so the boxes have to be made
    // before.
    for (QWidget* member : std::initializer_list<QWidget*>{slabel1, slabel2, to}) {
        member->setContextMenuPolicy(Qt::CustomContextMenu);
        from->form().on(member, &QWidget::customContextMenuRequested, [from, to] {
            if (to->takesInput()) to->setValue(from->value());
        });
    }
}

void RangePicker::addBeside(const TextBox* box, QWidget* widget) {
    // `place` must have made the row. A box that is not in it has the index -1, which puts the
    // widget at the front.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->indexOf(box) + 1, widget);
}

pchoice_w::pchoice_w(stdforms& form, QStringView name, const Text& caption)
    : RangePicker(form, name, caption), xbeginno(new bgetkey(form, u"xbeginno")), xendno(new bgetkey(form, u"xendno")) {
    place(xbeginno, xendno);
}

void pchoice_w::span(QStringView table, QStringView order, QStringView key, QStringView form) {
    for (bgetkey* box : {xbeginno, xendno}) box->lookUpIn(table, order, key, form);
    // `initialize` reads these, so `span` has to be called before it for the boxes to start with
    // the ends of the table.
    xbeginno->pdispvalue = lowest;
    xendno->pdispvalue = highest;
}

pchoice_x::pchoice_x(stdforms& form, QStringView name, const Text& caption)
    : RangePicker(form, name, caption),
      Control(form),
      xbeginno(new stextbox(form, u"xbeginno")),
      xendno(new stextbox(form, u"xendno")) {
    place(xbeginno, xendno);
}

void pchoice_x::initialize() {
    for (stextbox* box : {xbeginno, xendno}) {
        if (box->pdispvalue == 0) continue;
        const KeySource source{.table = box->pdispselect, .field = box->pdispkey, .ownRowsOnly = false};
        box->setValue(keyAtEnd(context(), source, box->pdispvalue).value_or(Value()));
    }
}

}  // namespace qm
