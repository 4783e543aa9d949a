/*
 * Checks what an installation holds once set up, what a second set-up changes, and how the set-up
 * program answers its arguments. The fixture's tests find the tables in place and reach them
 * through the shared context, while the last test starts the built program as its own process and
 * opens the tables it wrote. One test reads number fields from outside, so it needs
 * /usr/bin/python3 with the dbfread module.
 */
#include "app/setup.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QProcess>

#include "core/globals.h"
#include "core/settings_marks.h"
#include "platform/values/files.h"
#include "support/installation.h"

namespace qm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using NewInstallation = InstallationTest;

// Weights run 1, 3, 1, 3 from the right, so the check digit itself counts once whatever the
// length. For 73513537 the sum is 7+9+5+9+1+15+3+21 = 70, which passes. An empty number would sum
// to 0 and pass too, hence the separate test for it.
bool hasGoodCheckDigit(const QString& number) {
    int total = 0;
    for (qsizetype i = 0; i < number.size(); ++i) total += number[number.size() - 1 - i].digitValue() * (i % 2 ? 3 : 1);
    return !number.isEmpty() && total % 10 == 0;
}

// Keyed by path with the whole content as value, so comparing two results notices a file added,
// removed or changed.
std::map<QString, QByteArray> filesIn(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (QDirIterator entry(folder, QDir::Files, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        files[path] = readFile(path);
    }
    return files;
}

TEST_F(NewInstallation, StartsWithoutAQuestionAndHoldsSoundSamples) {
    Rows products;
    EXPECT_EQ(runWith([&] {
                  products = context.workspace().open(u"goods"_s).rows();
                  for (const Row& product : products)
                      EXPECT_EQ(product.text(u"gbarcode").size(), context.markNumber(marks::codePart.length));
                  Cursor& groups = context.workspace().open(u"phmst"_s);
                  EXPECT_TRUE(groups.locate(Row{{u"phmstno", u"共用片語"}}));
              }),
              RunEnd::shutDown);
    EXPECT_THAT(messages.take(), ElementsAre());

    // Stops the test on a wrong count, since front() below must not be called on an empty list.
    ASSERT_EQ(products.size(), 20U);
    for (const Row& product : products) {
        EXPECT_TRUE(hasGoodCheckDigit(product.text(u"eancode")) && hasGoodCheckDigit(product.text(u"gbarcode")));
        EXPECT_GT(product.number(u"listprice"), 0);
    }
    EXPECT_EQ(products.front().text(u"ftnqty28"), u"2毫克"_s);
    EXPECT_EQ(products.front().text(u"udcname1"), u"#GM"_s);
}

TEST_F(NewInstallation, StoresTheSamplesZerosAsZerosForOtherPrograms) {
    // Every number as dbfread finds it: a blank one is None, which other programs take for no value at all.
    const QString script =
        uR"(
import sys, dbfread
table = dbfread.DBF(sys.argv[1], raw=True)
numbers = [f for f in table.fields if f.type == 'N']
wrong = set()
for record in table:
    for f in numbers:
        written = record[f.name]
        if written.strip() == b'' or (float(written) == 0 and written != b'%*.*f' % (f.length, f.decimal_count, 0)):
            wrong.add(f.name.lower())
print(len(numbers), len(table), ' '.join(sorted(wrong))))"_s;
    // The script answers with the count of number fields, the count of records and then the names
    // it objects to. In a field 8 wide with 2 decimals a zero must read as four spaces and 0.00;
    // blanks or an unpadded 0 put the field's name on the list.
    for (const QString& table : {u"data/GOODS.DBF"_s, u"SMP/GOODS.DBF"_s}) {
        QProcess python;
        python.start(u"/usr/bin/python3"_s, {u"-c"_s, script, context.paths().resolve(table)});
        python.waitForFinished();
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u' ');
        // Had the script printed nothing, split would give a single empty entry and answer[1]
        // would be out of range.
        ASSERT_GE(answer.size(), 2) << table.toStdString();
        EXPECT_GT(answer[0].toInt(), 0) << "the numbers of GOODS";
        EXPECT_EQ(answer[1], u"20");
        EXPECT_EQ(answer.mid(2).join(u' '), u"") << "numbers left blank or not written as a zero";
    }
}

