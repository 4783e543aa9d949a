#include <QDir>
#include <QFile>

#include "core/change_log.h"
#include "core/globals.h"
#include "core/mark_store.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "core/settings_marks.h"
#include "platform/values/big5.h"
#include "platform/values/files.h"
#include "shell/company_title.h"
#include "shell/general_settings_values.h"
#include "shell/login.h"
#include "shell/manual_viewer.h"
#include "shell/passwords.h"
#include "support/workstation.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GeneralSettingsSave : public WorkstationTest {
protected:
    /// The settings as another start of the program finds them in the file.
    Context& restarted() {
        restoreSettings(later_.context);
        return later_.context;
    }

    QStringList logged() {
        QStringList commands;
        for (const Row& row : Workspace(context.environment()).open(u"sysqmlog"_s).rows())
            commands << trim(row.text(u"cmdname"));
        return commands;
    }

private:
    Workstation later_{folder.path()};
};

GeneralSettings everyValueSet() {
    GeneralSettings settings{
        .dateFormat = 3,
        .temporaryFolder = u" d:\\work "_s,
        .quantityDecimals = 3,
        .priceDecimals = 4,
        .amountDecimals = 2,
        .login = 1,
        .administratorAccount = u"老闆"_s,
        .userAccount = u"clerk"_s,
        .administratorPassword = u"sesame"_s,
        .changeLog = 0,
        .backupDrive = u" E "_s,
        .backupFolder = u"QM_BACK2"_s,
        .askBackupOnExit = 1,
        .layout = 1,
        .barcodeContent = 2,
        .printerKind = 4,
        .barcodeLength = u"1A"_s,
        .productNameLength = {},
        .priceLength = u"9"_s,
        .labelPrinterName = u"TSC TTP-244 Pro"_s,
        .pdfInDesktopProgram = 1,
        .customFormatNames = {u"禮盒"_s, {}, {}, {}, u"五號"_s},
        .scaleConnected = 1,
        .scalePort = 7,
        .scaleModel = 1,
        .scaleUnit = 5,
        .scaleRetries = u"12"_s,
        .scaleWaitSeconds = u"3"_s,
        .weightGoesToRemark = 1,
        .barcodeParts = {{{u"5"_s, true}, {u"10"_s, false}, {u"6"_s, true}, {{}, false}}},
        .variableLabelWithIngredients = 1,
        .shippingMarkFields = {u"訂單"_s, {}, u"箱數"_s, u"日期"_s},
    };
    return settings;
}

TEST_F(GeneralSettingsSave, PutsEveryValueInItsPlaceInMemoryAndInTheFile) {
    context.setMark({MarkString::second, 177}, u"x"_s);
    context.setMark({MarkString::zero, 173}, u"y"_s);
    context.setMark({MarkString::second, 338, 3}, u"abc"_s);
    saveGeneralSettings(context, everyValueSet());

    for (Context* seen : {&context, &restarted()}) {
        const Context& c = *seen;
        EXPECT_EQ(getmark(c, 31, 1) + getmark(c, 40, 1) + getmark(c, 104, 1), u"310"_s);
        EXPECT_EQ(getmark(c, 250, 3), u"342"_s);
        EXPECT_EQ(getmark(c, 268, 10), u"老闆      "_s);
        EXPECT_EQ(getmark(c, 298, 10), u"clerk     "_s);
        EXPECT_EQ(getmark(c, 328, 1), u"1"_s);
        EXPECT_EQ(c.get(_xTemppath), uR"(d:\work\)"_s);
        EXPECT_EQ(c.get(_xBkdisk), u"E"_s);
        EXPECT_EQ(c.get(_xBkdir), u"QM_BACK2"_s);

        EXPECT_EQ(get2mark(c, 1, 9), u"1241A  9 "_s);
        EXPECT_EQ(trimRight(get2mark(c, 10, 50)), u"TSC TTP-244 Pro"_s);
        EXPECT_EQ(get2mark(c, 60, 20), big5::padRight(u"禮盒", 20));
        EXPECT_EQ(get2mark(c, 80, 60), QString(60, u' '));
        EXPECT_EQ(get2mark(c, 140, 20), big5::padRight(u"五號", 20));
        EXPECT_EQ(get2mark(c, 160, 18), u"15  10 6     1010x"_s);
        EXPECT_EQ(get2mark(c, 178, 160),
                  big5::padRight(u"訂單", 80) + big5::padRight(u"箱數", 40) + big5::padRight(u"日期", 40));
        EXPECT_EQ(get2mark(c, 338, 4), u"abc0"_s);
        EXPECT_EQ(get2mark(c, 420, 1), u"1"_s);

        EXPECT_EQ(getNmark(c, u"0"_s, 172, 7), u"1y 7512"_s);
        EXPECT_EQ(getNmark(c, u"0"_s, 189, 4), u"13 1"_s);
        EXPECT_EQ(getNmark(c, u"0"_s, 193, 1), u"0"_s);
    }
}

