/*
 * Opens the settings screens directly on the installation's context, types and clicks in them as a
 * user would, and checks what is kept. Confirmed values are looked up in the marks, in the
 * context's variables and in the bytes of the settings file; after a cancelled screen those bytes
 * have to be the same as before. The on-screen keyboard is replaced where a test needs its answer.
 * The last test goes through the form names instead, with the forms that are registered under
 * them.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>

#include "core/globals.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "core/settings_marks.h"
#include "framework/text_box.h"
#include "platform/values/big5.h"
#include "platform/values/files.h"
#include "shell/advanced_settings.h"
#include "shell/company_title.h"
#include "shell/general_settings.h"
#include "shell/login.h"
#include "shell/passwords.h"
#include "support/installation.h"
#include "support/screen_driver.h"

namespace qm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SettingsScreens : public InstallationTest {
protected:
    template <class Screen>
    Screen& open() {
        // The screens are kept until the fixture goes, and growing the vector moves the pointers
        // and not the screens, so references from earlier calls stay valid. The cast is correct
        // because the object has just been made as a `Screen`.
        auto& screen = static_cast<Screen&>(*screens_.emplace_back(std::make_unique<Screen>(context)));
        openScreen(screen);
        return screen;
    }

    void showPage(QWidget& screen, int page) {
        // Pages are numbered from 1 in the tests, tabs from 0. The events are handled so that the
        // page is showing before a script clicks on it.
        member<QTabWidget>(screen, u"Pageframe1").setCurrentIndex(page - 1);
        QApplication::processEvents();
    }

    /// Lets the on-screen keyboard answer `text`, and remembers what it was given.
    void keyboardTypes(const QString& text) {
        // The text is captured by value, since the form is called long after this function has
        // returned. A second call puts a new answer in place of the first.
        context.forms().add(u"qmkeyboard", [this, text](const Values& arguments) {
            keyboardGot = arguments;
            context.variables().set(u"lcRetvalue", text);
            return Value();
        });
    }

    // Read afresh from the disk at each call, as raw bytes, so that two states can be compared
    // exactly.
    QByteArray settingsFile() const { return readFile(folder.path(settingsFileName)); }

    // What the keyboard was last given: the field's text, then the mask character where there is
    // one.
    Values keyboardGot;

private:
    std::vector<std::unique_ptr<stdforms>> screens_;
};

TEST_F(SettingsScreens, GeneralSettingsTakeWhatIsTypedAndClickedOnEveryPage) {
    // This scale model is the one that allows the fifth unit; the test later switches to the model
    // that does not.
    context.setMark(marks::scaleModel, u"1"_s);
    context.setMark(marks::scaleUnit, u"0"_s);
    auto& screen = open<setmark>();
    EXPECT_EQ(screen.size(), QSize(1024, 728));
    screenshot(screen, u"setmark-general"_s);
    EXPECT_TRUE(member<QAbstractButton>(screen, u"scaleUnit.Option5").isEnabled());

    click(screen, u"dateFormat.Option4");
    fill(screen, u"temporaryFolder", uR"(d:\scratch)");
    click(screen, u"priceDecimals");
    // Four presses are more than the field takes, which shows that the arrows stop.
    for (int i = 0; i < 4; ++i) press(screen, Qt::Key_Up);
    fill(screen, u"administratorPassword", u"sesame");
    click(screen, u"login.Option2");

    showPage(screen, 2);
    screenshot(screen, u"setmark-barcode"_s);
    click(screen, u"printerKind.Option2");
    click(screen, u"pdfInDesktopProgram.Option2");
    fill(screen, u"customFormatName2", u"禮盒標籤");

    showPage(screen, 3);
    screenshot(screen, u"setmark-variable"_s);
    click(screen, u"scaleUnit.Option5");
    // Choosing the first model disables the fifth unit although it was just picked, and the choice
    // falls back to the first. Without that, a unit that the model does not offer would be stored.
    click(screen, u"scaleModel.Option1");
    EXPECT_FALSE(member<QAbstractButton>(screen, u"scaleUnit.Option5").isEnabled());
    EXPECT_EQ(valueOf(screen, u"scaleUnit"), 1);
    click(screen, u"remarkPartChosen");
    fill(screen, u"codePartLength", u"6");

    showPage(screen, 4);
    screenshot(screen, u"setmark-shipping"_s);
    fill(screen, u"shippingMarkField3", u"小心輕放");
    click(screen, u"Command1");

    EXPECT_THAT(messages.take(), ElementsAre(u"系統參數更新完成,請關閉本系統,重新進入"_s));
    EXPECT_TRUE(screen.isReleased());
    // Options count from 1 on the screen and from 0 in the mark, so `Option4` is stored as "3" and
    // `login.Option2` as "1".
    EXPECT_EQ(context.mark(marks::dateFormat), u"3"_s);
    // The folder was typed without its closing backslash, which is added when the screen is
    // confirmed.
    EXPECT_EQ(context.get(_xTemppath), uR"(d:\scratch\)"_s);
    EXPECT_EQ(context.mark(marks::priceDecimals), u"2"_s);  // the arrows stop at 2
    EXPECT_EQ(context.mark(marks::login), u"1"_s);
    EXPECT_TRUE(isDigest(context.mark(marks::administratorPassword)));
    EXPECT_EQ(context.mark(marks::printerKind), u"1"_s);
    EXPECT_EQ(context.mark(marks::pdfInDesktopProgram), u"1"_s);
    // Texts are stored at a fixed width, filled up with blanks, and the lists count from 0:
    // `customFormatName2` is element 1, `shippingMarkField3` element 2. The short code length is
    // likewise filled up, from "6" to three characters.
    EXPECT_EQ(context.mark(marks::customFormatNames[1]), big5::padRight(u"禮盒標籤", 20));
    // Model and unit are joined into one string: both are back at their first option, "0" and "0".
    EXPECT_EQ(context.mark(marks::scaleModel) + context.mark(marks::scaleUnit), u"00"_s);
    EXPECT_EQ(context.mark(marks::remarkPart.chosen), u"1"_s);
    EXPECT_EQ(context.mark(marks::codePart.length), u"6  "_s);
    EXPECT_EQ(context.mark(marks::shippingMarkFields[2]), big5::padRight(u"小心輕放", 40));
    // In the file each backslash is written twice and the text is UTF-8, so the search is made in
    // that form.
    EXPECT_TRUE(settingsFile().contains(QStringView(uR"(d:\\scratch\\)").toUtf8()));
}

TEST_F(SettingsScreens, TypingGoesPastTheArrowsAndCancelChangesNothing) {
    // Taken before the screen opens, so that a write on opening would show up as well.
    const QByteArray before = settingsFile();
    auto& screen = open<setmark>();
    // 4 lies above the 2 at which the arrows stop. Typed, it is accepted, but it reaches the mark
    // only when the screen is confirmed.
    fill(screen, u"priceDecimals", u"4");
    showPage(screen, 2);
    fill(screen, u"labelPrinterName", u"elsewhere");
    click(screen, u"del");
    EXPECT_TRUE(screen.isReleased());
    EXPECT_EQ(context.mark(marks::priceDecimals), u"2"_s);
    EXPECT_EQ(settingsFile(), before);

    auto& again = open<setmark>();
    fill(again, u"priceDecimals", u"4");
    click(again, u"ok");
    EXPECT_EQ(context.mark(marks::priceDecimals), u"4"_s);
}

TEST_F(SettingsScreens, ALongPathConfirmedUnchangedStaysWhole) {
    // The folder already ends in a backslash, so confirming must neither cut it to the width of a
    // field nor add another.
    const QString longFolder = uR"(d:\shops\taichung\west district\counter two\scratch\)"_s;
    context.set(_xTemppath, longFolder);
    context.set(_xBkdir, u"QM_BACK/a folder name that is longer than thirty"_s);
    auto& screen = open<setmark>();
    click(screen, u"ok");
    EXPECT_EQ(context.get(_xTemppath), longFolder);
    EXPECT_EQ(context.get(_xBkdir), u"QM_BACK/a folder name that is longer than thirty"_s);
}

TEST_F(SettingsScreens, TheKeyboardEditsTheLastTextFieldAndMasksPasswords) {
    context.setMark(marks::administratorAccount, u"boss"_s);
    auto& screen = open<setmark>();
    keyboardTypes(u"secret"_s);
    // The password is the last text field visited. Neither the change of page nor the click on a
    // length field alters that, so the keyboard still writes to it.
    click(screen, u"userPassword");
    showPage(screen, 3);
    click(screen, u"quantityPartLength");  // records nothing
    click(screen, u"keyboardbtn");
    // `ASSERT` stops the test here, because the next line would read past the end of a shorter
    // list.
    ASSERT_EQ(keyboardGot.size(), 2U);
    EXPECT_EQ(keyboardGot[1], u"*"_s);
    EXPECT_EQ(valueOf(screen, u"userPassword"), u"secret"_s);

    keyboardTypes(u"clerk"_s);
    showPage(screen, 1);
    click(screen, u"userAccount");
    click(screen, u"keyboardbtn");
    click(screen, u"ok");
    // The account and password entered through the keyboard now identify the ordinary user, which
    // also shows that the password was stored in a form that `identify` accepts.
    EXPECT_EQ(identify(context, u"clerk"_s, u"secret"_s), User::ordinary);
    EXPECT_EQ(identify(context, u"boss"_s, QString()), User::administrator);  // left empty, still the blank one
}

TEST_F(SettingsScreens, CompanyTitleStoresTheFieldsAsTypedAndOpensCentred) {
    context.setMark(marks::touchLayout, u"1"_s);
    auto& screen = open<settitle>();
    screenshot(screen, u"settitle"_s);
    EXPECT_EQ(screen.objectName(), u"stdforms"_s);
    // The stored title is filled up with blanks and the box shows it without them, so the trailing
    // ones are cut before comparing.
    EXPECT_EQ(valueOf(screen, u"getkey1").text(), trimRight(context.get(_xTitle)));
    // The two leading blanks are part of the title and have to survive; the padding is added only
    // at the end.
    fill(screen, u"getkey1", u"  新店名");
    fill(screen, u"getkey6", u"02-2345-6789");
    click(screen, u"Command1");
    EXPECT_THAT(messages.take(), ElementsAre(u"更新完成"_s));
    EXPECT_EQ(context.get(_xTitle), big5::padRight(u"  新店名", 60));
    EXPECT_EQ(context.get(_xTel), big5::padRight(u"02-2345-6789", 30));
    EXPECT_TRUE(settingsFile().contains(QStringView(u"  新店名").toUtf8()));

    const QByteArray before = settingsFile();
    auto& again = open<settitle>();
    // A field is changed before cancelling, since an untouched screen would prove nothing about
    // the file.
    fill(again, u"getkey2", u"別的地址");
    click(again, u"Command2");
    EXPECT_EQ(settingsFile(), before);
    EXPECT_THAT(messages.take(), IsEmpty());
}

TEST_F(SettingsScreens, AdvancedSettingsSayTheyAreDoneAndStoreNothing) {
    context.setMark(marks::touchLayout, u"1"_s);
    const QByteArray before = settingsFile();
    auto& screen = open<advmark>();
    screenshot(screen, u"advmark"_s);
    EXPECT_EQ(screen.y(), 70);  // and at 10 from the left, where the display is wide enough
    EXPECT_EQ(member<QTabWidget>(screen, u"Pageframe1").count(), 8);
    QString shown;
    // The comma expression notes the caption and then returns an empty value. The help button
    // passes the screen's own caption, by which the manual is chosen.
    context.forms().add(u"ebook", [&](const Values& arguments) { return shown = arguments.at(0).text(), Value(); });
    click(screen, u"help");
    EXPECT_EQ(shown, u"進階系統參數設定"_s);
    click(screen, u"keyboardbtn");
    click(screen, u"ok");
    EXPECT_THAT(messages.take(), ElementsAre(u"進階參數更新完成,請關閉本系統,重新進入"_s));
    // The screen reports that the update is complete, yet the file has to be the same byte for
    // byte.
    EXPECT_EQ(settingsFile(), before);
}

TEST_F(SettingsScreens, OpenByNameAsTheMainMenuOpensThem) {
    const std::pair<QString, QString> forms[] = {
        {u"setmark"_s, u"del"_s}, {u"settitle"_s, u"del"_s}, {u"advmark"_s, u"del"_s}, {u"ebook"_s, u"ebook3"_s}};
    for (const auto& [name, closer] : forms) {
        QString opened;
        // The title is read while the form is open, so an empty `opened` means that no titled form
        // appeared under that name. Each form is left by its own button: `ebook3` for the viewer,
        // `del` for the others.
        withDialog([&] { context.openForm(name, {u"教學手冊"_s}); },
                   [&](QWidget& form) {
                       opened = form.windowTitle();
                       click(form, closer);
                   });
        EXPECT_FALSE(opened.isEmpty()) << name.toStdString();
    }
    EXPECT_THAT(messages.take(), IsEmpty());
}

}  // namespace
}  // namespace qm