TEST_F(NewInstallation, TheDictionarySpellsReadingsByPosition) {
    const auto words = [&](const QString& table, const Row& reading) {
        QStringList found;
        for (const Row& row : context.workspace().rows({.from = table, .equal = reading, .orderBy = {u"wdname"_s}}))
            found << row.text(u"wdname");
        return found;
    };
    // The tone mark takes the next free field: s3 here, s4 for 麵, s2 for 日. 掰 has no mark, so its
    // s3 is matched as empty.
    const Row ni{{u"s1", u"ㄋ"}, {u"s2", u"ㄧ"}, {u"s3", u"ˇ"}};
    EXPECT_EQ(words(u"wordset"_s, ni).value(0), u"你"_s);
    EXPECT_EQ(words(uR"(SMP\wordset)"_s, ni), words(u"wordset"_s, ni));
    EXPECT_THAT(words(u"wordset"_s, {{u"s1", u"ㄅ"}, {u"s2", u"ㄞ"}, {u"s3", u""}}), Contains(u"掰"_s));
    EXPECT_THAT(words(u"wordset"_s, {{u"s1", u"ㄇ"}, {u"s2", u"ㄧ"}, {u"s3", u"ㄢ"}, {u"s4", u"ˋ"}}),
                Contains(u"麵"_s));
    EXPECT_THAT(words(u"wordset"_s, {{u"s1", u"ㄖ"}, {u"s2", u"ˋ"}}), Contains(u"日"_s));
}

TEST_F(NewInstallation, ASecondRunAddsOnlyWhatIsMissing) {
    // One sample is deleted first, so the unchanged files also show that a second run does not
    // bring it back.
    context.workspace().open(u"goods"_s).remove();
    context.workspace().closeAll();
    const auto before = filesIn(folder.path());
    EXPECT_THAT(setUpInstallation(context, Samples::with), ElementsAre());
    EXPECT_TRUE(filesIn(folder.path()) == before);

    for (const QString& file : {u"data/WORDSET.DBF"_s, u"data/WORDSET.CDX"_s})
        ASSERT_TRUE(QFile::remove(context.paths().resolve(file)));
    ASSERT_TRUE(QDir(folder.path()).rmdir(u"bak"_s));
    setUpInstallation(context, Samples::with);
    EXPECT_TRUE(context.paths().exists(u"bak"_s));
    EXPECT_GT(context.workspace().open(u"wordset"_s).recordCount(), 13000);
    EXPECT_EQ(context.workspace().open(u"goods"_s).count(), 19);
}

TEST(SetupProgram, NeedsNoDisplayAndAddsNoProductsUnasked) {
    Workstation station;
    // Gives the exit code, or -1 when the program did not start or crashed, so a crash cannot pass
    // for one of the expected codes.
    const auto run = [](const QStringList& arguments) {
        QProcess setup;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {u"DISPLAY"_s, u"QT_QPA_PLATFORM"_s}) environment.remove(name);
        setup.setProcessEnvironment(environment);
        setup.start(QCoreApplication::applicationDirPath() + u"/qmbrisk_setup"_s, arguments);
        return setup.waitForFinished(-1) && setup.exitStatus() == QProcess::NormalExit ? setup.exitCode() : -1;
    };
    EXPECT_EQ(run({u"--samples"_s}), 2);
    EXPECT_EQ(run({station.folder.write(u"file"_s, {})}), 1);
    ASSERT_EQ(run({station.folder.path(u"new/店"_s)}), 0);
    // The folder was set up without --samples: data/goods exists but is empty, while the SMP copy
    // still has its 20 products.
    EXPECT_EQ(station.context.workspace().open(u"new/店/data/goods"_s).count(), 0);
    EXPECT_EQ(station.context.workspace().open(u"new/店/SMP/goods"_s).count(), 20);
}

}  // namespace
}  // namespace qm
