/*
 * Runs the form that prints labels for one product sold by weight. A product code, typed or
 * picked, leads through fillProduct to a lookup in the goods cursor, which fills six product
 * fields, sets the label count to 1 and asks the scale for a weight. Printing gathers the fields
 * into one entry, turns it into a job and hands that over with the label program for the
 * configured printer. The code last looked up stays in filledCode_, so that printing can tell
 * whether the fields belong to the code on show.
 */
#include "labels/weighed_label_dialog.h"

#include <span>

#include "core/globals.h"
#include "core/init.h"
#include "core/settings_marks.h"
#include "framework/panels.h"
#include "labels/scale.h"
#include "platform/desktop/serial_port.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

const Text codeCaption{u"商品代號"};
const ButtonFace dateFace{u"calendar", u"calendar3", {u"日期"}, Role::plain, u"calendar"};

}  // namespace

plabelg3::plabelg3(Context& context)
    : LabelDialog(context, u"plabelg3", u"變動條碼列印", u"speedometer2", u"formtype3"),
      goods_(workspace().open(u"goods"_s, {.order = u"goodn"_s})),
      scale_(new SerialPort(context.paths(), this)) {
    scale_->setObjectName(u"qmmscomqty"_s);
    workspace().select(&goods_);
    makeFields();
}

// Field numbers run on without a gap: 1 is the code, 2 to 7 the product fields, 8 the weight, 9
// the label count, 10 and 11 the dates. Text fields take their number into their name, as in
// getkey10.
void plabelg3::makeFields() {
    auto* grid = new FieldGrid(card().body(), 2);
    const QString quantities = context().get(cQtypic);
    const QString prices = context().get(cPripic);

    code_ = new getkey(*this, u"getkey1", codeCaption);
    code_->text1->setMaxBytes(20);
    code_->addBeside(pickerButton(*this, [this] { pickProduct(); }));
    offerKeyboard(*code_->text1, codeCaption);
    // The dialog is the context object of the connection and of the queued call, so Qt drops a
    // pending call if the dialog is destroyed first.
    connect(code_->text1, &TextBox::focusChanged, this, [this](bool entered) {
        // The value is stored after the focus has gone, and no message may open in the middle of the change.
        if (!entered)
            QMetaObject::invokeMethod(
                this, [this] { guarded(this->context(), [this] { fillProduct(); }); }, Qt::QueuedConnection);
    });
    grid->add(code_, 2);

    // The order here is also that of show() and entry(), which address the fields by place. The
    // type of the start value matters too: a Decimal makes a number field, a QString a text field.
    const std::tuple<Text, Value, QString, int> shown[]{
        {u"商品名稱", QString(), {}, 2}, {u"商品規格", QString(), {}, 2},         {u"計量單位", QString(), {}, 1},
        {u"重量單位", QString(), {}, 1}, {u"載具重量", Decimal(), quantities, 1}, {u"重量單價", Decimal(), prices, 1}};
    for (int place = 0; const auto& [caption, start, mask, span] : shown) {
        LabelledField* field = addField(place + 2, caption, start, mask);
        productFields_[size_t(place++)] = field;
        grid->add(field, span);
    }
    // Only the unit price of the product may be typed over.
    for (LabelledField* field : std::span(productFields_).first(5)) field->text1->setDisplayOnly();

    grid->add(weight_ = addField(8, u"重　　量", Decimal(), quantities));
    grid->add(labels_ = addField(9, u"張　　數", 1, u"99999"_s));
    grid->endRow();
    expires_ = addDateField(*grid, 10, u"有效日期", u"calendar1"_s);
    packed_ = addDateField(*grid, 11, u"包裝日期", u"calendar2"_s);
    card().body().addStretch();
}

LabelledField* plabelg3::addField(int number, const Text& caption, const Value& start, const QString& mask) {
    LabelledField* field = start.isNumber() ? numberField(*this, number, caption, mask)
                                            : new getkey(*this, u"getkey%1"_s.arg(number), caption);
    field->setValue(start);
    offerKeyboard(*field->text1, caption);
    return field;
}

