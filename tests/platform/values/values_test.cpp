/*
 * Checks the values that programs calculate with and the files they name: decimals, Big5 text,
 * dates, field definitions, paths and the exchange of two folders. The tests share no state, and
 * those that need files make a scratch folder of their own. The exchange test runs a second
 * process and kills it, since only a real kill shows what is left on disk.
 */
#include <QDir>
#include <QProcess>

#include <random>
#include <thread>

#include "platform/values/big5.h"
#include "platform/values/error.h"
#include "platform/values/field.h"
#include "platform/values/files.h"
#include "platform/values/paths.h"
#include "support/testing.h"

namespace qm {
namespace {

TEST(Decimal, CalculatesExactlyAndRoundsHalfAwayFromZero) {
    EXPECT_EQ(0.1_d + 0.2_d, 0.3_d);
    // The product has 22 digits, more than a double holds.
    EXPECT_EQ(-9999999999.9999_d * 99999.999_d, -999999989999990.0000001_d);
    // A quotient keeps twelve decimals, the last one rounded.
    EXPECT_EQ(Decimal(-2) / 3, -0.666666666667_d);
    // As a double, 1.005 lies slightly below its numeral and would round to 1.00.
    EXPECT_EQ((1.005_d).rounded(2), 1.01_d);
    EXPECT_EQ((-2.5_d).toString(0), u"-3");
    // What rounds to zero loses its sign.
    EXPECT_EQ((-0.004_d).toString(2), u"0.00");
    EXPECT_EQ(Decimal(1200).toString(), u"1200");
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2), 0.3_d);
    EXPECT_THROW(Decimal(1) / 0, ValueError);
    EXPECT_THROW(Decimal(1'000'000'000'000'000) * 1'000'000'000'000'000, ValueError);
}

TEST(Decimal, TakesADoubleByTheFewestDigitsThatReadAsIt) {
    // Twelve decimals are kept: 1e-13 becomes 0, while 5e-13 is half of the last place and rounds
    // up. The literal 9007199254740993.0 is already ...992 as a double, before fromDouble() sees
    // it.
    for (const auto& [number, expected] : std::initializer_list<std::pair<double, Decimal>>{
             {0.5, 0.5_d},
             {-2499.5, -2499.5_d},
             {0.1, 0.1_d},
             {1e-7, 0.0000001_d},
             {1e-13, 0_d},
             {5e-324, 0_d},
             {5e-13, 0.000000000001_d},
             {-0.0, 0_d},
             {123456789.123, 123456789.123_d},
             {9007199254740993.0, 9007199254740992_d},
             {1e24, 1000000000000000000000000_d},
         })
        EXPECT_EQ(Decimal::fromDouble(number), expected) << number;
    // At most 25 digits fit before the point, so 1e24 above passes and 1e25 does not.
    for (const double tooLarge : {1e25, -1e300, std::numeric_limits<double>::max()})
        EXPECT_THROW(Decimal::fromDouble(tooLarge), ValueError) << tooLarge;
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::quiet_NaN()), ValueError);
}

TEST(Decimal, GivesTheDoubleThatItsDigitsRead) {
    // Qt's own reading of the digits is the measure, also for numbers with more digits than a
    // double can hold.
    for (const Decimal number :
         {0_d, 1.5_d, -0.1_d, 0.3_d, 2499.5_d, 1234.567_d, -0.000000000001_d, 0.123456789012_d, 9007.199254740993_d,
          9007199254740993_d, 123456789012345678901234.5_d, -9999999.999999999999_d})
        EXPECT_EQ(number.toDouble(), number.toString().toDouble()) << number.toString().toStdString();
}

TEST(Decimal, ParsesOnlyWholeNumerals) {
    // Separators, units and exponents are refused, and so is the last numeral, whose 26 digits are
    // out of range.
    for (const auto* text : {u"", u"-", u".", u"1,000", u"12kg", u"1e3", u"99999999999999999999999999"})
        EXPECT_FALSE(Decimal::parse(text)) << QString::fromUtf16(text).toStdString();
    EXPECT_EQ(Decimal::parse(u" -.50 "), -0.5_d);
    EXPECT_EQ(Decimal::leading(u" 1.25kg"), 1.25_d);
    EXPECT_EQ(Decimal::leading(u"kg"), 0);
}

TEST(Decimal, ReadsTheDigitsOfAFieldAsItReadsText) {
    // Fields are read by a shorter way than text, which must agree with it whatever the bytes.
    for (const char* digits : {"   12.50", "-0.5", "+7", "5.", ".25", "  -", "1.2.3", "1 2", "00000000000000000012.5",
                               "123456789012345678", "1234567890123456789", "0.1234567890125", "12kg", "", "*****",
                               "9999999999999999999999999.999999999999", "99999999999999999999999999"}) {
        const QString text = QString::fromLatin1(digits);
        // Two refusals also count as equal, so the bad numerals in the list must be refused by
        // both ways.
        EXPECT_EQ(Decimal::parse(QLatin1String(digits)), Decimal::parse(text)) << digits;
    }
    // Agreement alone would not show that either way is right, so one result is checked by value.
    EXPECT_EQ(Decimal::parse(QLatin1String("  -1234.5678")), -1234.5678_d);
}

