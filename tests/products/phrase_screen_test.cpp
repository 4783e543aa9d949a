#include "products/phrase_screen.h"

#include "shop.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PhraseScreen : public ShopTest {
protected:
    phrase& open() {
        openScreen(screen_.emplace(context));
        return *screen_;
    }

    void storeGroup(const QString& title) {
        store(u"phmst"_s, {{{u"phmstno", title}, {u"imaxno", 7}}});
        store(u"phrase"_s, {{{u"phmstno", title}, {u"phrasename", u"b"}, {u"pkno", 7}},
                            {{u"phmstno", title}, {u"phrasename", u"a"}, {u"pkno", 2}}});
    }

    QString groups() { return stored(u"phmst"_s, {u"phmstno"_s, u"imaxno"_s}).join(u' '); }
    QString phrases() { return stored(u"phrase"_s, {u"pkno"_s, u"phmstno"_s, u"phrasename"_s}).join(u' '); }

private:
    std::optional<phrase> screen_;
};

TEST_F(PhraseScreen, NumbersTheRowsOfANewGroupAndDropsBlankOnes) {
    phrase& screen = open();
    click(screen, u"editbtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"無資料可修改，請點選新增功能"_s));

    click(screen, u"newbtn");
    EXPECT_EQ(valueOf(screen, u"getkey1"), Value(now.date()));
    context.forms().add(u"calendar", [](const Values& given) { return given.at(0).date().addDays(1); });
    click(screen, u"calendar");
    type(screen, u"規格\n\nc\n\nb\na");
    click(screen, u"savebtn");
    EXPECT_EQ(stored(u"phmst"_s, {u"phmstno"_s, u"imaxno"_s, u"datadate"_s}), QStringList(u"規格|4|2024/01/06"_s));
    EXPECT_EQ(phrases(), u"1|規格|c 3|規格|b 4|規格|a"_s);
    EXPECT_THAT(listed(screen), ElementsAre(u"a"_s, u"b"_s, u"c"_s));

    click(screen, u"newbtn");
    type(screen, u"規格\n");
    EXPECT_THAT(messages.take(), ElementsAre(u"此編號已存在檔內"_s));
}

TEST_F(PhraseScreen, NeverIssuesANumberTwice) {
    storeGroup(u"G"_s);
    phrase& screen = open();
    click(screen, u"editbtn");
    click(screen, u"Scmdbtn3");
    EXPECT_THAT(listed(screen, 1), ElementsAre(u"2"_s, u"7"_s, u"8"_s));
    click(screen, u"abortbtn");

    click(screen, u"editbtn");
    click(screen, u"Scmdbtn3");
    click(screen, u"savebtn");
    EXPECT_EQ(phrases(), u"2|G|a 7|G|b 8|G|a"_s);

    click(screen, u"editbtn");
    clickRow(screen, 1);
    click(screen, u"Scmdbtn2");
    click(screen, u"Scmdbtn1");
    keyboardTypes(u"new"_s);
    click(screen, u"keyboardbtn");
    click(screen, u"savebtn");
    EXPECT_EQ(phrases(), u"2|G|a 7|G|b 9|G|new"_s);
    EXPECT_EQ(groups(), u"G|9"_s);
}

TEST_F(PhraseScreen, NewPhrasesMovePastThoseOfAnotherWorkstation) {
    storeGroup(u"G"_s);
    phrase& screen = open();
    click(screen, u"editbtn");
    clickRow(screen, 1);
    type(screen, u"\nmine\nmine too");
    store(u"phrase"_s, {{{u"phmstno", u"G"}, {u"phrasename", u"theirs"}, {u"pkno", 8}}});
    elsewhere.use(u"phmst"_s).set(u"imaxno", 8);
    click(screen, u"savebtn");
    EXPECT_EQ(phrases(), u"2|G|a 7|G|b 8|G|theirs 9|G|mine 10|G|mine too"_s);
    EXPECT_EQ(groups(), u"G|10"_s);
}

TEST_F(PhraseScreen, KeepsEachGroupsPhrasesApart) {
    storeGroup({});
    phrase& screen = open();
    click(screen, u"newbtn");
    EXPECT_THAT(listed(screen), IsEmpty());
    click(screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"此編號已存在檔內"_s));
    fill(screen, u"fgetkey1", u"H\n\nh");
    click(screen, u"savebtn");
    EXPECT_EQ(phrases(), u"1|H|h 2||a 7||b"_s);

    click(screen, u"topbtn");
    EXPECT_THAT(listed(screen), ElementsAre(u"a"_s, u"b"_s));
    messages.answers = {Button::yes};
    click(screen, u"delbtn");
    EXPECT_THAT(listed(screen), ElementsAre(u"h"_s));
    EXPECT_EQ(groups() + u' ' + phrases(), u"H|1 1|H|h"_s);
}

}  // namespace
}  // namespace qm