/// With the picture that opens the date picker.
LabelledField* plabelg3::addDateField(FieldGrid& grid, int number, const Text& caption, const QString& picker) {
    LabelledField* field = addField(number, caption, context().get(_xToday));
    // The `this->` is needed, as the local variable `button` hides the method of that name even in
    // its own initializer.
    PictureButton* button = this->button(dateFace, [this, field] { pickDate(*field); });
    button->setObjectName(picker);
    field->addBeside(button);
    grid.add(field);
    return field;
}

void plabelg3::pickProduct() {
    const QString answer = context().openForm(u"seekgood", {QString(20, u' ')}).text();
    code_->setFocus();
    // A blank answer or noShow means that nothing was picked, and the code and product on show
    // stay.
    if (isBlank(answer) || trim(answer) == noShow) return;
    code_->setValue(trimRight(answer));
    fillProduct();
}

void plabelg3::pickDate(LabelledField& field) {
    const Value answer = context().openForm(u"calendar", {field.value()});
    if (answer.isDate()) field.setValue(answer);
}

void plabelg3::fillProduct() {
    const QString code = code_->value().text();
    if (isBlank(code)) return;
    // Noted before the lookup, so that an unknown code counts as handled too and print() does not
    // look it up again.
    filledCode_ = code;
    const std::optional<WeighedProduct> product = weighedProduct(goods_, code);
    // An unknown code must not print under the name and price of the product before.
    show(product.value_or(WeighedProduct()));
    if (!product) return weight_->setValue(Decimal());
    labels_->setValue(1);
    weight_->setValue(weight(product->tare));
}

void plabelg3::show(const WeighedProduct& product) {
    const Value values[]{product.name, product.spec, product.unit, product.weightUnit, product.tare, product.unitPrice};
    for (size_t i = 0; i < productFields_.size(); ++i) productFields_[i]->setValue(values[i]);
}

// The net weight to print. Without a connected scale it is 1, whatever the tare. readweight
// reports every failure as 0 and shows nothing, so the message to the user has to come from here.
Decimal plabelg3::weight(Decimal tare) {
    if (!context().markIs(marks::scaleConnected, u'1')) return 1;
    const int port = context().markNumber(marks::scalePort);
    const Decimal net =
        weigh([&] { return readweight(context(), *scale_, port); }, context().markNumber(marks::scaleRetries), tare)
            .value_or(0);
    if (net == 0) msgbox(context(), labelTexts::noWeight);
    return net;
}

// Places 0 to 3 are texts, 4 and 5 numbers. The packing date goes before the expiry date, the
// reverse of the order on the form; both have the same type, so the compiler would not notice a
// swap.
WeighedEntry plabelg3::entry() const {
    const auto text = [&](size_t place) { return productFields_[place]->value().text(); };
    return {
        code_->value().text(),
        {text(0), text(1), text(2), text(3), productFields_[4]->value().number(), productFields_[5]->value().number()},
        weight_->value().number(),
        labels_->value().number(),
        packed_->value().date(),
        expires_->value().date()};
}

void plabelg3::print() {
    applyDecimals(context());
    // Printing can start before the queued fill of a code field just left has run. A code that
    // differs from the last one filled is therefore looked up here, while an unchanged code keeps
    // the weight on show.
    if (code_->value().text() != filledCode_.value_or(QString())) fillProduct();
    handOver(weighedJob(context(), entry(), goods_), variablePartRefusal,
             [this](const Row&) { return weighedLabelProgram(printerKindOf(context())); });
}

void plabelg3::adjust() {
    const PrinterKind kind = printerKindOf(context());
    if (kind == PrinterKind::barcodeFont) {
        msgbox(context(), labelTexts::barcodeFontAdjusting);
        return designLabelLayout(*this, u"lplabelg2"_s);
    }
    // The text edited here comes from the same call that print() uses for this kind of printer.
    editLabelProgram(weighedLabelProgram(kind).program);
}

}  // namespace qm
