#include "platform/xbase/file_system.h"

#include <windows.h>

#include <QDir>
#include <QScopeGuard>
#include <QThread>
#include <QUuid>

#include <algorithm>
#include <vector>

#include "platform/values/error.h"
#include "platform/xbase/held_locks.h"

namespace qm::xbase {
namespace {

/// Windows' locks are mandatory: a byte that another handle has locked cannot be read. Every lock lies where no reader
/// looks, but a file of a size that reaches a lock's byte meets it; then the read waits for the lock as long as the
/// engine waits for any.
constexpr int lockedReadPatienceMs = 15'000;
constexpr int lockedReadPauseMs = 20;

/// `flock` has no counterpart that a handle can change while open, so the declaration of use is a lock far past
/// anything a file holds or other programs lock.
constexpr ByteRange declarationLock{qint64{1} << 62, 1};

/// Held on a file while it steps aside for its successor (see NativeFileSystem::rename): the file aside with this lock
/// free was left by a process that ended in between.
constexpr ByteRange steppingAsideLock{(qint64{1} << 62) + 1, 1};

/// How long an open waits for another process to put a successor in place of the file, as long as the engine waits for
/// any lock.
constexpr int replacementPatienceMs = 15'000;

Text reasonOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return {u"找不到檔案", u"the file does not exist"};
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return {u"磁碟空間不足", u"the disk is full"};
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: return {u"沒有存取權限或檔案是唯讀的", u"access is denied, or the file is read-only"};
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return {u"檔案正由其他程式使用中", u"another program is using the file"};
        default: return Text(u"無法存取檔案 (%1)", u"the file cannot be used (%1)").arg(qt_error_string(int(error)));
    }
}

[[noreturn]] void fail(const QString& path, DWORD error = GetLastError()) {
    throw FileError(path, reasonOf(error));
}

std::wstring nativeName(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

/// Windows moves a folder as readily as a file: a folder where a file is to go is refused before it is moved aside,
/// as Linux refuses to unlink it or to rename a file over it.
void refuseFolder(const QString& path, const std::wstring& name) {
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw FileError(path, {u"無法建立檔案: 已有同名的資料夾", u"the file cannot be made: a folder has its name"});
}

OVERLAPPED at(qint64 offset) {
    OVERLAPPED position{};
    position.Offset = DWORD(quint64(offset) & 0xFFFFFFFF);
    position.OffsetHigh = DWORD(quint64(offset) >> 32);
    return position;
}

BY_HANDLE_FILE_INFORMATION identityOf(HANDLE handle, const QString& path) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(handle, &information)) fail(path);
    return information;
}

/// Locks of Windows, which the locks of the file are made of.
class WindowsLocks final : public SystemLocks {
public:
    WindowsLocks(HANDLE handle, const QString& path) : handle_(handle), path_(path) {}

