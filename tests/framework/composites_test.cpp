/*
 * Puts the four composite fields on one screen, each in a card with its own captions, and checks
 * that their parts can be reached by name and behave as separate fields. The constructor creates
 * the goods table, ties both halves of the code pair to it, sets the captions and opens the screen
 * in editing state. The tests then type into the parts by path, such as dbfgetkey1.Bgetkey2, and
 * read the results from the composites' own arrays.
 */
#include "framework/composites.h"

#include "framework/panels.h"
#include "framework/screen_base.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A screen that places each composite, as a screen of another application would, with its own captions.
class Composites : public WorkstationTest {
protected:
    Composites() {
        Cursor& goods = context.workspace().create(u"goods"_s, parseFields(u"goodno C(8), goodname C(10)"),
                                                   {{.name = u"goodn"_s, .key = u"goodno"_s}});
        for (const QString& code : {u"A1"_s, u"B2"_s}) goods.append({{u"goodno", code}});

        for (bgetkey* half : codes->boxes) half->lookUpIn(u"goods", u"goodn", u"goodno", u"seekgood");
        caption(*codes, {u"起始貨號", u"結束貨號"});
        caption(*pair, {u"客戶", u"分店"});
        caption(*triple, {u"年", u"月", u"日"});
        dates->label->setText(u"有效期間"_s);
        for (const auto& [heading, composite] : {std::pair<QStringView, QWidget*>{u"兩段文字 dbgetkey", pair},
                                                 {u"兩段代號 dbfgetkey", codes},
                                                 {u"三段文字 db3getkey", triple},
                                                 {u"日期 dbwgetkey", dates}}) {
            auto* card = new Card(screen, heading.toString());
            card->body().addWidget(composite);
            screen.body().addWidget(card);
        }
        screen.body().addStretch();
        screen.setScreenSize(ScreenSize::large);
        screen.pcondflag = EditState::editing;
        openScreen(screen);
    }

    // Captions go to the labels in order; labels beyond the end of the list keep their default
    // text.
    template <class Composite>
    static void caption(Composite& composite, std::initializer_list<QStringView> captions) {
        size_t i = 0;
        for (const QStringView text : captions) composite.labels.at(i++)->setText(text.toString());
    }

    // The screen is declared first because the composites below are constructed with it.
    stdforms screen{context, u"keys", {u"複合鍵欄位", u"Composite keys"}};
    dbgetkey* pair = new dbgetkey(screen, u"dbgetkey1");
    dbfgetkey* codes = new dbfgetkey(screen, u"dbfgetkey1");
    db3getkey* triple = new db3getkey(screen, u"db3getkey1");
    dbwgetkey* dates = new dbwgetkey(screen, u"dbwgetkey1");
};

TEST_F(Composites, HaveTheirMembersByNameAndTheirCaptions) {
    EXPECT_EQ(member<slabel>(screen, u"dbfgetkey1.Slabel2").text(), u"結束貨號");
    // The path and the array must lead to the same object, not to two boxes that merely look
    // alike.
    EXPECT_EQ(&member<bgetkey>(screen, u"dbfgetkey1.Bgetkey2"), codes->boxes[1]);
    EXPECT_EQ(&member<stextbox>(screen, u"db3getkey1.Stextbox3"), triple->boxes[2]);
    EXPECT_NE(triple->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(pair->frameShape(), QFrame::NoFrame);

    // Built outside the fixture's captions, these two show the default texts.
    const dbgetkey untouched(screen, u"dbgetkey2");
    EXPECT_EQ(untouched.labels[0]->text(), u"說明");
    const dbwgetkey plain(screen, u"dbwgetkey2");
    EXPECT_EQ(plain.label->text(), u"欄位說明");
    for (const scmdbtn* button : plain.buttons) EXPECT_EQ(button->text(), u"");
}

TEST_F(Composites, EachHalfOfACodePairIsCheckedOnItsOwn) {
    fill(screen, u"dbfgetkey1.Bgetkey1", u"\t");
    fill(screen, u"dbfgetkey1.Bgetkey2", u"B2\t");
    EXPECT_THAT(messages.take(), IsEmpty()) << "an empty half and a known code";

    // The unknown code holds the focus in its own half, while B2 in the other half stays as it is.
    fill(screen, u"dbfgetkey1.Bgetkey1", u"ZZ\t");
    EXPECT_THAT(messages.take(), ElementsAre(u"此資料不在檔內"));
    EXPECT_TRUE(hasFocus(screen, u"dbfgetkey1.Bgetkey1"));
    fill(screen, u"dbfgetkey1.Bgetkey1", u"A1\t");
    EXPECT_THAT(messages.take(), IsEmpty());
    EXPECT_EQ(codes->boxes[0]->value(), u"A1");
    EXPECT_EQ(codes->boxes[1]->value(), u"B2");
}

TEST_F(Composites, TheDateBoxesTakeOnlyFullDatesAndTheThirdStaysHidden) {
    EXPECT_FALSE(dates->boxes[2]->isVisible());
    // Index 2 is left out: that box starts hidden and appears only when a program shows it, as at
    // the end of this test.
    for (const size_t shown : {0, 1, 3, 4, 5, 6}) EXPECT_TRUE(dates->boxes.at(shown)->isVisible());

    // Year 113 of the Taiwan calendar is 2024, since 1911 is added.
    fill(screen, u"dbwgetkey1.Stextbox1", u"113.01.05\t");
    EXPECT_THAT(messages.take(), IsEmpty());
    EXPECT_EQ(dates->boxes[0]->value(), QDate(2024, 1, 5));
    // The same day without its dots is refused, and the focus stays in the box.
    fill(screen, u"dbwgetkey1.Stextbox2", u"1130105\t");
    EXPECT_THAT(messages.take(), ElementsAre(Mentions(u"113")));
    EXPECT_TRUE(hasFocus(screen, u"dbwgetkey1.Stextbox2"));
    screenshot(screen, u"composites"_s);

    dates->boxes[2]->show();
    EXPECT_TRUE(dates->boxes[2]->isVisible());
}

}  // namespace
}  // namespace qm
