#include "products/product_screen.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "products/ean_numbers.h"
#include "shop.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ProductScreen : public ShopTest {
protected:
    goods& open() {
        openScreen(screen_.emplace(context));
        return *screen_;
    }

    goods& openAndEdit() {
        storeProducts();
        click(open(), u"editbtn");
        return *screen_;
    }

    QString shownCode() { return valueOf(*screen_, u"fgetkey1").text(); }

    QString highlightedCode() {
        const std::optional<int> line = member<CursorGrid>(*screen_, u"grid1").activeLine();
        return line ? listed(*screen_).at(*line) : QString();
    }

    QString firstProduct(const QStringList& fields) { return stored(u"goods"_s, QStringList(u"goodno"_s) + fields)[0]; }

private:
    std::optional<goods> screen_;
};

TEST_F(ProductScreen, AddsTheFirstProductFromTheKeyboardAlone) {
    goods& screen = open();
    click(screen, u"editbtn");
    press(screen, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isEditing(); }));
    press(screen, Qt::Key_F3);
    EXPECT_THAT(messages.take(), ElementsAre(u"無資料可修改，請點選新增功能"_s, u"商品代號沒有輸入"_s));
    click(screen, u"getkey7.search2");
    EXPECT_THAT(messages.take(), ElementsAre(u"查無資料"_s));
    click(screen, u"fgetkey1");

    type(screen, u"A9\n許功蓋\n大包\n20100018\n\n包\nkg\n雜糧\n260\n130\n0.05\n第一行\n還在打字");
    press(screen, Qt::Key_F3);
    EXPECT_EQ(firstProduct({u"goodname"_s, u"spec"_s, u"gbarcode"_s, u"unit"_s, u"wunit"_s, u"gkind"_s, u"listprice"_s,
                            u"wgprice"_s, u"gw"_s, u"desc2"_s}),
              u"A9|許功蓋|大包|20100018|包|kg|雜糧|260|130|0.05|第一行\r\n還在打字"_s);
    EXPECT_EQ(highlightedCode(), u"A9"_s);
    EXPECT_FALSE(screen.isEditing());
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(ProductScreen, RefusesACodeThatIsTakenHoweverItCame) {
    storeProducts();
    goods& screen = open();
    click(screen, u"newbtn");
    type(screen, u"A001\n");
    withDialog([&] { press(screen, Qt::Key_F2); }, [](QWidget& list) { clickRow(list, 1); });
    type(screen, u"\n");
    EXPECT_TRUE(hasFocus(screen, u"fgetkey1"));
    keyboardTypes(u"B001"_s);
    click(screen, u"keyboardbtn");
    click(screen, u"savebtn");
    EXPECT_EQ(messages.take(), QStringList(3, u"此編號已存在檔內"_s));

    // The other workstation saves between the code box's test and the transaction.
    type(screen, u"C001\n我的");
    auto& toolbar = member<cmdmenu>(screen, u"cmdmenu1");
    toolbar.beforeWrite = [test = toolbar.beforeWrite, &screen] {
        screen.workspace().open(u"goods"_s, {.alias = u"late"_s}).append({{u"goodno", u"C001"}});
        return test();
    };
    click(screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"此編號已存在檔內"_s));
    EXPECT_EQ(valueOf(screen, u"getkey1"), Value(u"我的"));
    EXPECT_EQ(stored(u"goods"_s, {u"goodno"_s}).size(), 3);
}

TEST_F(ProductScreen, EditsUndoesAndNoticesAnotherWorkstationsChange) {
    goods& screen = openAndEdit();
    type(screen, u"特級");
    clickRow(screen, 2);
    click(screen, u"closebtn");
    click(screen, u"savebtn");
    EXPECT_EQ(firstProduct({u"goodname"_s}), u"A001|池上香米特級"_s);

    click(screen, u"editbtn");
    type(screen, u"x\n");
    press(screen, Qt::Key_F4);
    EXPECT_EQ(valueOf(screen, u"getkey1"), Value(u"池上香米特級"));

    click(screen, u"editbtn");
    type(screen, u"y");
    Cursor& theirs = elsewhere.use(u"goods"_s);
    theirs.locate({{u"goodno", u"A001"}});
    theirs.set(u"goodname", u"theirs");
    click(screen, u"savebtn");
    EXPECT_THAT(messages.take(), ElementsAre(u"存檔不成功!請檢查及重新輸入!(01111111111)"_s));
    EXPECT_EQ(firstProduct({u"goodname"_s}), u"A001|theirs"_s);

    click(screen, u"closebtn");
    EXPECT_TRUE(screen.isReleased());
}

