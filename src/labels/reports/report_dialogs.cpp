/*
 * Builds the report side's small question windows and the buttons that start a program by name. A
 * form's constructor lays out the fields, `init` fills them from arguments, variables or options,
 * and the confirm or cancel handler stores the answer before it calls `release()`. `getppage` and
 * `getpageno` answer through context variables, whereas `frmoptions` writes into a `cusoptions`
 * that its caller owns.
 */
#include "labels/reports/report_dialogs.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>

#include "core/marks.h"
#include "platform/programs/program_runner.h"

namespace qm {
namespace {

const Text pagesCaption{u"列印頁數選擇視窗", u"Print pages to select"};

QRadioButton* radio(QWidget* parent, const QString& name, const Text& caption, const Context& context) {
    auto* button = new QRadioButton(context.tr(caption), parent);
    button->setObjectName(name);
    button->setMinimumHeight(44);
    return button;
}

/// The file name with its folder and extension taken off.
QString stemOf(const QString& name) {
    // Cuts at both kinds of slash, so Windows and Unix paths work alike. Only the last dot counts,
    // and a leading one does not: `C:\out\list.v2.pdf` gives `list.v2`, while `.pdf` stays whole.
    QString stem = name.section(u'\\', -1).section(u'/', -1);
    const qsizetype dot = stem.lastIndexOf(u'.');
    return dot > 0 ? stem.left(dot) : stem;
}

/// The kinds in the order of the list, which is not that of their numbers.
constexpr ExportKind listedKinds[]{ExportKind::xls, ExportKind::html,     ExportKind::pdf,
                                   ExportKind::doc, ExportKind::document, ExportKind::xml,
                                   ExportKind::txt, ExportKind::tif,      ExportKind::jpg};

}  // namespace

// ---- getppage

getppage::getppage(Context& context) : stdforms(context, u"getppage", pagesCaption, u"files") {
    all_ = radio(this, u"Option1"_s, {u"全部"}, context);
    range_ = radio(this, u"Option2"_s, {u"頁數"}, context);
    // `choose` and `confirm` test these ids, so 1 must stay the button for all pages and 2 the one
    // for a range.
    options_.addButton(all_, 1);
    options_.addButton(range_, 2);
    all_->setChecked(true);
    auto* hint = new QLabel(u"請輸入頁數範圍   [例: 1-20]"_s, this);
    hint->setObjectName(u"Label1"_s);
    hint->setWordWrap(true);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(u"Text1"_s);
    // A `0` in the mask allows a digit without requiring one, so unused places stay blank and
    // short numbers fit.
    text1_->setInputMask(u"00000-00000"_s);
    text1_->setText(QString(11, u' '));
    text1_->setEnabled(false);
    text1_->setMinimumHeight(44);

    auto* row = new QHBoxLayout;
    row->addWidget(all_);
    row->addWidget(range_);
    body().addLayout(row);
    body().addWidget(hint);
    body().addWidget(text1_);
    // `idClicked` comes from the user's clicks and not from `setChecked`, so the preselection
    // above does not run `choose`.
    on(&options_, &QButtonGroup::idClicked, [this] { choose(options_.checkedId()); });

    PictureButton* ok =
        acceptButton({u"Command1", u"printer", {u"確定列印(&G)"}, Role::primary}, [this] { confirm(); });
    ok->setDefault(true);
    PictureButton* no = button({u"Command2", u"x-lg", {u"取消列印(&C)"}}, [this] { cancel(); });
    buttonRow().addWidget(ok);
    buttonRow().addWidget(no);
    pressOnEscape(no);
}

void getppage::init(const Values& arguments) {
    stdforms::init({});  // the argument is the caption, not a rights string
    // Without a text argument the caption given to the constructor stays.
    if (const Value caption = argumentAt(arguments, 0); caption.isText()) setTitle(Text(caption.text()));
}

void getppage::keyPressEvent(QKeyEvent* event) {
    // Enter confirms the range, as on a dialog: there is no further field to move to.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        guarded(context(), [this] { confirm(); });
    else
        stdforms::keyPressEvent(event);
}

// Picking the range fills in a preset whose blanks put the 1 in the last place before the hyphen.
// A further click on the same button writes the preset again, over anything typed since. Going
// back to all pages only disables the box; its text stays but `confirm` ignores it.
void getppage::choose(int option) {
    text1_->setEnabled(option == 2);
    if (option == 2) text1_->setText(u"    1-100"_s);
}

void getppage::confirm() {
    // `displayText()` keeps the mask's blanks, so the outer ones are trimmed: `    1-100  `
    // answers `1-100`. Blanks between the hyphen and a digit remain.
    answerWith(options_.checkedId() == 1 ? u"ALL"_s : text1_->displayText().trimmed());
}

void getppage::cancel() {
    answerWith(u"NOPRT"_s);
}

void getppage::answerWith(const QString& scope) {
    answer_ = scope;
    context().variables().set(u"lcPagescope", scope);
    release();
}

// Emptying the variable first matters when the window is closed without an answer: `answerWith`
// then never runs, and an earlier range or `NOPRT` would be taken for the new answer.
QString askPageScope(Context& context, const Text& caption) {
    context.variables().set(u"lcPagescope", QString());
    context.openForm(u"getppage", {context.tr(caption)});
    return context.variables().get(u"lcPagescope").text();
}

// ---- frmoptions

frmoptions::frmoptions(Context& context, cusoptions& options, const Text& hint)
    : stdforms(context, u"frmoptions", {u"轉檔處理視窗", u"File conversion window"}, u"filetype-pdf"),
      options_(options) {
    auto* grid = new QGridLayout;
    const auto label = [&](const QString& name, const Text& text) {
        auto* l = new QLabel(context.tr(text), this);
        l->setObjectName(name);
        return l;
    };
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(u"Combo1"_s);
    // The items must keep the order of `listedKinds`, because `init` and `checkKind` use the row
    // as an index into it: PDF is row 2 in both.
    combo1_->addItems(
        {u"Excel"_s, u"HTML"_s, u"PDF"_s, u"Word"_s, u"QMR File"_s, u"XML File"_s, u"TXT"_s, u"TIF"_s, u"JPG"_s});
    combo1_->setEnabled(false);
    text2_ = new QLineEdit(this);
    text2_->setObjectName(u"Text2"_s);
    all_ = radio(this, u"Option1"_s, {u"全部"}, context);
    range_ = radio(this, u"Option2"_s, {u"頁次:"}, context);
    pages_.addButton(all_, 1);
    pages_.addButton(range_, 2);
    text1_ = new QLineEdit(this);
    text1_->setObjectName(u"Text1"_s);
    text1_->setInputMask(u"000-000"_s);
    text1_->setEnabled(false);
    label4_ = label(u"Label4"_s, hint);
    label4_->setWordWrap(true);
    label4_->setMinimumWidth(420);
    for (QWidget* field : std::initializer_list<QWidget*>{combo1_, text2_, text1_}) field->setMinimumHeight(44);

    grid->addWidget(label(u"Label2"_s, {u"檔案格式:", u"Format:"}), 0, 0);
    grid->addWidget(combo1_, 0, 1, 1, 2);
    grid->addWidget(label(u"Label3"_s, {u"檔案名稱:", u"File Name:"}), 1, 0);
    grid->addWidget(text2_, 1, 1, 1, 2);
    grid->addWidget(all_, 2, 0);
    grid->addWidget(range_, 2, 1);
    grid->addWidget(text1_, 2, 2);
    grid->addWidget(label(u"Label1"_s, {u"請輸入頁次範圍,且以一分開(如 5-9)"}), 3, 0, 1, 3);
    grid->addWidget(label4_, 4, 0, 1, 3);
    body().addLayout(grid);
    // Only enables the box; unlike `getppage`, no range is preset.
    on(&pages_, &QButtonGroup::idClicked, [this] { text1_->setEnabled(pages_.checkedId() == 2); });

    PictureButton* ok = acceptButton(
        {u"Command1", u"check-lg", {u"產生檔案(&G)", u"Generated file(&G)"}, Role::primary}, [this] { confirm(); });
    ok->setDefault(true);
    // An empty file name is how the caller learns of the cancel; the other options are left as
    // they are.
    PictureButton* no = button({u"Command2", u"x-lg", {u"取   消(&C)", u"Canceled(&C)"}}, [this] {
        options_.cOutputFile.clear();
        release();
    });
    buttonRow().addWidget(ok);
    buttonRow().addWidget(no);
    pressOnEscape(no);
}

// The dialog lives only for this call and holds `options` by reference, so the caller reads the
// outcome from its own object.
void frmoptions::ask(Context& context, cusoptions& options, const Text& hint) {
    frmoptions dialog(context, options, hint);
    dialog.start();
    dialog.run();
}

void frmoptions::init(const Values&) {
    stdforms::init({});
    // A kind that is not in `listedKinds` gives 9, one past the last row, and the combo box then
    // selects nothing.
    combo1_->setCurrentIndex(
        int(std::find(std::begin(listedKinds), std::end(listedKinds), options_.cTarget) - std::begin(listedKinds)));
    // The name has to be in its box and the row selected before `checkKind`, which reads both.
    text2_->setText(options_.cOutputFile);
    checkKind();
    if (options_.cPagescope.isEmpty()) {
        all_->setChecked(true);
    } else {
        range_->setChecked(true);
        // `setChecked` does not raise `idClicked`, so the box has to be enabled by hand here.
        text1_->setEnabled(true);
        text1_->setText(options_.cPagescope);
    }
}

// Rewrites the name to fit the kind: the folder and old extension go and the kind's own extension
// is added. The row was derived from `cTarget`, so storing it back for rows 0 to 5 keeps the same
// kind; for the later rows, or none, `cTarget` is not touched.
void frmoptions::checkKind() {
    const int row = combo1_->currentIndex();
    if (row >= 0 && row < 6) options_.cTarget = listedKinds[row];
    text2_->setText(stemOf(text2_->text()) + u'.' + extensionOf(options_.cTarget));
}

void frmoptions::confirm() {
    // The range is kept untrimmed, in the seven places of the mask: 5 to 9 typed from the left is
    // `5  -9  `. Put back into the box by `init`, it falls into the same places.
    options_.cPagescope = pages_.checkedId() == 1 ? QString() : text1_->displayText();
    // A name box left blank gives the same empty name as a cancel.
    options_.cOutputFile = text2_->text().trimmed();
    release();
}

// ---- getpageno

getpageno::getpageno(Context& context) : stdforms(context, u"getpageno", pagesCaption, u"files") {
    total_ = new QLabel(this);
    total_->setObjectName(u"total"_s);
    first_ = new QLineEdit(this);
    last_ = new QLineEdit(this);
    first_->setObjectName(u"lnbegpageno"_s);
    last_->setObjectName(u"lnendpageno"_s);
    for (QLineEdit* box : {first_, last_}) {
        // The box is the validator's parent and deletes it. The validator restricts typing to
        // whole numbers from 0 to 9999.
        box->setValidator(new QIntValidator(0, 9999, box));
        box->setMaxLength(4);
        box->setMinimumSize(80, 44);
    }
    auto* row = new QHBoxLayout;
    row->addWidget(total_);
    row->addSpacing(16);
    row->addWidget(new QLabel(context.tr({u"列印頁數:從", u"Print page:From"}), this));
    row->addWidget(first_);
    row->addWidget(new QLabel(context.tr({u" 至", u" to"}), this));
    row->addWidget(last_);
    body().addLayout(row);
    PictureButton* ok = acceptButton(faces::ok, [this] { confirm(); });
    ok->setDefault(true);
    buttonRow().addWidget(ok);
    // There is no cancel button here, so Escape confirms as well.
    pressOnEscape(ok);
}

void getpageno::init(const Values& arguments) {
    stdforms::init(arguments);
    const Value* known = context().variables().find(u"nTotpage");
    // `find` may yield no variable, hence the null test; a missing or non-numeric `nTotpage`
    // counts as 100 pages.
    const int total = known && known->isNumber() ? known->integer() : 100;
    total_->setText(context().tr({u"總頁數:", u"Total pages:"}) + QString::number(total));
    first_->setText(u"1"_s);
    last_->setText(QString::number(total));
}

void getpageno::confirm() {
    // An emptied box reads as 0, because `toInt` gives 0 for text that is no number.
    int first = first_->text().toInt();
    int last = last_->text().toInt();
    if (last < first) {
        // The message comes before the swap and so names `last` first: with 20 and 5 entered it
        // announces 5 to 20, and the variables below then get 5 and 20.
        notify(context(), MessageBox::Icon::information,
               Text(u"頁數起迄輸入錯誤,電腦自動調整為從%1 至 %2",
                    u"page number input error,computer automatically replace from%1 to %2")
                   .arg(QString::number(last).rightJustified(5), QString::number(first).rightJustified(5)));
        std::swap(first, last);
    }
    context().variables().set(u"lnbegpageno", first);
    context().variables().set(u"lnendpageno", last);
    release();
}

// ---- udfbtn

udfbtn::udfbtn(stdforms& form, QStringView name) : QPushButton(u"Command1"_s, &form), form_(form) {
    // The object name decides what `run` starts, so renaming the button also changes its program.
    setObjectName(name.toString());
    setMinimumHeight(44);
    connect(this, &QPushButton::clicked, this, [this] { run(); });
}

// A button named `Print` looks for `Print_click`, first among the registered procedures and then
// as a program. An `Error` from either ends in the message below and does not reach the click
// handler.
void udfbtn::run() {
    Context& context = form_.context();
    const QString program = objectName().trimmed() + u"_click"_s;
    try {
        if (context.procedures().has(program))
            context.procedures().call(program);
        else
            context.programs().run(program);
    } catch (const Error&) {
        msgbox(context,
               Text(u"W程式檔%1未建立,請先建立!", u"WProgram file %1 is not made; make it first!").arg(program));
    }
}

// `frmoptions` is not registered, since it needs a `cusoptions` to write to and is opened through
// `ask`. `getpageno` is added twice, as a screen and as a procedure that opens that screen, so
// that scripts can also call it by name.
void addReportDialogs(Context& context) {
    addScreen<getppage>(context, u"getppage");
    addScreen<getpageno>(context, u"getpageno");
    context.procedures().add(u"getpageno", [&context](const Values&) { return context.openForm(u"getpageno"); });
}

}  // namespace qm
