#pragma once

// The two windows that ask for a product.

#include "framework/code_fields.h"
#include "framework/screen_base.h"

namespace qm {

class FieldGrid;

/// A window that begins with a product's code. Its OK takes the code as it stands, without looking it up.
class CodeWindow : public stdforms {
protected:
    CodeWindow(Context& context, QStringView name, const Text& caption, QStringView icon);

    /// Adds OK, which runs `action`, and cancel. They come after the fields.
    PictureButton* addButtons(Action action);

    /// Filled with blanks, or cut, to the width of a code.
    QString paddedCode() const;

    /// Puts an answer that is a code into the box, which gets the focus either way.
    void takeCode(const QString& answer);

    fgetkey& codeField() const { return *code_; }
    FieldGrid& fields() const { return *fields_; }

private:
    fgetkey* code_;
    FieldGrid* fields_;
};

/// Finds a product by its code, or by parts of its name, specification and barcode. Answers in `cGoodno`.
class goodsfmt : public CodeWindow {
public:
    explicit goodsfmt(Context& context);

private:
    void offerTexts(bool offered);
    void search();

    getkey* name_;
    getkey* specification_;
    getkey* barcode_;
};

/// Asks for the product to copy from. Answers its code.
class goodref : public CodeWindow {
public:
    explicit goodref(Context& context);
};

/// Opens `goodsfmt` and gives the code that it found; blank for none.
QString searchProduct(Context& context);

}  // namespace qm
