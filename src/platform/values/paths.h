#pragma once

#include <QStringList>

#include <optional>

namespace qm {

/// Turns paths as settings, programs and users write them into real ones.
///
/// '\' and '/' both separate, letter case does not matter, and a relative path starts in the current folder, which is
/// the program folder unless a command runs in another.
/// Where the system has no drive letters, `c:\temp` is its temporary folder, `\qmtools` (like every path that begins
/// with '\') lies in the program folder, and any other path on drive X lies in the folder `drive_x` there.
class Paths {
public:
    explicit Paths(const QString& programFolder);

    const QString& programFolder() const { return programFolder_; }
    const QString& currentFolder() const { return currentFolder_; }

    /// The real path. The parts that exist take the letter case they have on disk; the rest stay as written.
    QString resolve(const QString& written) const { return resolveFrom(currentFolder_, written); }

    /// The same for a file of the installation itself, such as the settings file, whichever folder is current.
    QString inProgramFolder(const QString& written) const { return resolveFrom(programFolder_, written); }

    bool exists(const QString& written) const;

    /// The real path of an existing file, looked for in the current folder and then along the search path.
    std::optional<QString> find(const QString& written) const;

    const QStringList& searchPath() const { return searchPath_; }
    void setSearchPath(QStringList folders) { searchPath_ = std::move(folders); }

private:
    QString absolute(const QString& written, const QString& start) const;
    QString resolveFrom(const QString& start, const QString& written) const;

    friend class InFolder;

    QString programFolder_;
    QString currentFolder_;
    QStringList searchPath_;
};

/// Makes a folder the current one while it lives, and the one before current again after it.
class InFolder {
public:
    InFolder(Paths& paths, const QString& folder);
    ~InFolder() { paths_.currentFolder_ = before_; }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    Paths& paths_;
    QString before_;
};

/// The real path of `name` in the real `folder`, in the letter case it has on disk when it exists.
QString pathIn(const QString& folder, const QString& name);

/// Whether the real path is the real folder or lies somewhere inside it, once "." and ".." are taken as they go. A
/// path that a setting or a program writes is checked so before it is used where it must stay in one folder.
bool liesWithin(const QString& path, const QString& folder);

/// A path as written (`prg\Scr_goods.js`) in the form that the user reads in a message: with the system's own
/// separator, and otherwise unchanged, so neither resolved nor made absolute.
QString forDisplay(const QString& written);

/// `path` with ".`extension`" added when its file name has no extension.
QString withDefaultExtension(const QString& path, QStringView extension);

}  // namespace qm
