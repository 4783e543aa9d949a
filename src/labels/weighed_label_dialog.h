#pragma once

#include "labels/label_dialog.h"

namespace qm {

class FieldGrid;
class LabelledField;
class SerialPort;

/// `plabelg3`: labels for one weighed product, priced by its weight on the scale.
class plabelg3 : public LabelDialog {
    Q_OBJECT

public:
    explicit plabelg3(Context& context);

    void print() override;
    void adjust() override;

    /// Shows the product of the code in the code field and weighs it: what leaving that field does.
    void fillProduct();

private:
    void makeFields();
    LabelledField* addField(int number, const Text& caption, const Value& start, const QString& mask = {});
    LabelledField* addDateField(FieldGrid& grid, int number, const Text& caption, const QString& picker);
    void pickProduct();
    void pickDate(LabelledField& field);
    void show(const WeighedProduct& product);
    Decimal weight(Decimal tare);
    WeighedEntry entry() const;

    Cursor& goods_;
    SerialPort* scale_;
    LabelledField* code_ = nullptr;
    std::array<LabelledField*, 6> productFields_{};  ///< name, spec, unit, weight unit, tare, unit price
    LabelledField* weight_ = nullptr;
    LabelledField* labels_ = nullptr;
    LabelledField* expires_ = nullptr;
    LabelledField* packed_ = nullptr;
    std::optional<QString> filledCode_;  ///< the code that the fields show
};

}  // namespace qm
