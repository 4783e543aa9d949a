/*
 * Asks for a product in two windows that share a code box with OK and cancel. `goodsfmt` leaves
 * its answer in the variable `cGoodno`, while `goodref` hands its code back as the form's result.
 * `searchProduct` declares the variable blank, opens `goodsfmt` and reads what it left there, so
 * closing without an answer gives an empty string. The picker button of `goodref` calls
 * `searchProduct`, which means that one window can open over the other.
 */
#include "products/product_search.h"

#include <QGuiApplication>

#include "framework/panels.h"
#include "platform/values/big5.h"
#include "products/pickers.h"
#include "products/product_queries.h"
#include "products/screen_parts.h"

namespace qm {
namespace {

constexpr int windowWidth = 560;
const QString blankCode(productCodeWidth, u' ');

}  // namespace

CodeWindow::CodeWindow(Context& context, QStringView name, const Text& caption, QStringView icon)
    : stdforms(context, name, caption, icon), code_(new fgetkey(*this, u"fgetkey1", u"商品代號")) {
    pcondflag = EditState::editing;
    code_->lookUpIn(u"goods", u"goodn", u"goodno", u"seekgood");
    code_->text1->setMaxBytes(productCodeWidth);
    code_->setFocus();

    auto* card = new Card(*this);
    card->setMinimumWidth(windowWidth);
    fields_ = new FieldGrid(card->body());
    fields_->add(code_);
    body().addWidget(card);
}

PictureButton* CodeWindow::addButtons(Action action) {
    PictureButton* ok = reachableByKeys(button(faces::ok, [action = std::move(action)] {
        // Text still being composed in an input method is not yet part of the box. It has to be
        // committed first, or `action` would read the value without it.
        QGuiApplication::inputMethod()->commit();
        action();
    }));
    buttonRow().insertWidget(0, keyboardButton());
    buttonRow().addWidget(ok);
    buttonRow().addWidget(reachableByKeys(closeButton(faces::cancel)));
    // Enter in an empty code box moves on to the next field; with a code in it, it goes straight
    // to OK.
    code_->text1->onEnter = [this, ok] { code_->value().isEmpty() ? focusNextField() : ok->setFocus(); };
    return ok;
}

QString CodeWindow::paddedCode() const {
    return big5::padRight(code_->value().text(), productCodeWidth);
}

void CodeWindow::takeCode(const QString& answer) {
    // `noShow` is compared after trimming because an answer may carry padding. For a blank answer
    // or `noShow` the box keeps what it held before.
    if (!isBlank(answer) && trim(answer) != noShow) code_->setValue(answer);
    code_->setFocus();
}

goodsfmt::goodsfmt(Context& context)
    : CodeWindow(context, u"goodsfmt", u"貨品查詢視窗", u"search"),
      name_(phraseField(*this, 1, u"商品名稱")),
      specification_(phraseField(*this, 2, u"商品規格")),
      barcode_(new getkey(*this, u"getkey3", u"條碼編號")) {
    setTitle(u"品項查詢視窗");
    for (getkey* field : {name_, specification_, barcode_}) fields().add(field);
    // The constructor's parameter hides the method `context()`, hence `this->` inside the lambda.
    codeField().addBeside(
        pickerButton(*this, [this] { takeCode(this->context().openForm(u"seekgood", {blankCode}).text()); }));

    auto* box = static_cast<CodeBox*>(codeField().text1);
    // The double-click first runs the lookup and then judges the box: if a code is there now, the
    // three other fields are switched off, otherwise they stay open. Merely typing a code does not
    // switch them off, which does no harm since `search` prefers the code anyway.
    box->onDoubleClick = [this, box] {
        box->openLookup();
        offerTexts(box->value().isEmpty());
    };
    // Emptying the box by hand is the way back to searching by texts after a lookup has switched
    // them off.
    on(box, &QLineEdit::textChanged, [this, box] {
        if (box->text().isEmpty()) offerTexts(true);
    });

    PictureButton* ok = addButtons([this] { search(); });
    barcode_->text1->onEnter = [ok] { ok->setFocus(); };
}

void goodsfmt::offerTexts(bool offered) {
    for (getkey* field : {name_, specification_, barcode_}) field->setEnabled(offered);
}

void goodsfmt::search() {
    const auto answerWith = [this](const QString& code) {
        context().variables().setIfDeclared(cGoodno.name, big5::padRight(code, productCodeWidth));
    };
    // A code wins over the texts and is answered as it stands, even if those fields are filled
    // too.
    if (!isBlank(paddedCode())) {
        answerWith(paddedCode());
        return release();
    }
    auto hits =
        findProducts(workspace(), {name_->value().text(), specification_->value().text(), barcode_->value().text()});
    // One hit is answered without asking. Several go to the list window, which takes over the
    // cursor, so `hits` must not be used after that. With none, `cGoodno` keeps its blank value
    // and the window closes all the same.
    if (hits->recordCount() == 1)
        answerWith(hits->text(u"goodno"));
    else if (!hits->isEmpty())
        openOnList(context(), u"lookgood", std::move(hits));
    release();
}

goodref::goodref(Context& context) : CodeWindow(context, u"goodref", u"品項資料拷貝視窗", u"files") {
    codeField().addBeside(pickerButton(*this, [this] { takeCode(searchProduct(this->context())); }));
    // An empty box answers a string of blanks as wide as a code, not an empty string, so a caller
    // has to test for blank.
    addButtons([this] { releaseWith(paddedCode()); });
}

QString searchProduct(Context& context) {
    // The frame must live until the variable has been read in the return statement, as `goodsfmt`
    // writes only to a variable that is declared.
    const Variables::Frame variables(context.variables(), {{cGoodno.name, blankCode}});
    context.openForm(u"goodsfmt");
    return trimRight(context.get(cGoodno));
}

}  // namespace qm
