/*
 * Checks who is let in and how the keypad steps a letter. identify() compares the account and
 * password typed with those in the settings marks, where a password may stand as a digest or as
 * plain text. The digests themselves are tested apart from any user.
 */
#include "shell/login.h"

#include "core/settings_marks.h"
#include "shell/passwords.h"
#include "support/workstation.h"

namespace qm {
namespace {

using Login = WorkstationTest;

TEST_F(Login, KnowsEachUserByAccountAndPassword) {
    context.setMark(marks::administratorAccount, u"Boss"_s);
    // The administrator's password is stored as a digest and the user's as plain text, so the
    // table below covers both forms.
    context.setMark(marks::administratorPassword, digestOf(u"12345678901234567890"_s));
    context.setMark(marks::userAccount, u"店員"_s);
    context.setMark(marks::userPassword, u"a7"_s);  // as an older settings file holds it
    const QString digest = context.mark(marks::administratorPassword);

    // Blanks at the end are ignored, but capitals count. In the long account name the two Chinese
    // characters take four bytes and the six blanks fill up the ten, so "more" is not compared.
    const struct {
        QString account, password;
        User user;
    } cases[] = {
        {u"Boss"_s, u"12345678901234567890"_s, User::administrator},
        {u"Boss  "_s, u"12345678901234567890 and more"_s, User::administrator},  // only 20 characters count
        {u"Boss"_s, u"1234567890123456789"_s, User::nobody},
        {u"Boss"_s, digest, User::nobody},  // what is stored is no password
        {u"BOSS"_s, u"12345678901234567890"_s, User::nobody},
        {u"店員"_s, u"a7"_s, User::ordinary},
        {u"店員      more"_s, u"a7  "_s, User::ordinary},  // ten bytes of the account count
        {u"店員"_s, u"A7"_s, User::nobody},
        {u"店員"_s, u""_s, User::nobody},
        {u""_s, u""_s, User::nobody},
    };
    for (const auto& [account, password, user] : cases)
        EXPECT_EQ(identify(context, account, password), user) << account.toStdString() << " " << password.toStdString();

    // An account that was never set up is the empty one.
    context.setMark(marks::administratorAccount, QString());
    // The empty pair matched nobody in the table above, while both accounts had names; with these
    // two marks empty it matches the administrator.
    context.setMark(marks::administratorPassword, QString());
    EXPECT_EQ(identify(context, QString(), QString()), User::administrator);
}

TEST(Passwords, ADigestFitsItsSlotAndIsSaltedAnew) {
    const QString first = digestOf(u"0000"_s);
    const QString second = digestOf(u"0000"_s);
    EXPECT_EQ(first.size(), 20);
    // Equal passwords give different digests, so a stored one must be checked with
    // passwordMatches() and not by making a new digest and comparing.
    EXPECT_NE(first, second);
    EXPECT_TRUE(isDigest(first));
    // A plain password must not pass for a digest, since that decides how it is compared.
    EXPECT_FALSE(isDigest(u"0000"_s));
    for (const QString& stored : {first, second}) {
        EXPECT_TRUE(passwordMatches(u"0000"_s, stored));
        EXPECT_FALSE(passwordMatches(stored, stored));
    }
}

TEST(Keypad, StepsTheLastLetterWithinTheAlphabet) {
    // Only the last character moves: AB becomes AA, and A1 becomes A2. AA and Z stay at the ends
    // of the alphabet, a lone B stays too, and an empty text stays empty.
    const std::tuple<QStringView, QString, QString> cases[] = {
        {u"previous", u"B"_s, u"B"_s}, {u"previous", u"AB"_s, u"AA"_s}, {u"previous", u"AA"_s, u"AA"_s},
        {u"previous", u""_s, u""_s},   {u"next", u"Z"_s, u"Z"_s},       {u"next", u"Y"_s, u"Z"_s},
        {u"next", u"A1"_s, u"A2"_s},   {u"next", u""_s, u""_s},
    };
    for (const auto& [key, text, after] : cases)
        EXPECT_EQ(key == u"next" ? withNextLetter(text) : withPreviousLetter(text), after)
            << key.toString().toStdString() << " on " << text.toStdString();
}

}  // namespace
}  // namespace qm
