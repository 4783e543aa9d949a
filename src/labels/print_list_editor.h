#pragma once

// The print lists that label programs show before they print: one row a product, the copies first.
// A program selects its list, sets `cOkmark` and opens the editor; "2" in `cOkmark` afterwards means cancelled.

#include "framework/screen_base.h"

namespace qm {

class xbrowse;

struct PrintListProfile {
    Text heading;
    struct Column {
        QStringView field;
        int width;  ///< in digits
        Text header;
    };
    std::vector<Column> columns;  ///< `nw` and `listprice` are amounts
    bool hasRowButtons = false;   ///< insert, copy and delete
};

/// Edits the selected cursor in place: what the user leaves in a cell stays, also when the user cancels.
class PrintListEditor : public stdforms {
    Q_OBJECT

protected:
    PrintListEditor(Context& context, QStringView name, const PrintListProfile& profile);

private:
    void addMoves();
    void addRowButtons();
    void cancel();

    xbrowse* list_;
};

/// `plabbrog2`, for product labels.
class plabbrog2 : public PrintListEditor {
public:
    explicit plabbrog2(Context& context);
};

/// `plabbrogsm`, for shipping marks, whose rows may also be inserted, copied and deleted.
class plabbrogsm : public PrintListEditor {
public:
    explicit plabbrogsm(Context& context);
};

}  // namespace qm