TEST_F(GeneralSettingsSave, ReadsWhatItWillStoreUnchanged) {
    // As a fresh mark string holds them: '0' up to position 400, and blanks or nonsense in a few places.
    context.setMark(marks::dateFormat, u" "_s);
    context.setMark(marks::printerKind, u"9"_s);
    context.setMarkRun(marks::scalePort, u"13"_s);
    const GeneralSettings read = readGeneralSettings(context);
    EXPECT_EQ(read.dateFormat, 0);
    EXPECT_EQ(read.printerKind, noOption);
    EXPECT_EQ(read.scalePort, 0);
    EXPECT_EQ(read.customFormatNames[0], QString(20, u'0'));
    EXPECT_TRUE(read.administratorPassword.isEmpty());

    saveGeneralSettings(context, read);
    EXPECT_EQ(getmark(context, 31, 1), u"0"_s);
    EXPECT_EQ(get2mark(context, 3, 1), u"0"_s);
    EXPECT_EQ(getNmark(context, u"0"_s, 174, 2), u" 0"_s);
    EXPECT_EQ(get2mark(context, 60, 20), QString(20, u'0'));

    context.setMarkRun(marks::scalePort, u" 9"_s);
    EXPECT_EQ(readGeneralSettings(context).scalePort, 9);
}

TEST_F(GeneralSettingsSave, TheTemporaryFolderEndsInOneBackslash) {
    const std::pair<QString, QString> cases[] = {
        {u""_s, uR"(\)"_s}, {uR"(temp\)"_s, uR"(temp\)"_s}, {uR"( c:\tmp )"_s, uR"(c:\tmp\)"_s}};
    for (const auto& [typed, stored] : cases) EXPECT_EQ(storedTemporaryFolder(typed), stored) << typed.toStdString();
}

TEST_F(GeneralSettingsSave, StoresPasswordsOnlyAsDigestsAndKeepsThoseLeftEmpty) {
    context.setMark(marks::administratorAccount, u"boss"_s);
    context.setMark(marks::userAccount, u"clerk"_s);
    context.setMark(marks::administratorPassword, u"old boss"_s);  // as an older settings file holds it
    context.setMark(marks::userPassword, u"old clerk"_s);
    EXPECT_EQ(identify(context, u"boss"_s, u"old boss"_s), User::administrator);

    GeneralSettings settings = readGeneralSettings(context);
    saveGeneralSettings(context, settings);
    const QString adminDigest = context.mark(marks::administratorPassword);
    EXPECT_TRUE(isDigest(adminDigest));
    EXPECT_TRUE(isDigest(context.mark(marks::userPassword)));
    // Read and closed: Windows replaces no file that is open.
    EXPECT_FALSE(readFile(folder.path(u"sysinit.ovl"_s)).contains("old boss"));
    EXPECT_EQ(identify(context, u"boss"_s, u"old boss"_s), User::administrator);
    EXPECT_EQ(identify(context, u"clerk"_s, u"old clerk"_s), User::ordinary);
    EXPECT_EQ(identify(context, u"boss"_s, adminDigest), User::nobody);

    settings.userPassword = u"new clerk"_s;
    saveGeneralSettings(context, settings);
    EXPECT_EQ(context.mark(marks::administratorPassword), adminDigest);
    EXPECT_EQ(identify(restarted(), u"clerk"_s, u"new clerk"_s), User::ordinary);
    EXPECT_EQ(identify(restarted(), u"clerk"_s, u"old clerk"_s), User::nobody);
    EXPECT_EQ(identify(restarted(), u"boss"_s, u"old boss"_s), User::administrator);
}

