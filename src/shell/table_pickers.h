#pragma once

// Pickers over a table that the caller has selected, answering also in a variable that the caller has declared.

#include "framework/pick_list.h"

namespace qm {

/// The caller's variables that `lookpdf` and `lookyear` answer in.
inline constexpr Variable<QString> lcNowpdfname{u"lcNowpdfname"};
inline constexpr Variable<Decimal> lnYearno{u"lnYearno"};

/// What tells one such picker from another.
struct TablePickerProfile {
    QStringView name;
    Text title;
    ColumnFace column;
    QStringView answersIn;        ///< the caller's variable
    Value nothing;                ///< what that gets when the picker is cancelled
    bool listCancelClearsAnswer;  ///< whether the list's own cancel button also sets the caller's variable
};

class TablePicker : public TouchList {
protected:
    TablePicker(Context& context, const TablePickerProfile& profile);

    void choose(const Value& key) override;
    void cancel() override;

private:
    void tellCaller(const Value& value);

    TablePickerProfile profile_;
};

/// The manuals, from the field `pdfname`. Answers the file's name, also in `lcNowpdfname`.
class lookpdf : public TablePicker {
public:
    explicit lookpdf(Context& context);
};

/// The years, from the field `yearno`. Answers the year, also in `lnYearno`.
class lookyear : public TablePicker {
public:
    explicit lookyear(Context& context);
};

}  // namespace qm
