/*
 * Turns a value into editable text and back by way of a type letter, and finds the words that fit
 * a row of phonetic symbols. The letter is taken from the original value, so that the edited text
 * can return to its type.
 */
#include "dialogs/keyboard_text.h"

namespace qm::keyboard {
namespace {

constexpr int shownDecimals = 5;

}  // namespace

QString textToEdit(const Value& value, DateFormat format) {
    if (value.isNumber()) return value.isEmpty() ? QString() : value.number().rounded(shownDecimals).toString();
    return trim(value.toString(format));
}

QString typeLetterOf(const Value& value) {
    return value.isDate() ? u"D"_s : value.isNumber() ? u"N"_s : u"C"_s;
}

Value answerOf(const QString& text, const QString& typeLetter, DateFormat format) {
    if (typeLetter == u'D') return parseDate(trim(text), format).value_or(QDate());
    if (typeLetter == u'N') return Decimal::leading(text);
    return trim(text);
}

QStringList candidatesFor(Workspace& workspace, const QStringList& symbols, int limit) {
    const QStringList components{u"s1"_s, u"s2"_s, u"s3"_s, u"s4"_s};
    const auto matches = [&](const FieldReader& entry) {
        // The first symbol is compared with `s1`, the next with `s2`, so `symbols` may hold at
        // most four. An empty list matches every entry.
        for (qsizetype i = 0; i < symbols.size(); ++i)
            if (!entry.text(components.at(i)).startsWith(symbols[i])) return false;
        return true;
    };
    const QString word = u"wdname"_s;
    QStringList words;
    for (const Row& entry :
         workspace.rows({.from = u"wordset"_s, .where = matches, .columns = {word}, .orderBy = {word}, .limit = limit}))
        words << trim(entry.text(word));
    return words;
}

}  // namespace qm::keyboard
