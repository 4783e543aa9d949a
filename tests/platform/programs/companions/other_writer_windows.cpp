// Another xBase program, a Windows one, which writes a table beside ours as such programs do:
//   other_writer TABLE add FIELD TIMES RECNO...   adds 1 to a numeric field of the records in turn, TIMES times in
//                                                 all, and prints how many it added
//   other_writer TABLE delete RECNO               marks the record deleted
// Each change is made under the customary lock of its record (the byte at 0x7FFFFFFE less its number), taken with
// LockFileEx and waited for, after reading the record again. It knows nothing of our engine: only the table's header
// and its field descriptors, and Windows' own calls.

#include <windows.h>
// Which needs its types:
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

namespace {

HANDLE table = INVALID_HANDLE_VALUE;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "other_writer: %s failed (error %lu)\n", what, GetLastError());
    std::exit(1);
}

OVERLAPPED at(unsigned long long offset) {
    OVERLAPPED position{};
    position.Offset = DWORD(offset & 0xFFFFFFFF);
    position.OffsetHigh = DWORD(offset >> 32);
    return position;
}

std::string readAt(unsigned long long offset, DWORD length) {
    std::string bytes(length, '\0');
    OVERLAPPED position = at(offset);
    DWORD count = 0;
    if (!ReadFile(table, bytes.data(), length, &count, &position) || count != length) fail("ReadFile");
    return bytes;
}

void writeAt(unsigned long long offset, const std::string& bytes) {
    OVERLAPPED position = at(offset);
    DWORD count = 0;
    if (!WriteFile(table, bytes.data(), DWORD(bytes.size()), &count, &position) || count != bytes.size())
        fail("WriteFile");
}

unsigned littleEndian(const std::string& bytes, size_t at) {
    return unsigned(static_cast<unsigned char>(bytes[at])) | unsigned(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

struct Place {
    unsigned offset;  ///< in the record, after its deletion mark
    unsigned width;
};

/// Where the field lies in each record.
Place fieldNamed(const std::string& wanted) {
    unsigned offset = 1;
    for (unsigned long long descriptor = 32;; descriptor += 32) {
        const std::string bytes = readAt(descriptor, 32);
        if (bytes[0] == '\x0D') {
            std::fprintf(stderr, "other_writer: the table has no field %s\n", wanted.c_str());
            std::exit(1);
        }
        const std::string name = bytes.substr(0, bytes.find('\0') < 11 ? bytes.find('\0') : 11);
        const auto width = static_cast<unsigned char>(bytes[16]);
        if (name == wanted) return {offset, width};
        offset += width;
    }
}

/// Waits for the record's lock, changes the record at its offset in the file and lets the lock go.
template <typename Change>
void changeLocked(unsigned recno, unsigned long long headerLength, unsigned long long recordLength, Change change) {
    OVERLAPPED lock = at(0x7FFFFFFEULL - recno);
    if (!LockFileEx(table, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lock)) fail("LockFileEx");
    change(headerLength + (recno - 1) * recordLength);
    lock = at(0x7FFFFFFEULL - recno);
    if (!UnlockFileEx(table, 0, 1, 0, &lock)) fail("UnlockFileEx");
}

std::string narrow(const wchar_t* text) {
    std::string plain;
    for (; *text; ++text) plain += char(std::towupper(*text));
    return plain;
}

}  // namespace

int main() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count < 4) return 2;
    const std::wstring verb = arguments[2];
    table = CreateFileW(arguments[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (table == INVALID_HANDLE_VALUE) fail("CreateFileW");
    const std::string header = readAt(0, 32);
    const unsigned headerLength = littleEndian(header, 8);
    const unsigned recordLength = littleEndian(header, 10);

    if (verb == L"add" && count >= 6) {
        const Place field = fieldNamed(narrow(arguments[3]));
        const long times = std::wcstol(arguments[4], nullptr, 10);
        std::vector<unsigned> recnos;
        for (int i = 5; i < count; ++i) recnos.push_back(unsigned(std::wcstoul(arguments[i], nullptr, 10)));
        for (long i = 0; i < times; ++i)
            changeLocked(recnos[size_t(i) % recnos.size()], headerLength, recordLength, [&](unsigned long long record) {
                const long value = std::strtol(readAt(record + field.offset, field.width).c_str(), nullptr, 10);
                std::string written = std::to_string(value + 1);
                if (written.size() > field.width) fail("the sum's width");
                written.insert(0, field.width - written.size(), ' ');
                writeAt(record + field.offset, written);
            });
        std::printf("%ld\n", times);
    } else if (verb == L"delete") {
        changeLocked(unsigned(std::wcstoul(arguments[3], nullptr, 10)), headerLength, recordLength,
                     [](unsigned long long record) { writeAt(record, "*"); });
    } else {
        return 2;
    }
    CloseHandle(table);
    LocalFree(arguments);
}
