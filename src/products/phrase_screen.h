#pragma once

#include "products/phrase_edit.h"
#include "products/record_screen.h"

namespace qm {

class getkey;

/// The groups of phrases that the entry fields offer: one group's title and date over its phrases.
class phrase : public RecordScreen {
public:
    explicit phrase(Context& context);

private:
    QWidget* makeHeader();
    QWidget* makeGrid();
    void wireBars();

    void add();
    void edit();
    std::optional<Text> prepareSave();

    Cursor& groups_;
    Cursor& phrases_;
    PhraseEdit edit_;
    getkey* date_ = nullptr;
};

}  // namespace qm