TEST_F(GeneralSettingsSave, LogsItsStartAsTheLogWasAndItsEndAsItIs) {
    prepareChangeLog(context);
    GeneralSettings settings = readGeneralSettings(context);
    settings.changeLog = 1;
    saveGeneralSettings(context, settings);
    EXPECT_THAT(logged(), ElementsAre(u"s參數設定-END"_s));

    settings.changeLog = 0;
    saveGeneralSettings(context, settings);
    EXPECT_THAT(logged(), ElementsAre(u"s參數設定-END"_s, u"s參數設定-START"_s));
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST(ScaleUnits, PoundsAndOuncesOnlyForTheModelThatWeighsInThem) {
    EXPECT_FALSE(offersPoundsAndOunces(scale::ae330));
    EXPECT_TRUE(offersPoundsAndOunces(scale::appII));
    EXPECT_EQ(unitForModel(scale::ae330, scale::pound), scale::kilogram);
    EXPECT_EQ(unitForModel(scale::ae330, scale::ounce), scale::kilogram);
    EXPECT_EQ(unitForModel(scale::ae330, 3), 3);
    EXPECT_EQ(unitForModel(scale::appII, scale::ounce), scale::ounce);
}

using CompanyDetails = GeneralSettingsSave;

TEST_F(CompanyDetails, AreStoredAsTypedAndFilledToTheirWidths) {
    std::array<QString, 9> typed;
    typed[0] = u"  嵐石商行"_s;
    typed[5] = u"04-1234"_s;
    saveCompanyDetails(context, typed);
    for (Context* seen : {&context, &restarted()}) {
        EXPECT_EQ(seen->get(_xTitle), big5::padRight(u"  嵐石商行", 60));
        EXPECT_EQ(seen->get(_xTel), big5::padRight(u"04-1234", 30));
        EXPECT_EQ(seen->get(_xEaddress2), QString(70, u' '));
        EXPECT_EQ(seen->get(_xIp), QString(70, u' '));
    }
}

TEST(ManualViewerWidth, NarrowsByThreeCellsToItsFloor) {
    using manuals::narrowed;
    const Decimal held = manuals::narrowestWhileHeld;
    const Decimal clicked = manuals::narrowestByClick;
    EXPECT_EQ(narrowed(46, clicked), 43);
    EXPECT_EQ(narrowed(43, clicked), 40);
    EXPECT_EQ(narrowed(40, clicked), 39.88_d);
    EXPECT_EQ(narrowed(39.88_d, clicked), 39.88_d);
    EXPECT_EQ(narrowed(43, held), 40);
    EXPECT_EQ(narrowed(40, held), 40);
    EXPECT_EQ(narrowed(30, held), 30);

    EXPECT_EQ(manuals::fullWidth(1024), 124);
    EXPECT_EQ(manuals::fullWidth(1288), 157);
    EXPECT_EQ(manuals::fullWidth(1366), 166.75_d);
}

using ManualFiles = WorkstationTest;

TEST_F(ManualFiles, AreThePdfFilesOfTheFolderWithTheirNamesCutForTheList) {
    EXPECT_TRUE(manuals::fileNames(context).isEmpty());
    const QString longName = QString(60, u'手') + u".pdf"_s;
    for (const QString& name : {u"b.PDF"_s, u"a.pdf"_s, u"notes.txt"_s, longName}) folder.write(u"DOC/"_s + name, "%");
    EXPECT_THAT(manuals::fileNames(context), ElementsAre(u"a.pdf"_s, u"b.PDF"_s, QString(50, u'手')));
    EXPECT_EQ(manuals::pathOf(context, u" 教學 "_s), QDir::toNativeSeparators(folder.path(u"DOC/教學.pdf"_s)));
}

TEST_F(ManualFiles, NeverLieOutsideTheirFolder) {
    EXPECT_EQ(manuals::pathOfFile(context, uR"(old\..\a.pdf)"_s),
              QDir::toNativeSeparators(folder.path(u"DOC/a.pdf"_s)));
    for (const QString& name : {uR"(..\secret)"_s, u"../../etc/x"_s, uR"(old\..\..\..\a)"_s})
        EXPECT_THAT(errorOf([&] { manuals::pathOf(context, name); }), Mentions(u"DOC"_s)) << name.toStdString();
    EXPECT_THAT(errorOf([&] { manuals::pathOfFile(context, u"../sysinit.ovl"_s); }), Mentions(u"sysinit.ovl"_s));
}

}  // namespace
}  // namespace qm
