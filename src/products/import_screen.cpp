/*
 * Lets the user choose a file, its kind, what happens to stored products and which field each
 * column holds, and runs the import. The constructor builds the option card and two blocks of the
 * column map, whose name boxes are collected in `names_`. Pressing the import button leads through
 * `import`, which checks the kind of file, and `mappedColumns`, which turns the names into fields,
 * to `store`, which does the work and reports the result.
 */
#include "products/import_screen.h"

#include <QFileDialog>

#include <array>

#include "core/init.h"
#include "framework/button_bar.h"
#include "framework/panels.h"
#include "framework/progress.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

// Also the distance between the numbers of a row's boxes, so changing it renames them. The two
// blocks of `rowsInBlock` rows must add up to it.
constexpr int mapRows = 20;
constexpr int rowsInBlock = 10;
constexpr int rowSpacing = 2;
constexpr int figureColumns = 4;

const ButtonFace importFace{u"import", u"box-arrow-in-down", {u"匯入(&I)", u"Import(&I)"}, Role::primary};
const ButtonFace chooseFace{u"search2", u"folder2-open", {u"選擇檔案(&F)", u"Browse(&F)"}};

const Text noSuchField{u"貨品基本資料無此欄位，請重新輸入", u"The products have no such field. Please enter it again"};
const Text noFormat{u"S須選擇標準型態", u"SPlease choose the kind of file"};
const Text otherFormat{u"S所選擇匯入的檔案,與選擇的標準型態不一致,無法匯入",
                       u"SThe file is not of the kind chosen and cannot be imported"};
const Text namedTwice{u"S 欄位建立已有重複，請檢查%1", u"S A field is named twice. Please check %1"};
const Text notImported{u"W%1\n未匯入任何資料", u"W%1\nNothing has been imported"};
const Text writeFailed{u"S存檔不成功,請重存!", u"SSaving failed. Please try again!"};
const Text imported{u"S 更新完成", u"S The import is complete"};

/// The name of a field in the column map, which fills the three boxes beside it.
class FieldNameBox : public stextbox {
public:
    using stextbox::stextbox;

    // Shows the column as a fixed-width file holds it, which is why the figures come from
    // `fixedWidthColumn` and not from the field itself. Without a field the type is blank. The
    // three boxes must have been set before the first call.
    void describe(const std::optional<Field>& field) {
        const Field column = fixedWidthColumn(field.value_or(Field()));
        figures[0]->setValue(field ? QString(QChar::fromLatin1(static_cast<char>(column.type))) : QString());
        figures[1]->setValue(column.width);
        figures[2]->setValue(column.decimals);
    }

    std::array<stextbox*, 3> figures{};  ///< the type, the length and the decimals

private:
    // The on-screen keyboard writes a name without its being typed.
    bool checksUnchanged(Occasion) const override { return true; }

    std::optional<Text> check(const Value& name) override {
        const std::optional<Field> field = productField(trim(name.text()));
        // An empty name is accepted, and clears the type. A refused one returns early and leaves
        // the figures as they were.
        if (!field && !name.isEmpty()) return noSuchField;
        describe(field);
        return std::nullopt;
    }
};

}  // namespace

goodsin::goodsin(Context& context)
    : stdforms(context, u"goodsin", {u"商品資料匯入", u"Import products"}, u"box-arrow-in-down"),
      ownWorkspace_(context) {
    Init(context, LoadType::screen);
    workspace().select(&workspace().open(u"goods"_s));
    pcondflag = EditState::editing;
    placeUnderMainMenu(*this);

    body().addWidget(makeOptions());
    // The elements of a braced list are evaluated from left to right, so `names_` receives rows 1
    // to 20 in order. `mappedColumns` relies on that for the order of the file's columns.
    body().addLayout(rowOf({makeMapBlock(1), makeMapBlock(1 + rowsInBlock)}));
    body().addStretch(1);  // on a large display the map stays under its headings

    PictureButton* close = closeButton(commands::close.face);
    titleRow().addWidget(keyboardButton());
    titleRow().addWidget(close);
    pressOnEscape(close);
}

QWidget* goodsin::makeOptions() {
    file_ = new getkey(*this, u"getkey1", {u"匯入檔案名稱", u"File to import"});
    file_->setValue(uR"(C:\TEMP\)");
    // Keeps the folder from being selected on entry, so that a file name can be typed after it.
    file_->text1->selectsOnEntry = false;
    file_->addBeside(button(chooseFace, [this] { chooseFile(); }));
    // The order of the choices must match `ProductImport::Format`, into which `import` converts
    // the value; TXT stands for fixed width. Nothing is chosen at first, so `import` has to ask
    // for it.
    format_ = new opkey(*this, u"opkey1", {u"TXT", u"CSV"});
    existing_ = new opkey(*this, u"opkey2", {{u"忽略", u"Keep"}, {u"取代", u"Overwrite"}});
    existing_->setValue(toValue(ProductImport::Existing::overwrite));

    auto* card = new Card(*this);
    auto* grid = new FieldGrid(card->body(), 2);
    grid->add(file_, 2);
    grid->add(new slabel(*this, u"Slabel1", {u"標準型態", u"Kind of file"}), format_);
    grid->add(new slabel(*this, u"Slabel2", {u"重新更新方式", u"Stored products"}),
              rowOf({existing_, nullptr, acceptButton(importFace, [this] { import(); })}));
    return card;
}

