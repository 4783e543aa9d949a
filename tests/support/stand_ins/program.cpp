// A stand-in for a program that Windows starts for us: a calculator, a touch keyboard, the program that opens a kind
// of file. It notes its arguments under the name that it runs as (a copy named calc.exe is "calc"), or, started as
// itself, under the name that its first argument gives ("--as=spreadsheet"), and ends at once.

#include <windows.h>
// Those that need its types:
#include <shellapi.h>

#include "note.h"

int main() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return 2;
    std::wstring program(MAX_PATH, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), DWORD(program.size())));
    std::wstring name = program.substr(qm::stand_ins::folderOf(program).size());
    name = name.substr(0, name.find_last_of(L'.'));
    int first = 1;
    if (const std::wstring role = count > 1 ? arguments[1] : L""; role.starts_with(L"--as=")) {
        name = role.substr(5);
        first = 2;
    }
    std::vector<std::wstring> items(arguments + first, arguments + count);
    LocalFree(arguments);
    return qm::stand_ins::note(nullptr, name, items) ? 0 : 1;
}
