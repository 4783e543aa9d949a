// A stand-in for the client of the Windows Fax service, winfax.dll: it notes what a fax was sent with, one item a
// field ("server NAME", "number", "recipient", "sender", "sender number", "document PATH", "cover page" when there
// is one), as "fax", and gives it the job number 12.

#include <windows.h>

#include "note.h"

namespace {

struct FaxJobParam {
    DWORD SizeOfStruct;
    LPCWSTR RecipientNumber, RecipientName, Tsid, SenderName, SenderCompany, SenderDept, BillingCode;
    DWORD ScheduleAction;
    SYSTEMTIME ScheduleTime;
    DWORD DeliveryReportType;
    LPCWSTR DeliveryReportAddress, DocumentName;
    DWORD CallHandle;
    DWORD_PTR Reserved[3];
};

using qm::stand_ins::text;

HMODULE self = nullptr;
std::wstring server;

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}

__declspec(dllexport) BOOL WINAPI FaxConnectFaxServerW(LPCWSTR machine, HANDLE* handle) {
    server = machine ? machine : L"(this computer)";
    *handle = reinterpret_cast<HANDLE>(&server);
    return TRUE;
}

__declspec(dllexport) BOOL WINAPI
    FaxSendDocumentW(HANDLE handle, LPCWSTR file, FaxJobParam* job, const void* cover, DWORD* id) {
    if (handle != &server || job == nullptr || job->SizeOfStruct != sizeof(FaxJobParam)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::wstring> items{L"server " + server,      text(job->RecipientNumber),
                                    text(job->RecipientName), text(job->SenderName),
                                    text(job->Tsid),          L"document " + text(file)};
    if (cover) items.push_back(L"cover page");
    *id = 12;
    return qm::stand_ins::note(self, L"fax", items);
}

__declspec(dllexport) BOOL WINAPI FaxClose(HANDLE) {
    return TRUE;
}

}  // extern "C"
