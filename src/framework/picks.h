#pragma once

// What a double-click on a text field picks.

#include "core/context.h"

namespace qm {

/// The properties that `stextbox`, `getkey` and `textget` have in common.
struct PickSettings {
    bool penablephrase = false;    ///< a double-click picks a phrase
    bool penablecalendar = false;  ///< or else a date (not in a `textget`)
    QString pshowform = u"seekphra"_s;
    QString plookform = u"lookphrase"_s;  ///< shows the phrases that the field has gathered itself
    QString pcalenform = u"qmcalendar"_s;
    int pshowrow = 5;  ///< handed to the pick forms, like `pshowcol`
    int pshowcol = 20;
    bool psqlquery = false;  ///< the phrases are the server's
    QString pphrasetable;    ///< their table there; empty for `pub_phrase`
    bool pimemode7 = false;  ///< the phonetic input method is on while the field has the focus
};

/// Which phrases a field offers.
struct PhraseGroups {
    QString own;
    Text shared{u"共用片語", u"Common"};
    QString reference;  ///< an expression whose value the server's rows must have in `phrefdata`; may be empty
    Text noConnection{u"無法連接資料通道,請重新執行", u"The connection can not be established, please re-enter"};
};

/// Lets the user pick a phrase to follow `text`; nothing when that is cancelled or fails.
std::optional<QString> pickPhrase(Context& context, const PickSettings& settings, const PhraseGroups& groups,
                                  const QString& text);

/// Nothing when no date is picked.
std::optional<QDate> pickDate(Context& context, const PickSettings& settings, const Value& current);

/// Switches between the phonetic and the English keyboard layout, where the settings ask for it.
void followFocusWithInputMethod(const Context& context, const PickSettings& settings, bool hasFocus);

}  // namespace qm
