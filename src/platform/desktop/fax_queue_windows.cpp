/*
 * Finds a fax printer in the spooler's list, but sends through the fax service, not through that
 * printer. The constructor establishes that the computer has such a printer and keeps its name.
 * send() then works from the computer's name: it loads the service's client library, connects,
 * submits the document and disconnects, all within one call.
 */
#include <windows.h>
// Those that need its types:
#include <winspool.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <vector>

#include "platform/desktop/fax_queue.h"
#include "platform/desktop/machine.h"
#include "platform/values/error.h"

namespace qm::desktop {
namespace {

// The calls of the Windows Fax service's client, winfax.dll, whose header MinGW lacks.
struct FaxJobParam {
    // The library reads this record by its memory layout, so the order and types of the fields
    // must stay as they are. The size tells it how large the record is.
    DWORD SizeOfStruct = sizeof(FaxJobParam);
    LPCWSTR RecipientNumber = nullptr;
    LPCWSTR RecipientName = nullptr;
    LPCWSTR Tsid = nullptr;  ///< the sender's own number, as the receiving machine shows it
    LPCWSTR SenderName = nullptr;
    LPCWSTR SenderCompany = nullptr;
    LPCWSTR SenderDept = nullptr;
    LPCWSTR BillingCode = nullptr;
    // Sending at once leaves ScheduleTime without use, so it stays zero.
    DWORD ScheduleAction = 0;  // JSA_NOW
    SYSTEMTIME ScheduleTime{};
    DWORD DeliveryReportType = 0;  // DRT_NONE
    LPCWSTR DeliveryReportAddress = nullptr;
    LPCWSTR DocumentName = nullptr;
    DWORD CallHandle = 0;
    DWORD_PTR Reserved[3]{};
};

using Connect = BOOL(WINAPI*)(LPCWSTR machine, HANDLE* server);
using SendDocument = BOOL(WINAPI*)(HANDLE server, LPCWSTR file, FaxJobParam* job, const void* cover, DWORD* id);
using Close = BOOL(WINAPI*)(HANDLE server);

bool isLocal(const QString& computer) {
    return sameName(computer, machineName());
}

/// The printers that the computer's spooler lists, with their ports and drivers.
std::vector<BYTE> printersOf(const QString& computer, DWORD& count) {
    // The spooler wants a server as "\\FRONT" for the computer "FRONT". The string is not const
    // because EnumPrintersW takes a writable pointer.
    std::wstring server = u"\\\\%1"_s.arg(computer).toStdWString();
    // For this computer the list also takes in the printers that the user has connected from
    // elsewhere; for another one it holds what that server offers.
    const DWORD kinds = isLocal(computer) ? PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS : PRINTER_ENUM_NAME;
    LPWSTR name = isLocal(computer) ? nullptr : server.data();
    DWORD needed = 0;
    // This call has no buffer and serves to learn the size needed; the second one fills the
    // buffer.
    EnumPrintersW(kinds, name, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> printers(needed);
    // The list may have grown between the calls, and then the second fails. A count of 0 keeps the
    // caller from reading records that were not filled in.
    if (needed == 0 || !EnumPrintersW(kinds, name, 2, printers.data(), needed, &needed, &count)) count = 0;
    return printers;
}

/// The fax service's refusal, with Windows' number for its cause.
Error refusal(const QString& computer, DWORD cause) {
    return Error(Text(u"%1 的傳真服務拒絕傳送 (錯誤 %2)", u"The fax service of %1 refused the fax (error %2)")
                     .arg(computer, QString::number(cause)));
}

}  // namespace

FaxQueue::FaxQueue(const QString& computer) : computer_(computer) {
    DWORD count = 0;
    // The records point to strings inside this same buffer, so it must live for as long as they
    // are read.
    const std::vector<BYTE> listed = printersOf(computer, count);
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(listed.data());
    const auto text = [](LPCWSTR value) { return value ? QString::fromWCharArray(value) : QString(); };
    // The fax service's printer by its port or its driver, or else, as on other systems, one named for faxes.
    static const QRegularExpression faxName(u"fax|傳真"_s, QRegularExpression::CaseInsensitiveOption);
    // The whole list is searched by port and driver before any name counts: a printer called "Old
    // fax" on an ordinary port loses to a later one on SHRFAX:. Once queue_ is filled, the inner
    // loop stops and the second pass does nothing.
    for (const bool byName : {false, true}) {
        for (DWORD i = 0; i < count && queue_.isEmpty(); ++i) {
            const PRINTER_INFO_2W& printer = printers[i];
            const bool fax = byName ? text(printer.pPrinterName).contains(faxName)
                                    : text(printer.pPortName).compare(u"SHRFAX:", Qt::CaseInsensitive) == 0 ||
                                          text(printer.pDriverName).contains(u"fax", Qt::CaseInsensitive);
            if (fax) queue_ = text(printer.pPrinterName);
        }
    }
    if (queue_.isEmpty()) throw Error(Text(u"%1 沒有傳真佇列", u"%1 has no fax queue").arg(computer));
}

int FaxQueue::send(const Fax& fax) const {
    // Comes first, so that a bad number throws before anything is loaded or connected.
    const std::wstring number = dialString(fax.number).toStdWString();
    // From Windows' own folder, never from another that a program was started in.
    const std::unique_ptr<std::remove_pointer_t<HMODULE>, decltype(&FreeLibrary)> service(
        LoadLibraryExW(L"winfax.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), FreeLibrary);
    // Gives null for a library that did not load as well as for a function it lacks, so one check
    // below covers both.
    const auto call = [&](const char* name) {
        return service ? reinterpret_cast<void*>(GetProcAddress(service.get(), name)) : nullptr;
    };
    const auto connect = reinterpret_cast<Connect>(call("FaxConnectFaxServerW"));
    const auto sendDocument = reinterpret_cast<SendDocument>(call("FaxSendDocumentW"));
    const auto close = reinterpret_cast<Close>(call("FaxClose"));
    if (!connect || !sendDocument || !close)
        throw Error(Text(u"這台電腦沒有安裝傳真服務", u"This computer has no fax service"));

    const std::wstring computer = computer_.toStdWString();
    HANDLE server = nullptr;
    // A null name means the fax service of this computer.
    if (!connect(isLocal(computer_) ? nullptr : computer.c_str(), &server)) throw refusal(computer_, GetLastError());
    // The job record holds bare pointers into these strings, so they need names and must outlive
    // sendDocument().
    const std::wstring recipient = fax.recipient.toStdWString();
    const std::wstring sender = fax.sender.toStdWString();
    const std::wstring senderNumber = fax.senderNumber.toStdWString();
    const QFileInfo document(fax.document);
    const std::wstring path = QDir::toNativeSeparators(document.absoluteFilePath()).toStdWString();
    const std::wstring title = document.fileName().toStdWString();
    FaxJobParam job{.RecipientNumber = number.c_str(),
                    .RecipientName = recipient.c_str(),
                    .Tsid = senderNumber.c_str(),
                    .SenderName = sender.c_str(),
                    .DocumentName = title.c_str()};
    DWORD id = 0;
    const bool sent = sendDocument(server, path.c_str(), &job, nullptr, &id);  // no cover page
    // Read before close(), which may overwrite the thread's last error.
    const DWORD cause = sent ? 0 : GetLastError();
    close(server);
    if (!sent) throw refusal(computer_, cause);
    return int(id);
}

}  // namespace qm::desktop
