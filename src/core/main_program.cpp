#include "core/main_program.h"

#include "core/change_log.h"
#include "core/globals.h"
#include "core/init.h"
#include "core/marks.h"
#include "core/msgbox.h"
#include "core/settings_file.h"

namespace qm {
namespace {

constexpr int screenColour = 208 + 256 * 222 + 65536 * 253;
constexpr QSize touchLayoutSize{1024, 728};

const Text askToUpdate{u"Y請確認已先作備份及所有使用者已離線,是否繼續",
                       u"YPlease make sure that there is a backup and that all users have left. Continue?"};
const Text updateDeclined{u"S請重新確認後再執行本系統!", u"SPlease check again, then start the system."};
const Text updated{u"S版本已更新為%1", u"SThe version has been updated to %1"};

bool isUpdateDue(const Context& context) {
    return context.markIs(marks::versionCheck, u'0') && context.variables().get(_xOldVerno.name) != programVersion;
}

/// Whatever was done in the maintenance, leaving it at once too, the version is recorded; only after one that failed
/// part-way is it not, so that the next start asks again.
void maintainForNewVersion(Context& context) {
    if (context.openForm(u"autondx") == false) return;
    context.set(_xOldVerno, programVersion);
    saveSettings(context);
    msgbox(context, updated.arg(programVersion));
}

MainWindow::Dress dressOf(const Context& context) {
    return {
        .caption =
            u"%1系統 公司名稱:%2   軟體版本:V%3"_s.arg(programTitle, context.get(_xTitle).remove(u' '), programVersion),
        .icon = context.paths().resolve(uR"(\qmtools\jpg\korvane.ico)"_s),
        .picture = context.paths().resolve(uR"(\qmtools\jpg\qmbk.jpg)"_s),
        .statusBar = context.markIs(marks::statusBar, u'1'),
        .size = context.markIs(marks::touchLayout, u'1') ? std::optional(touchLayoutSize) : std::nullopt,
    };
}

/// Whether the backup has ended the application. Once it has begun copying it ends the application itself and does
/// not come back here; a stand-in that returns says so by answering true.
bool backUpIfAsked(Context& context) {
    bool hasEnded = false;
    if (context.get(_xBackmk) == 1) guarded(context, [&] { hasEnded = context.procedures().call(u"backup7") == true; });
    return hasEnded;
}

}  // namespace

void setSearchPath(Context& context) {
    if (trim(context.get(_xsyspath)).size() <= 11) context.set(_xsyspath, standardDataFolders);
    QStringList folders{uR"(\qmtools\dll)"_s,   uR"(\qmtools\jpg)"_s,     uR"(\qmtools\prg\)"_s,
                        uR"(\qmtools\tools)"_s, uR"(\qmtools\classes)"_s, uR"(\qmtools\reports)"_s};
    for (const QString& folder : context.get(_xsyspath).replace(u',', u';').split(u';'))
        if (!isBlank(folder)) folders << trim(folder);
    context.paths().setSearchPath(folders);
}

void prepareScreens(Context& context, int displayWidth) {
    context.set(_xformrgb, screenColour);
    context.set(_xTouchmode, u"!"_s);
    context.setMark(marks::skipContinueQuestion, u"1"_s);
    context.setMark(marks::keysByQuery, u"1"_s);

    constexpr std::array classWidths{1024, 1288, 1366};
    const int widthClass = displayWidth >= 1366 ? 3 : displayWidth == 1288 ? 2 : 1;
    context.set(helpWidth, classWidths.at(widthClass - 1));
    for (const QString& name : {u"_xtouchset"_s, u"_checkmode"_s}) context.variables().set(name, widthClass);
}

RunEnd qmbrisk_label(Context& context, MainWindow& window) {
    if (Init(context, LoadType::startUp) == AfterInit::endProgram) return RunEnd::serviceConsole;
    context.set(_xPassok, 1);
    context.set(_xVerno, programVersion);
    setSearchPath(context);
    for (const auto variable : {cPridec, cQtydec, cAmodec, cPripic, cQtypic, cAmopic})
        context.variables().set(variable.name, false);

    if (isUpdateDue(context)) {
        if (msgbox(context, askToUpdate) != Button::yes) {
            msgbox(context, updateDeclined);
            return RunEnd::updateDeclined;
        }
        guarded(context, [&] { maintainForNewVersion(context); });
    }

    const QSize size = window.dress(dressOf(context));
    if (context.markIs(marks::changeLog, u'1')) guarded(context, [&] { archiveChangeLog(context); });
    prepareScreens(context, window.displayWidth());
    context.set(lReadok, true);
    context.set(_xBackmk, 0);

    // The main loop. A menu that the window system closed has left `lReadok` set; that is the end all the same.
    context.openForm(u"funlabel", {size.width(), size.height()});

    if (backUpIfAsked(context)) return RunEnd::backup;
    Init(context, LoadType::shutdown);
    window.undress();
    return RunEnd::shutDown;
}

}  // namespace qm
