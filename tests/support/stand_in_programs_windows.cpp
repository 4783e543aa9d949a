#include "support/stand_in_programs.h"

#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "platform/values/files.h"
#include "support/system_gaps.h"

namespace qm {
namespace {

/// The stand-in program and the stand-in mail client, built beside the tests (support/stand_ins).
QString standIn(const QString& file) {
    return QDir::toNativeSeparators(QDir(QCoreApplication::applicationDirPath()).filePath(file));
}

void write(const QString& root, const std::vector<std::pair<QString, QString>>& values) {
    QSettings registry(root, QSettings::NativeFormat);
    for (const auto& [key, value] : values) registry.setValue(key, value);
    registry.sync();
    EXPECT_EQ(registry.status(), QSettings::NoError) << "cannot write " << root.toStdString();
}

QString printers() {
    return u"HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Print\\Printers"_s;
}

}  // namespace

StandInPrograms::StandInPrograms() {
    makeFolder(folder_.path(u"bin"_s));
    const QString programs = QDir::toNativeSeparators(folder_.path(u"bin"_s));
    replace("PATH", programs);
    // The desktop is the scratch folder's (Wine's own is the Linux user's home). The shell finds it through a variable
    // that each test sets to its own folder, so the registry says the same for all tests, however many run at once.
    replace("QM_STAND_IN_HOME", QDir::toNativeSeparators(folder_.path()));
    // Simple MAPI's mail client is a stand-in too, which has no mail program behind it until one is added.
    const QString client = u"qmbrisk stand-in"_s;
    write(u"HKEY_LOCAL_MACHINE\\Software\\Clients\\Mail"_s,
          {{u"Default"_s, client}, {client + u"/DLLPath"_s, standIn(u"qmbrisk_stand_in_mail.dll"_s)}});
    const std::wstring desktop = LR"(%QM_STAND_IN_HOME%\Desktop)";
    EXPECT_EQ(
        RegSetKeyValueW(HKEY_CURRENT_USER, LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders)",
                        L"Desktop", REG_EXPAND_SZ, desktop.c_str(), DWORD((desktop.size() + 1) * sizeof(wchar_t))),
        ERROR_SUCCESS);
    // The stand-ins that Windows finds by what they open, not along PATH, are the same for every test; what they
    // note goes to the folder of the test that started them.
    replace("QM_STAND_INS", programs);
}

void StandInPrograms::takeAwayWhatWasAdded() {
    // Wine's spooler lists this computer's printers for any other computer too, so one left behind would be found
    // where a test expects none.
    if (hasFaxPrinter_) QSettings(printers(), QSettings::NativeFormat).remove(u"Shop Fax"_s);
}

void StandInPrograms::add(const QString& name, const QByteArray& script) const {
    EXPECT_TRUE(script.isEmpty()) << "a stand-in on Windows runs no shell commands";
    const QString copy = folder_.path(u"bin/%1.exe"_s.arg(name));
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(standIn(u"qmbrisk_stand_in.exe"_s), copy)) << copy.toStdString();
}

void StandInPrograms::opensFiles(const QString& extension, const QString& name) const {
    const QString type = u"qmbrisk.stand-in.%1"_s.arg(name);
    write(u"HKEY_CLASSES_ROOT"_s,
          {{extension + u"/Default"_s, type},
           {type + u"/shell/open/command/Default"_s,
            u"\"%1\" --as=%2 \"%3\""_s.arg(standIn(u"qmbrisk_stand_in.exe"_s), name, u"%1"_s)}});
}

void StandInPrograms::addMailClient(int answer) {
    replace("QM_STAND_IN_MAIL_ANSWER", QString::number(answer));
}

void StandInPrograms::addFaxService() {
    if (!isUnderWine()) {
        ADD_FAILURE() << "the stand-in fax service would take the place of Windows' own";
        return;
    }
    std::wstring system(MAX_PATH, L'\0');
    system.resize(GetSystemDirectoryW(system.data(), MAX_PATH));
    const QString client = QDir(QString::fromStdWString(system)).filePath(u"winfax.dll"_s);
    const QString standInClient = standIn(u"qmbrisk_stand_in_fax.dll"_s);
    if (!QFile::exists(client) || readFile(client) != readFile(standInClient)) {
        QFile::remove(client);
        EXPECT_TRUE(QFile::copy(standInClient, client)) << client.toStdString();
    }
    const QString printer = u"Shop Fax/"_s;
    hasFaxPrinter_ = true;
    write(printers(), {{printer + u"Name"_s, u"Shop Fax"_s},
                       {printer + u"Port"_s, u"SHRFAX:"_s},
                       {printer + u"Printer Driver"_s, u"Microsoft Shared Fax Driver"_s}});
}

void StandInPrograms::addDocumentOpener(const QString& extension) const {
    opensFiles(extension, u"document"_s);
}

QString StandInPrograms::openedDocument() const {
    return QDir::fromNativeSeparators(argumentsOf(u"document"_s).value(0));
}

void StandInPrograms::addOfficePrograms() const {
    opensFiles(u".xlsx"_s, u"spreadsheet"_s);
    opensFiles(u".docx"_s, u"word-processor"_s);
}

QString StandInPrograms::openedInSpreadsheet() const {
    return QDir::fromNativeSeparators(argumentsOf(u"spreadsheet"_s).value(0));
}

QString StandInPrograms::openedInWordProcessor() const {
    return QDir::fromNativeSeparators(argumentsOf(u"word-processor"_s).value(0));
}

}  // namespace qm
