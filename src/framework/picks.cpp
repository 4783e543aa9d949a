/*
 * Opens the forms from which a text field picks a phrase or a date, and switches the keyboard
 * layout with the focus. For phrases the settings decide the way: one form is opened as it is, or
 * the rows are first gathered from the local table or the server and put in the workspace for a
 * second form to show. Both kinds of pick hold a `KeptSelection` for their whole length and return
 * nothing when the form gives no usable answer.
 */
#include "framework/picks.h"

#include <QScopeGuard>

#include "core/desktop_services.h"
#include "core/marks.h"
#include "core/server_procedures.h"
#include "core/table_access.h"
#include "framework/screen_base.h"

namespace qm {
namespace {

std::unique_ptr<Cursor> localPhrases(Context& context, const PhraseGroups& groups) {
    const QStringList names{groups.own, context.tr(groups.shared), u"COMMDATA"_s};
    const auto isOffered = [&](const FieldReader& phrase) {
        const QString group = phrase.text(u"phmstno");
        // Groups match by their beginning: a name `AB` also offers the phrases of group `AB01`.
        return std::ranges::any_of(names, [&](const QString& name) { return group.startsWith(name); });
    };
    return context.workspace().cursor({.from = u"phrase"_s, .where = isOffered, .orderBy = {u"phrasename"_s}});
}

/// Null when the server refuses.
std::unique_ptr<Cursor> serverPhrases(Context& context, const PickSettings& settings, const PhraseGroups& groups) {
    // A table name cannot be a bound parameter, so it goes into the text; the values below are
    // bound.
    const QString table = isBlank(settings.pphrasetable) ? u"pub_phrase"_s : trim(settings.pphrasetable);
    QString select = u"select * from %1 where phmstno in (?, ?)"_s.arg(table);
    Values parameters{context.tr(groups.shared), groups.own};
    if (!isBlank(groups.reference)) {
        // The expression is evaluated at each pick. A blank result adds no condition; otherwise
        // its value must come third in `parameters`, to match the third question mark.
        const QString reference = trim(context.workspace().evaluate(Expression(groups.reference)).toString());
        if (!reference.isEmpty()) {
            select += u" and phrefdata = ?"_s;
            parameters.emplace_back(reference);
        }
    }
    // Stays null when the attempt fails, which the caller tests.
    std::unique_ptr<Cursor> phrases;
    attemptOnServer([&] { phrases = serverOf(context).cursor(select + u" order by phrasename"_s, parameters); });
    return phrases;
}

Value pickFromGathered(Context& context, const PickSettings& settings, const PhraseGroups& groups,
                       const Values& arguments) {
    const bool onServer = settings.psqlquery || context.markIs(marks::phraseSource, u'2');
    auto phrases = onServer ? serverPhrases(context, settings, groups) : localPhrases(context, groups);
    if (!phrases) {
        notify(context, MessageBox::Icon::stop, groups.noConnection);
        return noShow;
    }
    Workspace& workspace = context.workspace();
    const QString alias = tempfile(context);
    // The form gets only `arguments`, so the gathered rows must be the selected table before it
    // opens.
    workspace.select(&workspace.adopt(alias, std::move(phrases)));
    // Closes the temporary table once the form has answered, also when it throws.
    const QScopeGuard closing([&] { workspace.close(alias); });
    return context.openForm(settings.plookform, arguments);
}

}  // namespace

std::optional<QString> pickPhrase(Context& context, const PickSettings& settings, const PhraseGroups& groups,
                                  const QString& text) {
    const KeptSelection selection(context.workspace());
    const Values arguments{trim(text), settings.pshowrow, settings.pshowcol};
    const Value answer = context.markIs(marks::phraseSource, u'0')
                             ? context.openForm(settings.pshowform, arguments)
                             : pickFromGathered(context, settings, groups, arguments);
    // Blanks are ignored in the comparison only; a picked phrase keeps its own.
    return trim(answer.text()) == noShow ? std::nullopt : std::optional(answer.text());
}

std::optional<QDate> pickDate(Context& context, const PickSettings& settings, const Value& current) {
    const KeptSelection selection(context.workspace());
    const Value answer = context.openForm(settings.pcalenform, {current});
    // An empty date is still of the date type, so both tests are needed.
    return answer.isDate() && !answer.isEmpty() ? std::optional(answer.date()) : std::nullopt;
}

void followFocusWithInputMethod(const Context& context, const PickSettings& settings, bool hasFocus) {
    // Both the field's property and the setting must ask for it; otherwise the layout stays
    // untouched.
    if (settings.pimemode7 && context.markIs(marks::switchKeyboardLayouts, u'!'))
        ActivateKeyboardLayout(hasFocus ? phoneticLayout : englishLayout);
}

}  // namespace qm
