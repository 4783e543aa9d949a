/*
 * Evaluates XBase expressions against one fixed product and compares the results with texts,
 * truths or refusals written out in the tests. Product supplies the fields, one function, the date
 * format and the clock, so the results do not depend on the day of the run.
 */
#include "platform/xbase/expression.h"

#include "platform/values/row.h"
#include "support/testing.h"

namespace qm {
namespace {

class Product : public Scope {
public:
    std::optional<Value> lookUp(QStringView alias, QStringView name) const override {
        // Giving nothing makes the expression refuse the name, as the tests expect for `nothing`
        // and `other.code`.
        if (!fields_.has(name) || !(alias.isEmpty() || sameName(alias, u"goods"))) return std::nullopt;
        return fields_.get(name);
    }
    std::optional<Value> call(QStringView function, const Values& arguments) const override {
        return sameName(function, u"twice") ? std::optional<Value>(arguments.at(0).number() * 2) : std::nullopt;
    }
    DateFormat dateFormat() const override { return DateFormat::taiwan; }
    QDateTime now() const override { return {QDate(2024, 1, 5), QTime(13, 4, 5)}; }

private:
    // The blanks after A1 matter to `==` and `-`. In Big5 the second byte of 許, 功 and 蓋 is that of
    // a backslash, which a search byte by byte would wrongly find.
    Row fields_{{u"code", u"A1  "}, {u"name", u"許功蓋ab"}, {u"price", 12.345_d}, {u"note", Value()}, {u"sold", true}};
};

Value valueOf(const QString& source) {
    return Expression(source).evaluate(Product());
}

TEST(Expression, BuildsTextsByteForByte) {
    // Widths count bytes, two for each Chinese character, and half a character becomes a blank:
    // LEFT(name,3) is 許 and a blank, RIGHT(name,3) a blank and "ab". A minus moves trailing blanks
    // to the end, so code-'x' is "A1x  ".
    const std::pair<QString, QString> cases[] = {
        {u"code+STR(7,10,0)"_s, u"A1           7"_s},
        {u"goods.code-'x'+[|]+goods->code"_s, u"A1x  |A1  "_s},
        {u"STR(price,6,2)+STR(price,4,3)+STR(123456,3)"_s, u" 12.3512.3***"_s},
        {u"UPPER(name)+SUBS(name,3,2)+LEFT(name,3)+RIGHT(name,3)"_s, u"許功蓋AB功許  ab"_s},
        {u"PADL(7,3,'0')+PADC('中',5,'*')+PADR(name,5)"_s, u"007*中**許功 "_s},
        {u"STRTRAN(ALLTRIM(' a-b '),'-',REPLICATE(CHR(65),2))+LTRIM(' c ')"_s, u"aAAbc "_s},
        {u"DTOC(DATE()+27)+DTOS({^2024-02-29})+DTOS({})+TIME()"_s, u"113.02.0120240229        13:04:05"_s},
        {u"TRANSFORM(1234.5,'99,999.99')+TRANSFORM(-123,'9,999')"_s, u" 1,234.50 -123"_s},
        {u"TRANSFORM(7,'@L 999')+TRANSFORM(0,'@Z 99')+TRANSFORM(1000,'999')+TRANSFORM(.5,'.99')"_s, u"007  ***.50"_s},
        {u"TRANSFORM('ab12','@R !!-99')+TRANSFORM(price)"_s, u"AB-1212.345"_s},
    };
    for (const auto& [source, expected] : cases) EXPECT_EQ(valueOf(source).text(), expected) << qPrintable(source);
}

TEST(Expression, KnowsWhatHolds) {
    // 1/0 is refused when evaluated, so `sold.AND..NOT.DELETED().OR.1/0=1` holds only if OR stops
    // at a true left side. AT('a',name) is 7 because three characters fill bytes 1 to 6.
    for (const QStringView source : std::initializer_list<QStringView>{
             u"1+2*3=7.AND.-(1-3)/4=.5 and 0.1+0.2==0.3",
             u"code='A1' AND NOT code='A' AND !(code=='A1') AND code#'B' AND code!='' AND code<'a'",
             u"sold.AND..NOT.DELETED().OR.1/0=1",
             u"ROUND(price,2)=12.35 AND ROUND(1250,-2)=1300 AND INT(-1.5)=-1 AND MOD(-1,3)=2 AND VAL('3kg')=3",
             u"LEN(name)=8 AND AT('a',name)=7 AND '功'$name AND NOT '\\'$name",
             u"code IN ('B','A1') AND price NOT BETWEEN 1 AND 12 AND name LIKE '許_蓋%b' AND name NOT LIKE '%a'",
             u"note IS NULL AND ISNULL(note+'x') AND ISNULL(note=1 AND .T.) AND (note=1 OR .T.) AND NVL(note,2)=2",
             u"IIF(EMPTY(SPACE(3)),twice(?price),nothing)=24.69 AND MAX(1,3,2)=3",
             u"CTOD('113.01.05')=DATE() AND DOW(DATE())=6 AND DATE()-{^2023/12/31}=5 AND EMPTY(CTOD('x1'))",
         })
        EXPECT_EQ(valueOf(source.toString()), Value(true)) << qPrintable(source.toString());
    // Comparing with null gives null, which holds() must take for false.
    EXPECT_FALSE(Expression(u"note<>'x'"_s).holds(Product()));
}

TEST(Expression, QuotesTheSourceOfWhatItRefuses) {
    // The last two must end in an error instead of exhausting the stack through 5000 levels or
    // terms.
    for (const QString& source :
         {u"1+"_s, u"'open"_s, u"(1"_s, u"1 2"_s, u"STR()"_s, u"nothing"_s, u"other.code"_s, u"nothing()"_s,
          u"code=1"_s, u"1/0"_s, u"{^2024-02-30}"_s, u"SPACE(999999999)"_s, u"REPLICATE(SPACE(99999),99999)"_s,
          u"DATE()+99999999"_s, u"("_s.repeated(5000) + u'1', u"1+"_s.repeated(5000) + u'1'})
        EXPECT_THAT(errorOf([&] { valueOf(source); }), Mentions(source));
}

TEST(Expression, TellsASoleName) {
    // Blanks around the name are dropped.
    EXPECT_EQ(Expression(u" goodno "_s).soleName(), u"goodno"_s);
    EXPECT_FALSE(Expression(u"UPPER(goodno)"_s).soleName());
}

}  // namespace
}  // namespace qm
