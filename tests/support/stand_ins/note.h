#pragma once

// What a stand-in saw, noted for the test that started it: each item in UTF-8 and ended by a NUL, in NAME.arguments
// in the folder that QM_STAND_INS names (the stand-in's own folder when it names none). The note is written under
// another name first and then renamed, so that a test never reads half of it.

#include <windows.h>

#include <string>
#include <vector>

namespace qm::stand_ins {

inline std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

/// A text that a caller may leave out: empty then.
inline std::wstring text(const wchar_t* value) {
    return value ? value : L"";
}

inline std::wstring folderOf(const std::wstring& path) {
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

/// `module` is the stand-in's own file, whose folder takes the note when QM_STAND_INS names none.
inline bool note(HMODULE module, const std::wstring& name, const std::vector<std::wstring>& items) {
    std::wstring folder(MAX_PATH, L'\0');
    if (const DWORD size = GetEnvironmentVariableW(L"QM_STAND_INS", folder.data(), DWORD(folder.size()));
        size > 0 && size < folder.size()) {
        folder.resize(size);
        folder += L'\\';
    } else {
        folder.resize(GetModuleFileNameW(module, folder.data(), DWORD(folder.size())));
        folder = folderOf(folder);
    }
    const std::wstring part = folder + name + L".part";
    const HANDLE file =
        CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = true;
    for (const std::wstring& item : items) {
        const std::string bytes = utf8(item) + '\0';
        DWORD done = 0;
        written = written && WriteFile(file, bytes.data(), DWORD(bytes.size()), &done, nullptr) && done == bytes.size();
    }
    CloseHandle(file);
    return written && MoveFileExW(part.c_str(), (folder + name + L".arguments").c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace qm::stand_ins