TEST(Big5, KeepsCharactersWhoseSecondByteIsABackslash) {
    const QByteArray bytes = big5::encode(u"許功蓋a十");
    // 5c, the backslash, is the second byte of the first three characters.
    EXPECT_EQ(bytes.toHex(), "b35ca55cbb5c61a451");
    EXPECT_EQ(big5::decode(bytes), u"許功蓋a十");
    // Five bytes would cut 蓋 in half, so it is left out whole.
    EXPECT_EQ(big5::left(QByteArrayView(bytes), 5).size(), 4);
    EXPECT_EQ(big5::padRight(u"許功蓋", 5), u"許功 ");
    // Bytes 1 to 4 begin with the second half of 許 and end with the first half of 蓋. Each half
    // becomes a space, which keeps the width at four bytes.
    EXPECT_EQ(big5::mid(u"許功蓋", 1, 4), u" 功 ");
}

TEST(Big5, RefusesWhatItLacksAndOrdersByItsOwnBytes) {
    EXPECT_THAT(errorOf([] { big5::encode(u"好😀"); }), Mentions(u"😀"));
    // A first byte without its second becomes the replacement character.
    EXPECT_EQ(big5::decode("a\xA4"), u"a\uFFFD");
    EXPECT_LT(Value(u"乙"), Value(u"丁"));  // the other way round in Unicode
    EXPECT_EQ(Value(u"A1  "), Value(u"A1"));
}

TEST(Dates, ReadBackWhatTheyWriteInEveryFormat) {
    const QDate day(2024, 1, 5);
    // Taiwan's years count from 1911: 2024 - 1911 = 113.
    for (const auto& [format, text] : {std::pair{DateFormat::taiwan, u"113.01.05"_s},
                                       {DateFormat::monthDayYear, u"01/05/2024"_s},
                                       {DateFormat::yearMonthDay, u"2024/01/05"_s},
                                       {DateFormat::dayMonthYear, u"05/01/2024"_s}}) {
        EXPECT_EQ(formatDate(day, format), text);
        EXPECT_EQ(parseDate(text, format), day);
        EXPECT_EQ(parseDate(QString(text).remove(u'/').remove(u'.'), format), day);
        // An empty date is read back as a null date, which differs from the refusal below.
        EXPECT_EQ(parseDate(formatDate({}, format), format), QDate());
    }
    // Year 112 is 2023, which has no 29 February.
    EXPECT_FALSE(parseDate(u"112.02.29", DateFormat::taiwan));
}

TEST(Field, FitsValuesOrNamesItselfInTheRefusal) {
    const Fields fields = parseFields(u"unit C(3), gw N(5,2), note M NULL");
    // The width counts Big5 bytes: 公斤 needs four, so only the first character fits in three.
    EXPECT_EQ(fields[0].fit(u"公斤").text(), u"公");
    // The sign and the point count too: -9.99 fills the five places.
    EXPECT_EQ(fields[1].fit(-9.994_d), -9.99_d);
    EXPECT_TRUE(fields[2].fit({}).isNull());
    // 99.995 would round to 100.00, which takes six places. The other two are text in a numeric
    // field and null in a field not declared NULL.
    for (const Value& refused : {Value(99.995_d), Value(u"1"), Value()})
        EXPECT_THAT(errorOf([&] { fields[1].fit(refused); }), Mentions(u"gw"));
    EXPECT_THROW(parseFields(u"name C"), ValueError);
}

/// How a path that begins with '\' is written to lead to `folder`: from the program folder, or where the system has
/// drive letters, from the root of its drive.
QString fromTheRoot(const QString& folder) {
#ifdef Q_OS_WIN
    // Drops the drive letter and its colon.
    return QDir::toNativeSeparators(folder.mid(2));
#else
    Q_UNUSED(folder);
    return {};
#endif
}

TEST(Paths, IgnoreLetterCaseAndFollowTheSearchPath) {
    const ScratchFolder folder;
    const QString picture = folder.write(u"qmtools/Jpg/功.PNG"_s, "x");
    Paths paths(folder.path());
    const QString root = fromTheRoot(folder.path());
    EXPECT_EQ(paths.resolve(root + uR"(\QMTOOLS\jpg\功.png)"_s), picture);
    // Folders that exist take their spelling on disk, while the missing file keeps the one given.
    EXPECT_EQ(paths.resolve(uR"(qmtools\JPG\New.txt)"_s), folder.path(u"qmtools/Jpg/New.txt"_s));
    EXPECT_FALSE(paths.find(u"功.png"_s));
    paths.setSearchPath({root + uR"(\qmtools\jpg\)"_s});
    EXPECT_EQ(paths.find(u"功.png"_s), picture);
    EXPECT_THAT(errorOf([&] { replaceFile(folder.path(u"no/file"_s), "x"); }), Mentions(u"no/file"));
}