TEST_F(ProductScreen, FindsAndDeletesDownToNothing) {
    storeProducts();
    goods& screen = open();
    click(screen, u"endbtn");
    EXPECT_EQ(shownCode() + highlightedCode(), u"B001A001"_s);
    clickRow(screen, 1, 1);
    EXPECT_EQ(shownCode(), u"A002"_s);
    EXPECT_TRUE(member(screen, u"nextbtn").isEnabled());
    clickInto(screen, u"seabtn", [](QWidget& search) { type(search, u"\n蔭油\n\n\n\n"); });
    EXPECT_EQ(shownCode() + highlightedCode(), u"B001B001"_s);

    messages.answers = {Button::no, Button::yes, Button::yes, Button::yes};
    for (const QString& next : {u"B001"_s, u"A002"_s, u"A001"_s, QString()}) {
        click(screen, u"delbtn");
        EXPECT_EQ(shownCode(), next);
        EXPECT_EQ(highlightedCode(), next);
    }
    EXPECT_THAT(listed(screen), IsEmpty());
    EXPECT_THAT(stored(u"goods"_s, {u"goodno"_s}), IsEmpty());
}

TEST_F(ProductScreen, PicksUnitsCategoriesAndPhrases) {
    store(u"phrase"_s, {{{u"phmstno", u"商品規格"}, {u"phrasename", u"家庭號"}}});
    goods& screen = openAndEdit();
    clickInto(screen, u"getkey6.search2", [](QWidget& list) {
        EXPECT_THAT(listed(list), ElementsAre(u"包"_s, u"瓶"_s));
        clickRow(list, 1);
    });
    EXPECT_TRUE(hasFocus(screen, u"getkey6"));
    clickInto(screen, u"getkey5.search2", [](QWidget& list) { click(list, u"del"); });
    clickInto(screen, u"getkey7.search2", [](QWidget& list) { click(list, u"ok"); });
    fill(screen, u"getkey2", u"2L");
    withDialog([&] { doubleClick(screen, u"getkey2"); }, [](QWidget& list) { clickRow(list, 0); });
    click(screen, u"savebtn");
    EXPECT_EQ(firstProduct({u"unit"_s, u"wunit"_s, u"gkind"_s, u"spec"_s}), u"A001|包|瓶|調味品|2L家庭號"_s);
}

TEST_F(ProductScreen, CopiesAllButWhatIsTheProductsOwn) {
    store(u"goods"_s, {{{u"goodno", u"Z1"},
                        {u"goodname", u"範本"},
                        {u"eancode", u"4719876000019"},
                        {u"gkind", u"類"},
                        {u"gw", 2},
                        {u"desc2", u"描述"},
                        {u"ftnqty30", u"2毫克"},
                        {u"udcname15", u"#GD"}}});
    goods& screen = open();
    click(screen, u"newbtn");
    click(screen, u"copy");
    type(screen, u"N1\n名");
    clickInto(screen, u"copy", [](QWidget& reference) {
        type(reference, u"NONE");
        click(reference, u"ok");
    });
    EXPECT_THAT(messages.take(), ElementsAre(u"商品代號無法為空白"_s, u"此資料不在檔內"_s));
    EXPECT_EQ(valueOf(screen, u"getkey1"), Value(u"名"));

    clickInto(screen, u"copy", [](QWidget& reference) {
        clickInto(reference, u"search2", [](QWidget& search) { click(search, u"ok"); });
        click(reference, u"ok");
    });
    EXPECT_EQ(stored(u"goods"_s, {u"goodno"_s}).size(), 1);
    click(screen, u"savebtn");
    EXPECT_EQ(
        firstProduct({u"goodname"_s, u"eancode"_s, u"gkind"_s, u"gw"_s, u"desc2"_s, u"ftnqty30"_s, u"udcname15"_s}),
        u"N1|範本|||0|描述|2毫克|#GD"_s);
}

