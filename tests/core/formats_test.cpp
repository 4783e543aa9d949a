#include "core/formats.h"

#include "core/core_procedures.h"
#include "platform/programs/program_runner.h"
#include "support/workstation.h"

namespace qm {
namespace {

using Formats = WorkstationTest;

TEST_F(Formats, AProgramCallsThemByName) {
    addCoreProcedures(context);
    const std::vector<std::pair<QStringView, Value>> cases{
        {u"getimk(14, '2')", u"99999999999.99"},
        {u"getimk(13, ' ')", u"9999999999999"},
        {u"getpiccomma(10, 2)", u"999,999.99"},
        {u"getpiccomma(8, 0)", u"9,999,999"},
        {u"getpiccomma(4, 0)", u"9,999"},
        {u"getcomma(7654321.891, 14, 2)", u"     7,654,321.89"},
        {u"getcomma(-4321.5, 10, 0)", u"      -4,322"},
        {u"getcomma(-0.004, 8, 2)", u"     0.00"},
        {u"getcomma(1000, 6, 0)", u"  1,000"},
        {u"GETMMAXDAY('2', '2024', '02')", 29},
        {u"GetMmaxday('0', '112', '02')", 28},
        {u"GetMmaxday('1', '2024', '12')", 31},
        {u"capdate(_xToday)", u"JAN. 5 ,2024"},
        {u"capdate(new Date(2024, 4, 17))", u"MAY 17 ,2024"},
        {u"capdate(null)", u"    ,    "},
        {u"ntop(125.5, 'ABCDEFGHIJ', '2')", u"BCF FA"},
        {u"ntop(-190, '9876543210.+M', '0')", u"M809"},
        {uR"(getfilename('C:\\DATA\\GOODS.DBF'))", u"GOODS.DBF"},
        {u"getfilename('C:GOODS.DBF')", u"GOODS.DBF"},
        {uR"(getfilename('DATA\\'))", u""},
    };
    for (const auto& [call, expected] : cases)
        EXPECT_EQ(context.programs().runCommand(u"return "_s + call.toString()), expected)
            << call.toString().toStdString();
}

TEST_F(Formats, GetcommaGivesUpDecimalsButNoDigitOrSign) {
    EXPECT_EQ(getcomma(1234.56_d, 6, 2), u"1,234.6"_s);
    EXPECT_EQ(getcomma(999.96_d, 5, 2), u" 1000"_s);
    EXPECT_EQ(getcomma(-123456789, 6, 2), u"-123456789"_s);
    EXPECT_EQ(getcomma(-123456789, 4, 0), u"-123,456,789"_s);
}

TEST_F(Formats, CheckDigitsOfBusinessAndIdentityNumbers) {
    for (const QString& number : {u"04595257"_s, u" 10458575 "_s, u"10458574"_s}) EXPECT_TRUE(chkid(u"C"_s, number));
    for (const QString& number : {u"04595258"_s, u"4595257"_s, u"045952570"_s}) EXPECT_FALSE(chkid(u"C"_s, number));
    for (const QString& number : {u"A123456789"_s, u"a123456789"_s, u"I100000003"_s, u"W100000001"_s, u"O100000004"_s})
        EXPECT_TRUE(chkid(u"P"_s, number)) << number.toStdString();
    for (const QString& number : {u"A123456788"_s, u"1123456789"_s, QString()}) EXPECT_FALSE(chkid(u"P"_s, number));
    EXPECT_FALSE(chkid(u"X"_s, u"A123456789"_s));
}

}  // namespace
}  // namespace qm