TEST(Paths, StartRelativeOnesInTheCurrentFolderWhileAnotherIsCurrent) {
    const ScratchFolder folder;
    const QString goods = folder.write(u"Data/GOODS.DBF"_s, "x");
    const QString program = folder.write(u"prg/label.js"_s, "x");
    Paths paths(folder.path());
    // These stay relative to the program folder, even while DATA is the current one below.
    paths.setSearchPath({u"data"_s, u"prg"_s});
    {
        const InFolder inData(paths, u"DATA"_s);
        EXPECT_EQ(paths.resolve(u"goods.dbf"_s), goods);
        EXPECT_EQ(paths.resolve(uR"(..\sysinit.ovl)"_s), folder.path(u"sysinit.ovl"_s));
        // What begins at the root stays where it was, and so does the search path.
        EXPECT_EQ(paths.resolve(fromTheRoot(folder.path()) + uR"(\qmtools\prg)"_s), folder.path(u"qmtools/prg"_s));
        EXPECT_EQ(paths.find(u"label.js"_s), program);
        EXPECT_EQ(paths.inProgramFolder(u"prg\\LABEL.JS"_s), program);
    }
    EXPECT_EQ(paths.currentFolder(), paths.programFolder());
    EXPECT_EQ(paths.resolve(u"goods.dbf"_s), folder.path(u"goods.dbf"_s));
    // resolve() only starts from the current folder, but find() goes on to the search path and
    // meets the file in Data.
    EXPECT_EQ(paths.find(u"goods.dbf"_s), goods);
}

TEST(Paths, TellWhetherAPathStaysInItsFolder) {
    const QString shop = u"/srv/shop"_s;
    for (const QString& inside : {u"/srv/shop"_s, u"/srv/shop/"_s, u"/srv/shop/DOC/a.pdf"_s,
                                  u"/srv/shop/DOC/../DOC/a.pdf"_s, uR"(/srv/shop\drive_d\QM_BACK)"_s})
        EXPECT_TRUE(liesWithin(inside, shop)) << inside.toStdString();
    // `shopper` shares the first letters but is another folder, so comparing the beginnings of the
    // texts is not enough. A backslash separates folders here too.
    for (const QString& outside :
         {u"/srv"_s, u"/srv/shop/.."_s, u"/srv/shop/DOC/../../etc"_s, u"/srv/shopper/a"_s, uR"(/srv/shop\..\x)"_s})
        EXPECT_FALSE(liesWithin(outside, shop)) << outside.toStdString();
    EXPECT_TRUE(liesWithin(u"/a"_s, u"/"_s));
}

TEST(Folders, AKillInMidExchangeLeavesBothFoldersOnceTheNextStartFinishesIt) {
    const ScratchFolder folder;
    const QString first = folder.path(u"rebuilt"_s);
    const QString second = folder.path(u"data"_s);
    folder.write(u"rebuilt/which"_s, "first");
    folder.write(u"data/which"_s, "second");
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 20 && !testing::Test::HasFailure(); ++round) {
        QProcess exchanger;
        exchanger.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        exchanger.start(QStringLiteral(FOLDER_EXCHANGER), {first, second});
        // Waits for the first finished exchange, so that the kill meets the loop and not the start
        // of the process.
        ASSERT_TRUE(exchanger.waitForReadyRead(60'000));
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        exchanger.kill();
        // The process must be gone before the next step touches the same folders.
        exchanger.waitForFinished();
        finishExchangesIn(folder.path());
        const QByteArray inFirst = readFile(first + u"/which"_s);
        // Either order is right, as the kill may fall after any number of exchanges. Each content
        // must be there exactly once; a missing file fails the comparison.
        EXPECT_EQ(QList({inFirst, readFile(second + u"/which"_s)}),
                  inFirst == "first" ? QList<QByteArray>({"first", "second"}) : QList<QByteArray>({"second", "first"}))
            << "round " << round;
        // No folder used on the way may be left behind.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  (QStringList{u"data"_s, u"rebuilt"_s}));
    }
}

TEST(Paths, AreShownAsWrittenWithTheSystemsSeparator) {
    const std::pair<QString, QString> cases[]{
        {uR"(prg\Scr_goods.js)"_s, u"prg/Scr_goods.js"_s},
        {uR"(\QMTOOLS\jpg/功.png)"_s, u"/QMTOOLS/jpg/功.png"_s},
        {uR"(c:\temp\a.pdf)"_s, u"c:/temp/a.pdf"_s},
        {u"labels.prn"_s, u"labels.prn"_s},
    };
    // Only the separators change: letter case, drive and a leading separator stay as written.
    for (const auto& [written, shown] : cases) EXPECT_EQ(forDisplay(written), QDir::toNativeSeparators(shown));
}

}  // namespace
}  // namespace qm
