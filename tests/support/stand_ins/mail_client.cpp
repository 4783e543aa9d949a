// A stand-in for the mail client that Windows' Simple MAPI hands a mail to: registered as the default mail client, it
// notes what it was given, one item a field ("to NAME <ADDRESS>", "subject TEXT", "text TEXT", "attach PATH", and
// "dialog" when the user was to see the mail before it goes), as "mail". It answers what QM_STAND_IN_MAIL_ANSWER
// says (a number of Simple MAPI: 0 for a mail sent, 1 for one that the user closed unsent). Where that is not set, the
// test asked for no mail program, and so there is none: it notes nothing and says that it cannot send mail.

#include <windows.h>
// Those that need its types:
#include <mapi.h>

#include <cwchar>

#include "note.h"

namespace {

// Simple MAPI's Unicode forms (Windows 8 and later), which MinGW's mapi.h lacks.
struct MapiFileDescW {
    ULONG ulReserved, flFlags, nPosition;
    PWSTR lpszPathName, lpszFileName;
    PVOID lpFileType;
};

struct MapiRecipDescW {
    ULONG ulReserved, ulRecipClass;
    PWSTR lpszName, lpszAddress;
    ULONG ulEIDSize;
    PVOID lpEntryID;
};

struct MapiMessageW {
    ULONG ulReserved;
    PWSTR lpszSubject, lpszNoteText, lpszMessageType, lpszDateReceived, lpszConversationID;
    FLAGS flFlags;
    MapiRecipDescW* lpOriginator;
    ULONG nRecipCount;
    MapiRecipDescW* lpRecips;
    ULONG nFileCount;
    MapiFileDescW* lpFiles;
};

using qm::stand_ins::text;

HMODULE self = nullptr;

}  // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}

__declspec(dllexport) ULONG WINAPI MAPISendMailW(LHANDLE, ULONG_PTR, MapiMessageW* message, FLAGS flags, ULONG) {
    wchar_t answer[16] = {};
    if (!GetEnvironmentVariableW(L"QM_STAND_IN_MAIL_ANSWER", answer, 16)) return MAPI_E_NOT_SUPPORTED;
    if (message == nullptr) return MAPI_E_FAILURE;
    std::vector<std::wstring> items;
    const wchar_t* classes[] = {L"from ", L"to ", L"cc ", L"bcc "};
    for (ULONG i = 0; i < message->nRecipCount; ++i) {
        const MapiRecipDescW& recipient = message->lpRecips[i];
        items.push_back(classes[recipient.ulRecipClass & 3] + text(recipient.lpszName) + L" <" +
                        text(recipient.lpszAddress) + L">");
    }
    if (message->lpszSubject) items.push_back(L"subject " + text(message->lpszSubject));
    if (message->lpszNoteText) items.push_back(L"text " + text(message->lpszNoteText));
    for (ULONG i = 0; i < message->nFileCount; ++i)
        items.push_back(L"attach " + text(message->lpFiles[i].lpszPathName));
    if (flags & MAPI_DIALOG) items.push_back(L"dialog");
    return qm::stand_ins::note(self, L"mail", items) ? wcstoul(answer, nullptr, 10) : MAPI_E_FAILURE;
}

}  // extern "C"