QWidget* goodsin::makeMapBlock(int firstRow) {
    auto* card = new Card(*this);
    auto* block = new QGridLayout;
    block->setHorizontalSpacing(gap);
    block->setVerticalSpacing(rowSpacing);
    block->setColumnStretch(1, 1);
    card->body().addLayout(block);

    const Text headings[] = {
        {u"項次", u"No."}, {u"欄位名稱", u"Field name"}, {u"型別", u"Type"}, {u"長度", u"Length"}, {u"小數", u"Dec."}};
    for (int column = 0; const Text& heading : headings)
        block->addWidget(new slabel(*this, {}, heading, Role::heading), 0, column++, Qt::AlignCenter);
    for (int row = firstRow; row < firstRow + rowsInBlock; ++row) addMapRow(*block, row);
    return card;
}

void goodsin::addMapRow(QGridLayout& block, int row) {
    const int line = block.rowCount();
    auto* name = new FieldNameBox(*this, u"Stextbox%1"_s.arg(row));
    name->selectsOnEntry = false;  // a box of this screen only names itself as the keyboard's target
    name->refusalIcon = MessageBox::Icon::information;  // as the import says it of a name in the map
    block.addWidget(new slabel(*this, {}, QString::number(row), Role::hint), line, 0, Qt::AlignCenter);
    block.addWidget(name, line, 1);
    // `place` serves both the box number and the grid column. In row 3 the boxes are `Stextbox23`,
    // `Stextbox43` and `Stextbox63`, in columns 2, 3 and 4.
    for (int place = 1; stextbox * &figure : name->figures) {
        figure = new stextbox(*this, u"Stextbox%1"_s.arg(place * mapRows + row));
        figure->setDisplayOnly();
        figure->setColumns(figureColumns);
        block.addWidget(figure, line, ++place);
    }
    // The first column of the file is fixed as the product number, and the user cannot change it.
    if (row == 1) {
        name->setValue(u"goodno");
        name->setDisplayOnly();
    }
    // Setting a value from code does not run `check`, so the figures of the first row are filled
    // in here.
    name->describe(productField(name->text()));
    names_.push_back(name);
}

void goodsin::chooseFile() {
    QFileDialog dialog(this, context().tr({u"請選擇欲匯入之資料檔", u"Choose the file to import"}),
                       context().paths().resolve(trim(file_->value().text())));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, context().tr({u"開啟", u"Open"}));
    // Cancelling the dialog empties the box.
    file_->setValue(dialog.exec() == Accepted ? dialog.selectedFiles().value(0) : QString());
}

void goodsin::import() {
    const QString path = trim(file_->value().text());
    if (format_->value().isEmpty()) return void(msgbox(context(), noFormat));
    const auto format = valueAs<ProductImport::Format>(format_->value());
    // Looks for the ending anywhere in the path and in any letter case, so `C:\TEMP\goods.txt`
    // passes as TXT. A path that is empty or only names a folder is turned away here too, with the
    // same message.
    if (!path.contains(format == ProductImport::Format::fixedWidth ? u".TXT"_s : u".CSV"_s, Qt::CaseInsensitive))
        return void(msgbox(context(), otherFormat));
    // When there are no columns, `mappedColumns` has already shown the reason.
    if (const std::optional<Fields> columns = mappedColumns())
        store(
            {context().paths().resolve(path), format, valueAs<ProductImport::Existing>(existing_->value()), *columns});
}

/// Nothing, which the user has been told, when a field is named twice or not at all. A name that a program has
/// written is not checked as the user leaves its box, and a column that went missing would shift all after it.
std::optional<Fields> goodsin::mappedColumns() {
    Fields columns;
    for (stextbox* box : names_) {
        const QString name = trim(box->value().text());
        // An empty row does not stand for a column to skip: names in rows 1, 2 and 4 describe the
        // first three columns of the file.
        if (name.isEmpty()) continue;
        const std::optional<Field> field = productField(name);
        if (!field || indexOf(columns, name)) {
            // `noSuchField` lacks the leading letter of the other messages because `check` returns
            // the same text, so the letter is added here.
            msgbox(context(), field ? namedTwice.arg(name) : Text(u"S") + noSuchField);
            box->setFocus();
            return std::nullopt;
        }
        columns.push_back(*field);
    }
    return columns;
}

void goodsin::store(const ProductImport& job) {
    try {
        // Declared inside the `try` so that the progress display is gone before any of the message
        // boxes below appears.
        Progress progress(context(), {u"商品資料匯入中...", u"Importing the products..."});
        importProducts(workspace(), job, [&](int percent) { progress.reach(percent, 100); });
    } catch (const ImportError& error) {
        return void(msgbox(context(), notImported.arg(error.text())));
    } catch (const Error& error) {
        // The box shows only a general message, so the actual cause goes to the status window.
        context().messages().showStatus(context().tr(error.text()));
        return void(msgbox(context(), writeFailed));
    }
    msgbox(context(), imported);
}

}  // namespace qm
