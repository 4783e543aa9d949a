/*
 * Builds a form whose editors write straight into the layout or the selected item. `edit` throws
 * away the old rows and adds those that suit the item's kind, or the paper and band rows when
 * there is none. The adders for numbers, texts, flags and choices create an editor, fill it,
 * connect it and hand it to `addRow`. A change stores the value first and then emits `edited`, so
 * a listener sees the new state. Editors are filled before they are connected, so building the
 * form changes nothing and emits nothing. The setters hold references, and their targets must
 * outlive the rows.
 */
#include "platform/layouts/property_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include "platform/layouts/design_canvas.h"
#include "platform/pages/barcode.h"

namespace qm {
namespace {

using Kind = LayoutItem::Kind;

// The returned function keeps a reference to `target`, so it must not be called once the item is
// gone.
template <class Enum>
std::function<void(int)> into(Enum& target) {
    return [&target](int value) { target = static_cast<Enum>(value); };
}

/// Replaces the horizontal or the vertical half of an alignment.
std::function<void(int)> into(Qt::Alignment& alignment, Qt::Alignment half) {
    // With the horizontal mask as `half`, left and vertically centred plus the value for right
    // gives right and vertically centred.
    return [&alignment, half](int value) { alignment = (alignment & ~half) | Qt::Alignment::fromInt(value); };
}

}  // namespace

// The form stays empty until the first call of `edit`.
PropertySheet::PropertySheet(Layout& layout, QStringList fieldNames, Language language)
    : layout_(layout), fieldNames_(std::move(fieldNames)), language_(language), rows_(new QFormLayout(this)) {
    rows_->setVerticalSpacing(4);
    rows_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Removing a row deletes its editor and with it the connection that refers to the former item.
// Calling this directly from a handler of `edited` would delete the editor whose signal is still
// being delivered.
void PropertySheet::edit(LayoutItem* item) {
    while (rows_->rowCount() > 0) rows_->removeRow(0);
    if (item)
        addItemRows(*item);
    else
        addPaperRows();
}

void PropertySheet::addItemRows(LayoutItem& item) {
    const bool isShape = item.kind == Kind::line || item.kind == Kind::box;
    // A text item's content is printed literally and gets a plain line; the other kinds with
    // content hold an expression, for which the field names are offered.
    if (item.kind == Kind::text) addText(u"content", {u"文字", u"Text"}, item.content);
    if (item.kind != Kind::text && !isShape) addText(u"content", {u"運算式", u"Expression"}, item.content, fieldNames_);
    // Tested while the rows are built, so a chooser set later shows up at the next `edit`.
    if (item.kind == Kind::picture && choosePicture_) {
        auto* choose = new QPushButton(Text(u"選擇圖檔…", u"Choose a file…").in(language_));
        connect(choose, &QPushButton::clicked, this, [this] {
            const QString file = choosePicture_();
            if (file.isEmpty()) return;
            // A quoted name is the expression for that file; a name may hold one kind of quote.
            const QString quote = file.contains(u'"') ? u"'"_s : u"\""_s;
            findChild<QComboBox*>(u"content"_s)->setEditText(quote + file + quote);
        });
        addRow(u"choosePicture", {}, choose);
    }
    addLength(u"itemLeft", {u"左 (mm)", u"Left (mm)"}, item.box.x);
    addLength(u"itemTop", {u"上 (mm)", u"Top (mm)"}, item.box.y);
    addLength(u"itemWidth", {u"寬 (mm)", u"Width (mm)"}, item.box.width);
    addLength(u"itemHeight", {u"高 (mm)", u"Height (mm)"}, item.box.height);
    if (isShape) addLength(u"thickness", {u"線寬 (mm)", u"Line (mm)"}, item.thickness);
    if (item.kind == Kind::box) addFlag(u"filled", {u"填滿", u"Filled"}, item.filled);
    if (item.kind == Kind::barcode) {
        Choices symbologies;
        // The enumerator travels as the entry's code, so the order of the list is free to differ
        // from that of the enum.
        for (const Symbology each : allSymbologies()) symbologies.emplace_back(nameOf(each), static_cast<int>(each));
        addChoice(u"symbology", {u"條碼種類", u"Symbology"}, symbologies, static_cast<int>(item.symbology),
                  into(item.symbology));
        addFlag(u"caption", {u"顯示號碼", u"Show the number"}, item.caption);
    }
    if (item.kind == Kind::text || item.kind == Kind::field) addTextRows(item);
    // The codes are degrees, which are also the values of Rotation, as `itemOf` in the layout file
    // code relies on.
    if (!isShape && item.kind != Kind::picture)
        addChoice(u"rotation", {u"旋轉", u"Rotation"}, {{u"0°", 0}, {u"90°", 90}, {u"180°", 180}, {u"270°", 270}},
                  static_cast<int>(item.rotation), into(item.rotation));
    addText(u"condition", {u"列印條件", u"Print when"}, item.condition);
}

void PropertySheet::addTextRows(LayoutItem& item) {
    // A size below 3 that came from a file is shown as 3, yet the item keeps its own size until
    // the box is changed.
    addNumber(u"fontSize", {u"字級 (pt)", u"Size (pt)"}, item.font.points, 3,
              [&item](double to) { item.font.points = to; });
    addText(u"fontFamily", {u"字型", u"Font"}, item.font.family, QFontDatabase::families());
    // The mask picks out the horizontal flags for display, and the setter replaces those alone, so
    // this row and the next can edit the same member without disturbing each other.
    addChoice(u"across", {u"水平", u"Across"},
              {{{u"靠左", u"Left"}, Qt::AlignLeft},
               {{u"置中", u"Centre"}, Qt::AlignHCenter},
               {{u"靠右", u"Right"}, Qt::AlignRight}},
              (item.alignment & Qt::AlignHorizontal_Mask).toInt(), into(item.alignment, Qt::AlignHorizontal_Mask));
    addChoice(u"down", {u"垂直", u"Down"},
              {{{u"靠上", u"Top"}, Qt::AlignTop},
               {{u"置中", u"Middle"}, Qt::AlignVCenter},
               {{u"靠下", u"Bottom"}, Qt::AlignBottom}},
              (item.alignment & Qt::AlignVertical_Mask).toInt(), into(item.alignment, Qt::AlignVertical_Mask));
    addFlag(u"bold", {u"粗體", u"Bold"}, item.font.bold);
    addFlag(u"italic", {u"斜體", u"Italic"}, item.font.italic);
    addFlag(u"underline", {u"底線", u"Underline"}, item.font.underline);
    addFlag(u"wrap", {u"自動換行", u"Wrap"}, item.wrap);
    addFlag(u"shrink", {u"縮小以容納", u"Shrink to fit"}, item.shrink);
    // The remaining rows concern fields; growing and totals are further limited to reports.
    if (item.kind != Kind::field) return;
    addText(u"format", {u"數字格式", u"Number format"}, item.format, {u"999,999,999"_s, u"999,999,999.99"_s});
    if (layout_.kind != Layout::Kind::report) return;
    addFlag(u"grow", {u"隨內容加高", u"Grow with the text"}, item.grow);
    // The codes must match LayoutItem::Total, where `sum` is the last, because the layout file
    // stores the same numbers.
    addChoice(u"total", {u"統計", u"Total"}, {{{u"無", u"None"}, 0}, {{u"筆數", u"Count"}, 1}, {{u"加總", u"Sum"}, 2}},
              static_cast<int>(item.total), into(item.total));
}

void PropertySheet::addPaperRows() {
    addLength(u"paperWidth", {u"紙寬 (mm)", u"Width (mm)"}, layout_.paper.width, 5_mm);
    addLength(u"paperHeight", {u"紙高 (mm)", u"Height (mm)"}, layout_.paper.height, 5_mm);
    if (layout_.kind != Layout::Kind::report) return;
    addLength(u"margin", {u"上下邊界 (mm)", u"Margin (mm)"}, layout_.margin);
    addText(u"groupBy", {u"群組依據", u"Group by"}, layout_.groupBy, fieldNames_);
    // Walks the codes from 0 to `pageFooter`, so a band kind added after that one would get no
    // row.
    for (int code = 0; code <= static_cast<int>(BandKind::pageFooter); ++code) {
        const auto kind = static_cast<BandKind>(code);
        // Asks with `contains` first, because indexing would add a band to the layout merely by
        // showing it.
        const Length height = layout_.bands.contains(kind) ? layout_.bands[kind].height : Length();
        // Finds the band by its kind at each change instead of keeping a reference, since the band
        // may have been erased in between.
        addNumber(u"band%1"_s.arg(code), nameOf(kind) + u" (mm)", height.toMillimetres(), 0, [this, kind](double to) {
            Band& band = layout_.bands[kind];
            band.height = Length::millimetres(to);
            // Setting a height creates the band. Once it equals a new Band again it is dropped, so
            // typing 10 and then 0 for a band without items leaves no trace. The detail band
            // always stays.
            if (band == Band() && kind != BandKind::detail) layout_.bands.erase(kind);
        });
    }
}

// The form layout takes over the editor as a child of the sheet, which is why the adders create
// editors with a plain `new`.
void PropertySheet::addRow(QStringView name, const Text& caption, QWidget* editor) {
    editor->setObjectName(name);
    rows_->addRow(caption.in(language_), editor);
}

// The box limits what it shows to the range from `least` to 999 and to two decimals.
void PropertySheet::addNumber(QStringView name, const Text& caption, double value, double least,
                              std::function<void(double)> set) {
    auto* box = new QDoubleSpinBox;
    box->setRange(least, 999);
    box->setSingleStep(0.5);
    box->setValue(value);
    // Connected after `setValue`, so limiting or rounding the shown value does not reach the
    // layout: 12.346 appears as 12.35 and stays 12.346 until someone edits it.
    connect(box, &QDoubleSpinBox::valueChanged, this, [this, set = std::move(set)](double to) {
        set(to);
        Q_EMIT edited();
    });
    addRow(name, caption, box);
}

// Keeps a reference to `length`, which suits members of the item or the layout but not the height
// of a band that can be erased.
void PropertySheet::addLength(QStringView name, const Text& caption, Length& length, Length least) {
    addNumber(name, caption, length.toMillimetres(), least.toMillimetres(),
              [&length](double to) { length = Length::millimetres(to); });
}

void PropertySheet::addText(QStringView name, const Text& caption, QString& text, const QStringList& offers) {
    const auto store = [this, &text](const QString& to) {
        text = to;
        Q_EMIT edited();
    };
    // Without offers a plain line is enough; with them the user may pick one or type something
    // else.
    if (offers.isEmpty()) {
        auto* line = new QLineEdit(text);
        connect(line, &QLineEdit::textChanged, this, store);
        return addRow(name, caption, line);
    }
    auto* box = new QComboBox;
    box->setEditable(true);
    // Qt's default completer fills in the rest of a matching entry while one types, which would
    // alter an expression being written.
    box->setCompleter(nullptr);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->addItems(offers);
    // Adding the offers puts the first of them into the edit line, so the real text has to be set
    // afterwards and before the connection is made.
    box->setEditText(text);
    connect(box, &QComboBox::editTextChanged, this, store);
    addRow(name, caption, box);
}

void PropertySheet::addFlag(QStringView name, const Text& caption, bool& flag) {
    auto* box = new QCheckBox(caption.in(language_));
    box->setChecked(flag);
    connect(box, &QCheckBox::toggled, this, [this, &flag](bool on) {
        flag = on;
        Q_EMIT edited();
    });
    // The caption stands beside the check box itself, so the row's label is left empty.
    addRow(name, {}, box);
}

void PropertySheet::addChoice(QStringView name, const Text& caption, const Choices& choices, int value,
                              std::function<void(int)> set) {
    auto* box = new QComboBox;
    for (const auto& [text, code] : choices) box->addItem(text.in(language_), code);
    // `findData` gives -1 for a value not in the list, and the first entry is shown instead. The
    // stored value remains as it was until another entry is picked.
    box->setCurrentIndex(std::max(box->findData(value), 0));
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, set = std::move(set)] {
        set(box->currentData().toInt());
        Q_EMIT edited();
    });
    addRow(name, caption, box);
}

}  // namespace qm