    bool tryLock(ByteRange range, Sharing sharing) override {
        OVERLAPPED position = at(range.first);
        const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (sharing == Sharing::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
        if (LockFileEx(handle_, flags, 0, lowOf(range.length), highOf(range.length), &position)) return true;
        if (const DWORD error = GetLastError(); error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING)
            fail(path_, error);
        return false;
    }

    void unlock(ByteRange range) noexcept override {
        OVERLAPPED position = at(range.first);
        UnlockFileEx(handle_, 0, lowOf(range.length), highOf(range.length), &position);
    }

private:
    static DWORD lowOf(qint64 length) { return DWORD(quint64(length) & 0xFFFFFFFF); }
    static DWORD highOf(qint64 length) { return DWORD(quint64(length) >> 32); }

    HANDLE handle_;
    QString path_;
};

// Others may read, write, rename and remove a file meanwhile, as on any other system; the locks keep order.
constexpr DWORD everyone = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

/// Where a file waits while its successor takes its name.
QString asideOf(const QString& path) {
    return path + u".replaced"_s;
}

bool tryLockByte(HANDLE handle, ByteRange range) {
    OVERLAPPED position = at(range.first);
    return LockFileEx(handle, LOCKFILE_FAIL_IMMEDIATELY | LOCKFILE_EXCLUSIVE_LOCK, 0, DWORD(range.length), 0,
                      &position);
}

void unlockByte(HANDLE handle, ByteRange range) {
    OVERLAPPED position = at(range.first);
    UnlockFileEx(handle, 0, DWORD(range.length), 0, &position);
}

/// When `path` is missing because its file stepped aside for a successor, waits until the successor is in place, or,
/// when the process that replaced it ended in between, gives the file its name back: the journal of the save that
/// replaced it puts the successor in place again. False when nothing stands aside.
bool waitForReplacement(const QString& path) {
    const std::wstring name = nativeName(path);
    const std::wstring aside = nativeName(asideOf(path));
    for (int waitedMs = 0;; waitedMs += lockedReadPauseMs) {
        if (GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        const HANDLE waiting =
            CreateFileW(aside.c_str(), GENERIC_READ, everyone, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (waiting == INVALID_HANDLE_VALUE) return false;
        const bool abandoned = tryLockByte(waiting, steppingAsideLock);
        if (abandoned) unlockByte(waiting, steppingAsideLock);
        CloseHandle(waiting);
        // Should another process give it back first, this move finds nothing, and the next round finds the name.
        if (abandoned) MoveFileExW(aside.c_str(), name.c_str(), MOVEFILE_WRITE_THROUGH);
        if (!abandoned && waitedMs >= replacementPatienceMs) return false;
        if (!abandoned) QThread::msleep(lockedReadPauseMs);
    }
}

HANDLE openHandle(const QString& path, DWORD disposition) {
    const std::wstring name = nativeName(path);
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, everyone, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && disposition == OPEN_EXISTING && GetLastError() == ERROR_FILE_NOT_FOUND &&
        waitForReplacement(path))
        handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, everyone, nullptr, disposition,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && disposition == OPEN_EXISTING && GetLastError() == ERROR_ACCESS_DENIED)
        handle =
            CreateFileW(name.c_str(), GENERIC_READ, everyone, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) fail(path);
    return handle;
}

class NativeFile final : public File {
public:
    NativeFile(QString path, DWORD disposition)
        : path_(std::move(path)), handle_(openHandle(path_, disposition)), systemLocks_(handle_, path_) {}
    ~NativeFile() override { CloseHandle(handle_); }
    Q_DISABLE_COPY_MOVE(NativeFile)

    const QString& path() const override { return path_; }

    qint64 size() const override {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle_, &size)) fail(path_);
        return size.QuadPart;
    }

    qint64 read(qint64 offset, std::span<char> into) const override {
        qint64 done = 0;
        int waitedMs = 0;
        while (done < std::ssize(into)) {
            OVERLAPPED position = at(offset + done);
            DWORD count = 0;
            const auto wanted = DWORD(std::min<qint64>(std::ssize(into) - done, 1 << 30));
            if (!ReadFile(handle_, into.data() + done, wanted, &count, &position)) {
                const DWORD error = GetLastError();
                if (error == ERROR_HANDLE_EOF) break;
                if (error != ERROR_LOCK_VIOLATION || waitedMs >= lockedReadPatienceMs) fail(path_, error);
                QThread::msleep(lockedReadPauseMs);
                waitedMs += lockedReadPauseMs;
                continue;
            }
            if (count == 0) break;
            done += count;
        }
        return done;
    }

    void write(qint64 offset, QByteArrayView bytes) override {
        for (qint64 done = 0; done < bytes.size();) {
            OVERLAPPED position = at(offset + done);
            DWORD count = 0;
            const auto wanted = DWORD(std::min<qint64>(bytes.size() - done, 1 << 30));
            if (!WriteFile(handle_, bytes.data() + done, wanted, &count, &position)) fail(path_);
            done += count;
        }
    }

    void truncate(qint64 size) override {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = size;
        if (!SetFileInformationByHandle(handle_, FileEndOfFileInfo, &end, sizeof end)) fail(path_);
    }

    void sync() override {
        if (!FlushFileBuffers(handle_)) fail(path_);
    }

    bool tryShare(Sharing sharing) override {
        if (declared_ == sharing) return true;
        if (declared_) systemLocks_.unlock(declarationLock);
        const auto before = std::exchange(declared_, std::nullopt);
        if (systemLocks_.tryLock(declarationLock, sharing)) {
            declared_ = sharing;
            return true;
        }
        // A refused change drops the declaration that was there, and keeps a shared one where it can.
        if (before && systemLocks_.tryLock(declarationLock, Sharing::shared)) declared_ = Sharing::shared;
        return false;
    }

    bool tryLock(ByteRange range, Sharing sharing) override { return locks_.tryLock(systemLocks_, range, sharing); }
    void unlock(ByteRange range) noexcept override { locks_.unlock(systemLocks_, range); }

    bool isLockedByAnother(ByteRange range) const override { return locks_.isLockedByAnother(systemLocks_, range); }

    bool isReplaced() const override {
        const std::wstring name = nativeName(path_);
        const HANDLE named = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (named == INVALID_HANDLE_VALUE) return true;
        BY_HANDLE_FILE_INFORMATION now{};
        const bool known = GetFileInformationByHandle(named, &now);
        CloseHandle(named);
        const BY_HANDLE_FILE_INFORMATION opened = identityOf(handle_, path_);
        return !known || now.dwVolumeSerialNumber != opened.dwVolumeSerialNumber ||
               now.nFileIndexHigh != opened.nFileIndexHigh || now.nFileIndexLow != opened.nFileIndexLow;
    }

    bool isCoherent() const override {
        // A share's client may keep what it read before; a lock brings what other machines wrote.
        const QString native = QDir::toNativeSeparators(QDir(path_).absolutePath());
        if (native.startsWith(u"\\\\"_s)) return false;
        const std::wstring root = native.left(3).toStdWString();
        return GetDriveTypeW(root.c_str()) != DRIVE_REMOTE;
    }

