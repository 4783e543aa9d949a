#pragma once

#include "products/record_screen.h"

namespace qm {

class fgetkey;
class getkey;
class xbrowse;

/// The product master: a list of all products beside the fields of one.
class goods : public RecordScreen {
public:
    explicit goods(Context& context);

private:
    QWidget* makeList();
    QWidget* makeFields();
    getkey* makeField(int number, QStringView field, const Text& caption, bool hasPhrases);
    getkey* makePickedField(int number, QStringView field, const Text& caption, const QString& source,
                            QStringView list);
    QLayout* makeProductButtons();
    void wireBars();

    void edit();
    void save();
    void remove();
    void search();
    std::optional<Text> refuseTakenCode() const;

    void showListedProduct();
    void highlight(const QString& code);
    void pickValue(getkey& field, const QString& source, QStringView list);
    void copyFromAnother();
    void giveEanNumber();

    Cursor& products_;
    Cursor& listed_;
    xbrowse* list_ = nullptr;
    fgetkey* code_ = nullptr;
    getkey* name_ = nullptr;
    getkey* eanNumber_ = nullptr;
};

/// Opens the adjustment program of the product screen for editing.
class scr_goods : public stdforms {
public:
    explicit scr_goods(Context& context);

private:
    void edit();
};

}  // namespace qm
