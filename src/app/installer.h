#pragma once

#include "core/context.h"

namespace qm {

/// What the steps of the set-up work with. Paths are written ones, such as `prg\name.js`.
/// A step adds only what is missing: it never replaces or changes what a shop already has.
class Installer {
public:
    Installer(Context& context, bool withSamples) : context_(context), withSamples_(withSamples) {}

    /// Wired, and after the first step holding the installation's settings and search path.
    Context& context() { return context_; }
    bool withSamples() const { return withSamples_; }

    bool lacks(const QString& path) const { return !context_.paths().exists(path); }

    void addFolder(const QString& path);

    /// Unless the file is there, writes what `content` gives, making the folders on its way.
    void addFile(const QString& path, const std::function<QByteArray()>& content);

    /// Adds the files of the repository's installation/`folder` to the folder of the same name.
    void addBuiltInFolder(const QString& folder);

    /// Tells the user of something that a step added in a way of its own.
    void noteAdded(const QString& what) { added_ << what; }
    const QStringList& added() const { return added_; }

private:
    Context& context_;
    bool withSamples_;
    QStringList added_;
};

/// Where the repository's installation/`name` can be read.
QString builtInPath(const QString& name);

}  // namespace qm