TEST_F(ProductScreen, IssuesEanNumbersFromTheSerial) {
    goods& screen = openAndEdit();
    const struct {
        QString typed, result, message;
    } steps[] = {
        {{}, {}, u"請輸入啟始12碼流水號!"_s},
        {u"4719876000019"_s, u"4719876000019"_s, u"請輸入12碼流水號!"_s},
        {u"47198760000A"_s, u"47198760000A"_s, u"請輸入12碼流水號!"_s},
        {u"471987600001"_s, u"4719876000019"_s, {}},
        {{}, u"4719876000026"_s, {}},
        {u"000000000099"_s, u"0000000000994"_s, {}},
        {u"999999999999"_s, u"999999999999"_s, u"流水號已用完,請輸入新的啟始12碼流水號!"_s},
        {{}, u"0000000001007"_s, {}},
    };
    for (const auto& [typed, result, message] : steps) {
        fill(screen, u"getkey4", typed);
        doubleClick(screen, u"getkey4.label1");
        EXPECT_EQ(valueOf(screen, u"getkey4"), Value(result));
        EXPECT_EQ(messages.take().join(u'|'), message);
    }
    click(screen, u"abortbtn");
    doubleClick(screen, u"getkey4.label1");
    EXPECT_THAT(stored(u"gean13"_s, {u"eanno"_s}), ElementsAre(u"000000000100"_s));
}

TEST(EanNumbers, CheckDigitFollowsTheStandardRule) {
    for (const char16_t* number : {u"4006381333931", u"5901234123457", u"0000000000000", u"47198760000A2"})
        EXPECT_EQ(withCheckDigit(QString::fromUtf16(number).chopped(1)), number);
}

TEST_F(ProductScreen, NeverIssuesFromABadOrBusySerial) {
    startEanNumbers(context, u"999999999998"_s);
    EXPECT_EQ(issueEanNumber(context), u"9999999999994"_s);
    EXPECT_THROW(issueEanNumber(context), SerialError);

    elsewhere.open(u"gean13"_s).set(u"eanno", u"12345");
    messages.answers = {Button::cancel};
    EXPECT_THAT(errorOf([&] { issueEanNumber(context); }), Mentions(u"in use"));
    elsewhere.closeAll();
    EXPECT_THROW(issueEanNumber(context), SerialError);
    EXPECT_THAT(stored(u"gean13"_s, {u"eanno"_s}), ElementsAre(QString()));
}

TEST_F(ProductScreen, NutritionFactsAreSavedOrDroppedWithTheProduct) {
    goods& screen = openAndEdit();
    const auto enter = [](QWidget& form) {
        press(form, Qt::Key_F7);
        type(form, u"熱量\n346大卡\n12.5g");
        fill(form, u"getkey33", u"180");
        click(form, u"ok");
    };
    const QStringList fields{u"ftnote1"_s, u"ftnqty1"_s, u"ftnqty21"_s, u"effdays"_s};
    clickInto(screen, u"gcomp", enter);
    click(screen, u"abortbtn");
    EXPECT_EQ(firstProduct(fields), u"A001||||0"_s);

    click(screen, u"editbtn");
    clickInto(screen, u"gcomp", enter);
    clickInto(screen, u"gcomp", [&](QWidget& form) {
        for (const char16_t* unfit : {u"123456", u"1.5"}) {
            fill(form, u"getkey33", unfit);
            click(form, u"ok");
            EXPECT_EQ(messages.take().size(), 1);
        }
        fill(form, u"getkey33", u"99999");
        click(form, u"ok");
    });
    click(screen, u"savebtn");
    EXPECT_EQ(firstProduct(fields), u"A001|熱量|346大卡|12.5g|99999"_s);

    clickInto(screen, u"gcomp", [](QWidget& form) {
        click(form, u"getkey1");
        EXPECT_FALSE(hasFocus(form, u"getkey1"));
        EXPECT_EQ(valueOf(form, u"getkey1"), Value(u"熱量"));
        click(form, u"ok");
    });
}

TEST_F(ProductScreen, ItsBoxesAndTheSubFormsBoxesSelectNothingOnEntry) {
    goods& screen = openAndEdit();
    const auto enterBoxes = [](QWidget& form, std::initializer_list<QStringView> boxes) {
        for (const QStringView box : boxes) {
            const auto& text = member<QLineEdit>(form, box.toString() + u".text1"_s);
            click(form, box);  // on its value, if any, or on nothing
            ASSERT_TRUE(text.hasFocus());
            EXPECT_FALSE(text.hasSelectedText()) << box.toString().toStdString();
            type(form, u"1");
            press(form, Qt::Key_Tab);
            press(form, Qt::Key_Backtab);  // back into a value to select
            ASSERT_TRUE(text.hasFocus());
            EXPECT_FALSE(text.hasSelectedText()) << box.toString().toStdString() << " reached by the keys";
        }
    };
    enterBoxes(screen, {u"getkey1", u"getkey5"});
    clickInto(screen, u"gcomp", [&](QWidget& form) {
        enterBoxes(form, {u"getkey36", u"getkey1", u"getkey31"});
        // A number still offers its 0 to be typed over: 30 days typed into "0.00" must not become 300.
        click(form, u"getkey33");
        type(form, u"30\t");
        EXPECT_EQ(valueOf(form, u"getkey33"), Value(30));
        click(form, u"ok");
    });
    clickInto(screen, u"gooduser", [&](QWidget& form) {
        enterBoxes(form, {u"getkey1", u"getkey16"});
        click(form, u"ok");
    });
}

