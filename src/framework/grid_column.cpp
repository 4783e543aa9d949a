/*
 * Ties one field of a cursor to a grid column with its header and its text box. Without a cursor
 * that has the field, field_ stays empty and the column shows nothing. The box's own mask and date
 * format are read at each call of textOf, so cells are shown the way the box shows them.
 */
#include "framework/grid_column.h"

#include "framework/screen_base.h"
#include "platform/values/big5.h"

namespace qm {

GridHeader::GridHeader(QString text, QObject* column) : QObject(column), caption(std::move(text)) {
    setObjectName(u"Header1"_s);
}

// header1 is declared ahead of face_, so the caption is read before the face is moved from. The
// body has to use face_.
GridColumn::GridColumn(stdforms& form, int number, ColumnFace face, Cursor* cursor, QWidget* parent)
    : QWidget(parent),
      header1(new GridHeader(form.context().tr(face.caption), this)),
      text1(new TextBox(form, u"Text1")),
      face_(std::move(face)) {
    setObjectName(u"Column%1"_s.arg(number));
    hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(text1);
    text1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    text1->setInputMask(face_.mask);
    if (cursor && cursor->has(face_.field)) {
        field_ = cursor->field(face_.field);
        text1->bind(*cursor, face_.field);
    }
    text1->setAlignment(alignment());
}

Value GridColumn::storedValue(const Cursor* cursor) const {
    if (!cursor || !field_) return QString();
    if (field_->type != FieldType::character) return cursor->get(field_->name);
    return big5::padRight(cursor->text(field_->name), field_->width);
}

QString GridColumn::textOf(const Value& value) const {
    if (!field_) return {};
    // Handled here because EntryFormat would show null as empty text.
    if (value.isNull()) return text1->context().nullText();
    EntryFormat format = EntryFormat::of(*field_);
    format.mask = text1->inputMask();
    format.dateFormat = text1->context().dateFormat();
    return format.show(value);
}

Qt::Alignment GridColumn::alignment() const {
    const bool isNumber = field_ && field_->valueType() == Value::Type::number;
    return Qt::AlignVCenter | (face_.alignment ? face_.alignment : isNumber ? Qt::AlignRight : Qt::AlignLeft);
}

int GridColumn::leastDigits() const {
    // Without a width of its own, a 6-wide field gets 10 and a 40-wide one gets 20; a wider
    // caption then raises that.
    const int wanted = face_.width > 0 ? face_.width : std::clamp(field_ ? field_->width : 0, 10, 20);
    return std::max(wanted, big5::width(header1->caption));
}

}  // namespace qm
