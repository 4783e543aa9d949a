/*
 * Numbers the phrases of a group while it is edited and settles the numbers at the save. `begin`
 * notes the counter and has to run before a number is issued. `issueNumber` counts up in the
 * buffered group, and `finish` compares the note with the stored counter.
 */
#include "products/phrase_edit.h"

#include <algorithm>

namespace qm {

void PhraseEdit::begin() {
    counterRead_ = group_.integer(u"imaxno");
}

void PhraseEdit::beginNewGroup() {
    begin();
    if (phrases_.isEmpty()) return;
    // The view has found the phrases of a stored group without a title, and the save would take them from it.
    group_.set(u"phmstno", u"\t");
    phrases_.requery();
    group_.set(u"phmstno", QString());
}

void PhraseEdit::issueNumber() {
    const int number = group_.integer(u"imaxno") + 1;
    phrases_.set(u"pkno", number);
    group_.set(u"imaxno", number);
}

void PhraseEdit::ensureNumber() {
    if (!phrases_.eof() && phrases_.integer(u"pkno") == 0) issueNumber();
}

std::optional<Row> PhraseEdit::storedGroup() const {
    return workspace_.first({.from = u"phmst"_s, .equal = {{u"phmstno", group_.get(u"phmstno")}}});
}

void PhraseEdit::finish() {
    const std::optional<Row> stored = storedGroup();
    // With a counter read as 5 and now stored as 8, three numbers were issued elsewhere: new
    // phrase 6 becomes 9, phrase 4 keeps its number, and the buffered counter goes from 6 to 9.
    const int issuedElsewhere = stored ? std::max(stored->integer(u"imaxno") - counterRead_, 0) : 0;
    phrases_.forEach([&] {
        if (isBlank(phrases_.text(u"phrasename"))) return phrases_.remove();
        ensureNumber();
        const int number = phrases_.integer(u"pkno");
        phrases_.set({{u"phmstno", group_.get(u"phmstno")},
                      {u"pkno", number > counterRead_ ? number + issuedElsewhere : number}});
    });
    group_.set(u"imaxno", group_.integer(u"imaxno") + issuedElsewhere);
}

}  // namespace qm