private:
    QString path_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    mutable WindowsLocks systemLocks_;  // a question is asked by taking a lock and giving it back
    HeldLocks locks_;
    std::optional<Sharing> declared_;
};

class NativeFileSystem final : public FileSystem {
public:
    std::unique_ptr<File> open(const QString& path) override {
        return std::make_unique<NativeFile>(path, OPEN_EXISTING);
    }

    std::unique_ptr<File> create(const QString& path) override {
        return std::make_unique<NativeFile>(path, CREATE_ALWAYS);
    }

    void rename(const QString& from, const QString& to) override {
        const std::wstring source = nativeName(from);
        const std::wstring target = nativeName(to);
        refuseFolder(to, target);
        if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
                fail(to);
            return;
        }
        // ReplaceFileW gives the successor the old file's permissions, so that other accounts that could write the
        // old file can write the new one. Windows replaces no file that is open, not even by the engine itself.
        if (ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return;
        replaceOpenFile(from, to);
    }

    /// An open file may be renamed, when every handle lets it be: so the old file steps aside under a lock, and the
    /// successor takes its name. Whoever opens the file in between waits (waitForReplacement), and should this
    /// process end in between, the next open gives the old file its name back, and the save's journal does the
    /// replacement again. Either way, the name leads to the old file or to the whole new one.
    void replaceOpenFile(const QString& from, const QString& to) {
        const std::wstring source = nativeName(from);
        const std::wstring target = nativeName(to);
        const std::wstring aside = nativeName(asideOf(to));
        // What an earlier replacement left: the old file, which nobody opens by this name.
        DeleteFileW(aside.c_str());
        const HANDLE old =
            CreateFileW(target.c_str(), GENERIC_READ, everyone, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (old == INVALID_HANDLE_VALUE) fail(to);
        const auto close = qScopeGuard([&] { CloseHandle(old); });
        if (!tryLockByte(old, steppingAsideLock)) fail(to, ERROR_SHARING_VIOLATION);
        if (!MoveFileExW(target.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            unlockByte(old, steppingAsideLock);
            fail(to, error);
        }
        if (!MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            MoveFileExW(aside.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
            unlockByte(old, steppingAsideLock);
            fail(to, error);
        }
        unlockByte(old, steppingAsideLock);
        // Gone once the last handle that still reads it closes.
        DeleteFileW(aside.c_str());
    }

    void remove(const QString& path) override {
        // A file that another handle holds open lingers under its name until that handle closes, and would keep a
        // new file from being made there: so it leaves its name first.
        const std::wstring name = nativeName(path);
        refuseFolder(path, name);
        const std::wstring leaving = nativeName(path + u".%1.gone"_s.arg(QUuid::createUuid().toString(QUuid::Id128)));
        if (!MoveFileExW(name.c_str(), leaving.c_str(), 0)) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
            if (!DeleteFileW(name.c_str())) fail(path);
            return;
        }
        DeleteFileW(leaving.c_str());
    }

    /// NTFS keeps the names in its journal, and renames are written through.
    void syncFolder(const QString&) override {}
};

}  // namespace

std::shared_ptr<FileSystem> nativeFileSystem() {
    return std::make_shared<NativeFileSystem>();
}

}  // namespace qm::xbase