/// Opens the template chooser of the user fields, picks the template so many rows down (none for 0), and presses OK.
void pickTemplate(QWidget& form, int stepsDown) {
    clickInto(form, u"samplein", [&](QWidget& chooser) {
        for (int i = 0; i < stepsDown; ++i) press(chooser, Qt::Key_Down);
        click(chooser, u"ok");
    });
}

TEST_F(ProductScreen, TheLastTemplatePickedReplacesAllNames) {
    goods& screen = openAndEdit();
    clickInto(screen, u"gooduser", [&](QWidget& form) {
        fill(form, u"getkey15", u"我的");
        type(form, u"\n#GD");
        pickTemplate(form, 1);
        EXPECT_EQ(valueOf(form, u"getkey12"), Value(u"進口商:"));
        pickTemplate(form, 3);
        clickInto(form, u"help", [](QWidget& help) { click(help, u"ok"); });
        click(form, u"ok");
    });
    click(screen, u"savebtn");
    EXPECT_EQ(
        firstProduct({u"udnname6"_s, u"udnname9"_s, u"udnname12"_s, u"udnname13"_s, u"udnname15"_s, u"udcname15"_s}),
        u"A001|製造商:|\"開封後請盡速食用完|外裝:|||#GD"_s);
}

TEST_F(ProductScreen, TheTemplateChooserClosedWithoutAPickEmptiesAllNames) {
    QStringList names;
    Row product{{u"goodno", u"A001"}, {u"udcname1", u"#GM"}};
    for (int number = 1; number <= 15; ++number) {
        names << u"udnname%1"_s.arg(number);
        product.set(names.back(), u"名%1"_s.arg(number));
    }
    store(u"goods"_s, {product});
    const QString before = firstProduct(names + QStringList{u"udcname1"_s});
    goods& screen = open();
    const auto chooseNothing = [&] {
        click(screen, u"editbtn");
        clickInto(screen, u"gooduser", [&](QWidget& form) {
            pickTemplate(form, 0);
            for (int number = 1; number <= 15; ++number)
                EXPECT_EQ(valueOf(form, u"getkey%1"_s.arg(number)).text(), u"") << number;
            EXPECT_EQ(valueOf(form, u"getkey16"), Value(u"#GM")) << "the contents stay";
            click(form, u"ok");
        });
    };
    chooseNothing();
    click(screen, u"abortbtn");
    EXPECT_EQ(firstProduct(names + QStringList{u"udcname1"_s}), before) << "the undo brings the names back";

    chooseNothing();
    click(screen, u"savebtn");
    EXPECT_EQ(firstProduct(names + QStringList{u"udcname1"_s}), u"A001"_s + QString(15, u'|') + u"|#GM"_s);
}

TEST_F(ProductScreen, RunsAndEditsItsAdjustmentProgram) {
    context.setMark(marks::hideAdjustButton, u"1"_s);
    const QString path = folder.write(u"prg/scr_goods.js"_s, "ooKey.getkey1.label1.text = 'Item';");
    goods& screen = open();
    EXPECT_EQ(member<QLabel>(screen, u"getkey1.label1").text(), u"Item"_s);
    clickInto(screen, u"adjust", [&](QWidget& form) {
        clickInto(form, u"ok", [](QWidget& editor) { editor.close(); });
        QFile::remove(path);
        click(form, u"ok");
        click(form, u"del");
    });
    EXPECT_THAT(messages.take(),
                ElementsAre(u"請按確定鈕開始編譯程式!"_s,
                            u"欄位名稱調整檔(%1),不存在"_s.arg(QDir::toNativeSeparators(u"prg/scr_goods.js"_s))));
}

}  // namespace
}  // namespace qm
