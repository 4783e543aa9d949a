/*
 * Walks the file's access list and answers true only if each entry that allows reading or writing
 * names the owner or the system account. A list or entry that cannot be read gives false.
 */
#include <windows.h>
// Those that need its types:
#include <aclapi.h>
#include <sddl.h>

#include <QDir>

#include "support/file_owner.h"

namespace qm {

bool onlyItsOwnerMayUse(const QString& path) {
    PSID owner = nullptr;
    PACL access = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    // owner and access point into descriptor, so they may not be used once it is freed.
    if (GetNamedSecurityInfoW(file.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &access, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    PSID system = nullptr;
    // S-1-5-18 is the LocalSystem account. If the conversion fails, system stays null and only the
    // owner passes.
    ConvertStringSidToSidW(L"S-1-5-18", &system);
    constexpr DWORD readOrWrite =
        FILE_READ_DATA | FILE_WRITE_DATA | FILE_APPEND_DATA | GENERIC_READ | GENERIC_WRITE | GENERIC_ALL;
    bool ownersAlone = access != nullptr;  // no list at all lets everyone in
    for (DWORD i = 0; ownersAlone && i < access->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(access, i, &entry)) {
            ownersAlone = false;
            break;
        }
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE || !(allowed->Mask & readOrWrite)) continue;
        // The SID begins in place at SidStart, so its address serves as the PSID.
        const PSID whom = const_cast<DWORD*>(&allowed->SidStart);
        ownersAlone = EqualSid(whom, owner) || (system && EqualSid(whom, system));
    }
    LocalFree(system);
    LocalFree(descriptor);
    return ownersAlone;
}

}  // namespace qm
