#include <windows.h>
// Those that need its types:
#include <mapi.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <deque>
#include <memory>

#include "platform/desktop/mail.h"
#include "platform/desktop/mail_message.h"

namespace qm::desktop {
namespace {

// Simple MAPI's Unicode forms (Windows 8 and later), which MinGW's mapi.h lacks.
struct MapiFileDescW {
    ULONG ulReserved = 0;
    ULONG flFlags = 0;
    ULONG nPosition = ~0UL;  // the client places it
    PWSTR lpszPathName = nullptr;
    PWSTR lpszFileName = nullptr;
    PVOID lpFileType = nullptr;
};

struct MapiRecipDescW {
    ULONG ulReserved = 0;
    ULONG ulRecipClass = MAPI_TO;
    PWSTR lpszName = nullptr;
    PWSTR lpszAddress = nullptr;
    ULONG ulEIDSize = 0;
    PVOID lpEntryID = nullptr;
};

struct MapiMessageW {
    ULONG ulReserved = 0;
    PWSTR lpszSubject = nullptr;
    PWSTR lpszNoteText = nullptr;
    PWSTR lpszMessageType = nullptr;
    PWSTR lpszDateReceived = nullptr;
    PWSTR lpszConversationID = nullptr;
    FLAGS flFlags = 0;
    MapiRecipDescW* lpOriginator = nullptr;
    ULONG nRecipCount = 0;
    MapiRecipDescW* lpRecips = nullptr;
    ULONG nFileCount = 0;
    MapiFileDescW* lpFiles = nullptr;
};

using SendMail = ULONG(WINAPI*)(LHANDLE, ULONG_PTR, MapiMessageW*, FLAGS, ULONG);

/// Texts that live as long as the message that points into them: a deque moves none of its elements.
class Strings {
public:
    PWSTR add(const QString& text) { return isBlank(text) ? nullptr : kept_.emplace_back(text.toStdWString()).data(); }

private:
    std::deque<std::wstring> kept_;
};

Text failure(ULONG code) {
    switch (code) {
        case MAPI_E_LOGIN_FAILURE: return {u"無法登入郵件程式", u"The mail program refused the logon"};
        case MAPI_E_ATTACHMENT_NOT_FOUND:
        case MAPI_E_ATTACHMENT_OPEN_FAILURE:
            return {u"郵件程式無法開啟附件", u"The mail program cannot open the attachment"};
        case MAPI_E_UNKNOWN_RECIPIENT:
        case MAPI_E_BAD_RECIPTYPE:
        case MAPI_E_AMBIGUOUS_RECIPIENT:
            return {u"郵件程式不認得收件者", u"The mail program does not know the recipient"};
        default:
            return Text(u"郵件程式無法撰寫郵件 (MAPI 錯誤 %1)",
                        u"The mail program cannot compose the mail (MAPI error %1)")
                .arg(QString::number(code));
    }
}

}  // namespace

void composeMail(const Mail& mail) {
    for (const QString& path : mail.attachments)
        if (!QFileInfo(path).isFile()) throw FileError(path, {u"檔案不存在", u"the file does not exist"});
    const Text noClient{u"這台電腦沒有設定郵件程式", u"No mail program is set up on this computer"};
    // Loaded for each mail from Windows' own folder, as Simple MAPI asks: the mail client that it hands the mail to
    // is the one that the user has chosen at this moment.
    const std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&FreeLibrary)> mapi(
        LoadLibraryExW(L"mapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), FreeLibrary);
    if (!mapi) throw Error(noClient);
    const auto send = reinterpret_cast<SendMail>(reinterpret_cast<void*>(GetProcAddress(mapi.get(), "MAPISendMailW")));
    if (!send) throw Error(noClient);

    Strings strings;
    std::vector<MapiRecipDescW> recipients;
    for (const auto& [name, address] : mailboxesIn(mail.to)) {
        // Each address is one field of the mail: it can add neither a recipient nor an attachment.
        const QString mailbox = QString::fromLatin1(address);
        recipients.push_back({.lpszName = strings.add(name.isEmpty() ? mailbox : name),
                              .lpszAddress = strings.add(u"SMTP:"_s + mailbox)});
    }
    std::vector<MapiFileDescW> files(size_t(mail.attachments.size()));
    for (qsizetype i = 0; i < mail.attachments.size(); ++i)
        files[size_t(i)].lpszPathName =
            strings.add(QDir::toNativeSeparators(QFileInfo(mail.attachments[i]).absoluteFilePath()));
    MapiMessageW message{.lpszSubject = strings.add(mail.subject.simplified()),
                         .lpszNoteText = strings.add(mail.body),
                         .nRecipCount = ULONG(recipients.size()),
                         .lpRecips = recipients.empty() ? nullptr : recipients.data(),
                         .nFileCount = ULONG(files.size()),
                         .lpFiles = files.empty() ? nullptr : files.data()};

    // The client's own window, where the user edits and sends the mail; the call returns when it is closed.
    const QWidget* window = QApplication::activeWindow();
    const auto owner = window ? ULONG_PTR(window->winId()) : ULONG_PTR(0);
    switch (const ULONG result = send(0, owner, &message, MAPI_DIALOG | MAPI_LOGON_UI, 0)) {
        case SUCCESS_SUCCESS: return;
        case MAPI_USER_ABORT: throw Error({u"郵件未寄出", u"The mail was not sent"});
        case MAPI_E_NOT_SUPPORTED: throw Error(noClient);
        default: throw Error(failure(result));
    }
}

}  // namespace qm::desktop
