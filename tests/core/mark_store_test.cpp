#include "core/mark_store.h"

#include <QDialog>
#include <QLineEdit>

#include "core/globals.h"
#include "core/marks.h"
#include "support/workstation.h"

namespace qm {
namespace {

using MarkStore = WorkstationTest;

TEST_F(MarkStore, NormalisedStringsAreReadByBig5Position) {
    context.variables().set(u"_xSysmark", u"1中2");
    context.variables().set(u"_xSysmark2", false);
    context.variables().set(u"_xSysmark0", u"   ");
    context.variables().set(u"_xSysmarka", QString(200, u'7'));
    context.variables().globals().erase(u"_xSysmarkb"_s);
    normaliseMarks(context);

    EXPECT_EQ(getmark(context, 4, 1), u"2"_s);
    EXPECT_EQ(getmark(context, 499, 5), u"  "_s);
    EXPECT_EQ(getNmark(context, u" "_s, 2, 2), u"中"_s);
    EXPECT_EQ(get2mark(context, 399, 3), u"00 "_s);
    EXPECT_EQ(getNmark(context, u"0"_s, 97, 1), u"0"_s);
    EXPECT_EQ(getNmark(context, u"A"_s, 200, 2), u"7"_s);
    EXPECT_EQ(getNmark(context, u"a"_s, 241, 1), QString());
    EXPECT_EQ(getNmark(context, u"b"_s, 500, 1), u"0"_s);
    EXPECT_THROW(getNmark(context, u"1"_s, 1, 1), ValueError);
}

TEST_F(MarkStore, ReportsWhatChangedSinceTheSnapshot) {
    const auto compare = [&] { return chksysMark(context, u"COMP"_s); };
    EXPECT_EQ(chksysMark(context, u"INIT"_s), u"INIT"_s);
    EXPECT_EQ(compare(), QString());

    context.setMark(marks::dateFormat, u"2"_s);
    context.variables().set(u"_xSysmark4", QString(499, u'0'));
    EXPECT_EQ(compare(), u"<參 >  31:0/2,<參4>原長:500新長:499, 500:0/^,"_s);
    context.setMark(marks::english, u"!"_s);
    EXPECT_EQ(compare(),
              u"<參 >  31:0/2,<Parameter4>Original length:500New length:499, 500:0/^,<Parameter0>  97:0/!,"_s);
    EXPECT_THAT(messages.take(), testing::IsEmpty());

    context.setMark(marks::showMarkChanges, u"!"_s);
    chksysMark(context, u"INIT"_s);
    EXPECT_EQ(compare(), u"Parameter no change"_s);
    EXPECT_EQ(messages.take(), QStringList{u"Parameter no change"_s});
}

TEST_F(MarkStore, AMenuCellIsBarredOnlyWhileRightsAreInForce) {
    context.set(_xUr, Values{Value(Values{false, u"0111", u"1000"})});
    EXPECT_FALSE(isgetright(context, 1, 2));
    context.setMark(marks::login, u"1"_s);
    EXPECT_TRUE(isgetright(context, 1, 2));
    EXPECT_FALSE(isgetright(context, 1, 1));
    EXPECT_FALSE(isgetright(context, 1, 3));
    EXPECT_FALSE(isgetright(context, 2, 1));
}

TEST_F(MarkStore, IsSenabledReadsAPathOfTheActiveForm) {
    EXPECT_EQ(isSenabled(u"enabled"_s), false);
    QDialog form;
    QLineEdit box(u"abc"_s, &form);
    box.setObjectName(u"Text1"_s);
    form.open();
    EXPECT_EQ(isSenabled(u"enabled"_s), true);
    EXPECT_EQ(isSenabled(u" text1.text "_s), u"abc");
    EXPECT_EQ(isSenabled(u"text2.enabled"_s), false);
}

}  // namespace
}  // namespace qm
