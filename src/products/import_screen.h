#pragma once

#include "framework/screen_base.h"
#include "products/product_import.h"

namespace qm {

class getkey;
class opkey;
class stextbox;

/// Imports products from a text file whose columns the user names.
///
/// Row n of the column map has the boxes `Stextbox`n for the field's name, and those numbered 20, 40 and 60 higher for
/// its type, length and decimals.
class goodsin : public stdforms {
public:
    explicit goodsin(Context& context);

protected:
    /// The screen has no adjustment program and no entry in the change log.
    void initForm() override {}

private:
    QWidget* makeOptions();
    QWidget* makeMapBlock(int firstRow);
    void addMapRow(QGridLayout& block, int row);

    void chooseFile();
    void import();
    std::optional<Fields> mappedColumns();
    void store(const ProductImport& job);

    PrivateWorkspace ownWorkspace_;
    getkey* file_ = nullptr;
    opkey* format_ = nullptr;
    opkey* existing_ = nullptr;
    std::vector<stextbox*> names_;
};

}  // namespace qm
