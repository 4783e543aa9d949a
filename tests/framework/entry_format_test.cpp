/*
 * Checks how an entry format filters typing key by key, and how it turns values into text and text
 * back into values. `typed` imitates a text box around admit, while the date and refusal tests
 * call show and read directly.
 */
#include "framework/entry_format.h"

#include "support/testing.h"

namespace qm {
namespace {

using Type = Value::Type;

/// What stands in a box after `keys` have been typed into it one by one.
QString typed(const EntryFormat& format, const QString& keys, QString text = {}, int caret = 0) {
    for (const QChar key : keys) {
        QString tried = QString(text).insert(caret, key);
        // admit may move the caret further and rewrite the text, as when a mask supplies its
        // hyphen or makes a letter upper case. A refused key leaves both the text and the caret as
        // they were.
        int next = caret + 1;
        if (!format.admit(tried, next)) continue;
        text = tried;
        caret = std::min<int>(next, text.size());
    }
    return text;
}

TEST(EntryFormat, AdmitsOnlyWhatFits) {
    const EntryFormat price{.type = Type::number, .mask = u"999.99"_s};
    // With 999.99 the fourth whole digit, the second point and the third decimal drop out, and a
    // minus uses up one of the three whole places. Width counts Big5 bytes: 許功 fills four of five,
    // 蓋 would need six, and a still fits.
    const struct {
        EntryFormat format;
        QStringView keys, shown;
    } cases[] = {
        {price, u"12a34.5.67", u"123.56"},
        {price, u"-123", u"-12"},
        {price, u"１２．５", u"12.5"},
        {{.type = Type::number, .mask = u"99"_s}, u"1.5", u"15"},
        {EntryFormat::of(parseFields(u"gw N(6,3)")[0]), u"123.4567", u"12.456"},
        {{.width = 5}, u"許功蓋a", u"許功a"},
        {{.mask = u"!!-999"_s}, u"ab1x234", u"AB-123"},
        {{.mask = u"@! XXX"_s}, u"a茶b", u"A茶"},
        {{.type = Type::date}, u"113x.1.5", u"113.1.5"},
    };
    for (const auto& [format, keys, shown] : cases) EXPECT_EQ(typed(format, keys.toString()), shown.toString());

    EXPECT_EQ(typed(price, u"2.75"_s, u"1.00"_s, 1), u"12.75"_s) << "typing into a number that shows its decimals";
    EXPECT_EQ(typed({.width = 4}, u"xyz"_s, u"abc"_s, 1), u"axbc"_s) << "a full box loses none of its text";
}

TEST(EntryFormat, ShowsAndReadsDatesInEveryFormat) {
    const std::pair<DateFormat, QString> cases[] = {{DateFormat::taiwan, u"113.02.29"_s},
                                                    {DateFormat::monthDayYear, u"02/29/2024"_s},
                                                    {DateFormat::yearMonthDay, u"2024/02/29"_s},
                                                    {DateFormat::dayMonthYear, u"29/02/2024"_s}};
    for (const auto& [dateFormat, text] : cases) {
        const EntryFormat format{.type = Type::date, .dateFormat = dateFormat, .strictDate = true};
        EXPECT_EQ(format.show(QDate(2024, 2, 29)), text);
        EXPECT_EQ(format.read(text), QDate(2024, 2, 29));
        EXPECT_EQ(format.read({}), QDate());
    }
}

TEST(EntryFormat, RefusesWhatItCannotStore) {
    const auto refusal = [](const EntryFormat& format, const QString& text) {
        return errorOf([&] { format.read(text); });
    };
    // Year 112 is 2023, which has no 29 February. 99.96 rounds to 100.0, one digit too many for
    // the mask, and 简 does not exist in Big5.
    EXPECT_THAT(refusal({.type = Type::date}, u"112.02.29"_s), Mentions(u"not a valid date"));
    EXPECT_THAT(refusal({.type = Type::date, .strictDate = true}, u"113.2.9"_s), Mentions(u"not a valid date"));
    EXPECT_THAT(refusal({.type = Type::number, .mask = u"99.9"_s}, u"99.96"_s), Mentions(u"too large"));
    EXPECT_THAT(refusal({.width = 10}, u"简"_s), Mentions(u"简"));
}

}  // namespace
}  // namespace qm
