#include <QAbstractButton>

#include "products/product_queries.h"
#include "products/product_search.h"
#include "shop.h"

namespace qm {
namespace {

using testing::ElementsAre;
using Script = std::function<void(QWidget&)>;

class Pickers : public ShopTest {
protected:
    Pickers() { storeProducts(); }

    QString answerOf(QStringView form, const Values& arguments, const Script& script) {
        QString answer;
        withDialog([&] { answer = context.openForm(form, arguments).text(); }, script);
        return answer;
    }

    QString found(const Script& script) {
        QString code;
        withDialog([&] { code = searchProduct(context); }, script);
        return code;
    }
};

TEST_F(Pickers, ProductListBeginsAtTheStartCode) {
    EXPECT_EQ(answerOf(u"seekgood", {u"A0015", 5, 20},
                       [](QWidget& list) {
                           EXPECT_THAT(listed(list), ElementsAre(u"A002"_s, u"B001"_s));
                           clickRow(list, 1, 1);
                       }),
              u"B001"_s.leftJustified(20));
    EXPECT_EQ(answerOf(u"seekgood", {QString(20, u' ')},
                       [](QWidget& list) {
                           EXPECT_EQ(listed(list).size(), 3);
                           press(list, Qt::Key_Escape);
                           click(list, u"bottom_2");
                           press(list, Qt::Key_Up);
                           press(list, Qt::Key_Return);
                       }),
              u"A002"_s.leftJustified(20));
    EXPECT_EQ(answerOf(u"seekgood", {}, [](QWidget& list) { click(list, u"del"); }), QString());
    EXPECT_TRUE(isBlank(answerOf(u"seekgood", {u"Z"}, [](QWidget& list) { click(list, u"ok"); })));
    EXPECT_TRUE(context.workspace().aliases().isEmpty());
}

TEST(ProductSearch, MatchesPatternsCaseByCase) {
    for (const char16_t* pattern : {u"le ju", u"A%j_ice", u"%", u"_pp", u"p%%e"})
        EXPECT_TRUE(containsPattern(u"Apple juice", pattern)) << QString::fromUtf16(pattern).toStdString();
    for (const char16_t* pattern : {u"a", u"juice_", u"j%A", u".*", u"' or '1'='1"})
        EXPECT_FALSE(containsPattern(u"Apple juice", pattern)) << QString::fromUtf16(pattern).toStdString();
}

TEST_F(Pickers, SearchAnswersOneHitAtOnceAndListsSeveral) {
    EXPECT_EQ(found([](QWidget& search) { type(search, u"\n\n\n20100018\n\n"); }), u"A001"_s);
    EXPECT_EQ(found([](QWidget& search) { type(search, u"\n香米\n\n999\n\n"); }), QString());
    EXPECT_EQ(found([](QWidget& search) {
                  clickInto(search, u"ok", [](QWidget& hits) {
                      EXPECT_THAT(listed(hits), ElementsAre(u"A001"_s, u"A002"_s, u"B001"_s));
                      clickRow(hits, 1, 2);
                      click(hits, u"ok");
                  });
              }),
              u"A002"_s);
    EXPECT_EQ(found([](QWidget& search) {
                  clickInto(search, u"ok", [](QWidget& hits) {
                      member<QAbstractButton>(hits, u"Showgrid1.Command6").click();  // the list's own 最後
                      click(hits, u"ok");
                  });
              }),
              u"B001"_s);
    EXPECT_EQ(found([](QWidget& search) { clickInto(search, u"ok", [](QWidget& hits) { click(hits, u"del"); }); }),
              QString());
    EXPECT_TRUE(context.workspace().aliases().isEmpty());
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(Pickers, SearchTakesACodeBeforeAllElse) {
    EXPECT_EQ(found([](QWidget& search) {
                  fill(search, u"getkey1", u"香米");
                  fill(search, u"fgetkey1", u"NONE");
                  click(search, u"ok");
              }),
              u"NONE"_s);
    EXPECT_EQ(found([](QWidget& search) {
                  withDialog([&] { press(search, Qt::Key_F2); }, [](QWidget& list) { clickRow(list, 2); });
                  EXPECT_FALSE(member(search, u"getkey1").isEnabled());
                  clickInto(search, u"search2", [](QWidget& list) { click(list, u"del"); });
                  click(search, u"ok");
              }),
              u"B001"_s);
    EXPECT_TRUE(messages.take().isEmpty());
}

TEST_F(Pickers, PhraseListHoldsTheGroupsFromTheStartText) {
    store(u"phrase"_s, {{{u"phmstno", u"A"}, {u"phrasename", u"two"}},
                        {{u"phmstno", u"C"}, {u"phrasename", u"three"}},
                        {{u"phmstno", u"B"}, {u"phrasename", u"one"}}});
    EXPECT_EQ(answerOf(u"seekphra", {u"B", 5, 20},
                       [](QWidget& list) {
                           EXPECT_THAT(listed(list), ElementsAre(u"one"_s, u"three"_s));
                           clickRow(list, 1);
                       }),
              u"three"_s.leftJustified(60));
}

}  // namespace
}  // namespace qm
