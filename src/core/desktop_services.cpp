#include "core/desktop_services.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QtDebug>

#include "core/edit_menu.h"
#include "core/msgbox.h"
#include "platform/desktop/chinese_conversion.h"
#include "platform/desktop/desktop_programs.h"
#include "platform/desktop/keyboard_layout.h"
#include "platform/desktop/machine.h"
#include "platform/desktop/network_names.h"
#include "platform/desktop/operating_system.h"
#include "platform/desktop/outside_program.h"
#include "platform/desktop/shortcut.h"
#include "platform/desktop/user_registry.h"
#include "platform/programs/members.h"

namespace qm {
namespace {

/// The form's own adjustment program names it in `ooKey`; any other caller works in the active one.
QObject& callingForm(const Context& context) {
    const Value* named = context.variables().find(u"ooKey");
    if (named && named->type() == Value::Type::object && named->object()) return *named->object();
    if (QWidget* active = QApplication::activeWindow()) return *active;
    throw Error({u"沒有開啟中的畫面", u"No form is open"});
}

int LoadKeyboardLayout(const QString& name, std::optional<int> flags) {
    constexpr int activate = 1;
    const int language = name.right(4).toInt(nullptr, 16);
    const int layout = language << 16 | language;
    if (flags.value_or(0) & activate) ActivateKeyboardLayout(layout);
    return layout;
}

/// Nothing is left on the main window's face, and the window is shown.
void clearMainWindow(Context& context) {
    context.messages().clearStatus();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window)) window->show();
}

void launch(const Paths& paths, const QString& file, const QString& parameters, const QString& folder) {
    const QString name = file.section(u'\\', -1).toLower().remove(u".exe"_s);
    if (name == u"tabtip") return desktop::startTouchKeyboard();
    if (name == u"calc") return desktop::startCalculator();
    if (file.contains(u"://") || file.startsWith(u"mailto:")) return desktop::openDocument(file);

    const auto found = paths.find(file);
    const QFileInfo target(found.value_or(paths.resolve(file)));
    if (target.exists() && !(target.isFile() && target.isExecutable())) return desktop::openDocument(target.filePath());
    const desktop::Command command{found.value_or(file), QProcess::splitCommand(parameters)};
    desktop::start(desktop::requireInstalled(file, {command}), paths.resolve(folder));
}

}  // namespace

void decl_winapi() {
    const desktop::ChineseConversion available;
}

void decl_activekb() {
    for (const QString& layout : {u"00000409"_s, u"00000404"_s}) LoadKeyboardLayout(layout, 1);
}

bool ActivateKeyboardLayout(int layout) {
    const bool isTaiwanese = (layout & 0xFFFF) == (phoneticLayout & 0xFFFF);
    return desktop::activateKeyboardLayout(isTaiwanese ? desktop::KeyboardLayout::chinesePhonetic
                                                       : desktop::KeyboardLayout::english);
}

int ShellExecute(Context& context, int /*window*/, const QString& operation, const QString& file,
                 const QString& parameters, const QString& folder, int /*show*/) {
    enum { notFound = 2, unknownOperation = 31, started = 33 };
    if (!QStringList{{}, u"open"_s, u"explore"_s}.contains(trim(operation).toLower())) return unknownOperation;
    try {
        launch(context.paths(), trim(file), parameters, trim(folder));
        return started;
    } catch (const Error& error) {
        qWarning("%s", error.what());
        return notFound;
    }
}

bool ISTS() {
    return desktop::isRemoteDesktop();
}

QString getOS() {
    return desktop::shortName(desktop::thisOperatingSystem());
}

QString SysReg(const QString& kind, const QString& path, const std::optional<QString>& value) {
    if (isBlank(path)) return {};
    try {
        if (kind == u"WRITE") {
            desktop::writeRegistry(trim(path), trim(value.value_or(QString())));
            return u"WRITE_OK"_s;
        }
        if (kind == u"DEL") {
            desktop::deleteFromRegistry(trim(path));
            return u"DEL_OK"_s;
        }
        return desktop::readRegistry(trim(path));
    } catch (const Error&) {
        return u"Error_Reg!"_s;
    }
}

void genlnk(Context& context, const QString& name, const QString& target, const QString& icon, const QString& folder) {
    const auto real = [&](const QString& path) {
        return isBlank(path) ? QString() : context.paths().resolve(trim(path));
    };
    clearMainWindow(context);
    desktop::placeOnDesktop(
        {.name = trim(name),
         .target = real(target),
         .icon = real(icon),
         .workingFolder = real(folder),
         .description = context.tr({u"條碼管理系統的捷徑", u"Shortcut of the barcode label system"}),
         .hotKey = u"Ctrl+Shift+F"_s,
         .maximised = true});
}

QString GetLoIp() {
    return desktop::localAddress().value_or(u"!!!!"_s);
}

QString GetHostIP(Context& context, const std::optional<QString>& host) {
    const QString name = trim(host.value_or(desktop::machineName()));
    if (const auto address = desktop::addressOf(name)) return *address;
    QString failure = u"0.0.0.0, host : %1 無法解析 IP 位址"_s.arg(name);
    msgbox(context, QString(u'W' + failure));
    return failure;
}

void tool_menu_model(Context& context) {
    const EditCaptions captions{
        {{u"剪  下", u"Cut"}, {u"覆  製", u"Copy"}, {u"貼 上", u"Paste"}, {u"全 選", u"Select All"}}};
    QMenu menu;
    menu.setObjectName(u"shortcut"_s);
    addEditActions(menu, QApplication::focusWidget(), captions, context.language());
    menu.exec(QCursor::pos());
}

void Showinit(Context& context, const Value& key, Decimal top, Decimal left) {
    QObject& form = callingForm(context);
    writeProperty(form, u"pkeyvalue", key);
    writeProperty(form, u"top", top);
    writeProperty(form, u"left", left);
    context.workspace()[u"ctm_sv"].requery();
}

void addDesktopServices(Context& context) {
    context.addProcedure(u"decl_winapi", decl_winapi);
    context.addProcedure(u"decl_activekb", decl_activekb);
    context.addProcedure(u"LoadKeyboardLayout", LoadKeyboardLayout);
    context.procedures().addTyped(u"ActivateKeyboardLayout",
                                  [](int layout, std::optional<int>) { return ActivateKeyboardLayout(layout); });
    context.addProcedure(u"ShellExecute", ShellExecute);
    context.addProcedure(u"ISTS", ISTS);
    context.addProcedure(u"getOS", getOS);
    context.addProcedure(u"SysReg", SysReg);
    context.addProcedure(u"genlnk", genlnk);
    context.addProcedure(u"GetLoIp", GetLoIp);
    context.addProcedure(u"GetHostIP", GetHostIP);
    context.addProcedure(u"tool_menu_model", tool_menu_model);
    context.addProcedure(u"Showinit", Showinit);
}

}  // namespace qm
