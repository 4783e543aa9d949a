#pragma once

// Temporary names, opening and locking, as C++ code calls them. None changes the selected work area.
// The forms for programs, over `cTablename` and the selected work area, are in core_procedures.cpp.

#include "core/context.h"

namespace qm {

/// The user gave up waiting for a table that someone else holds.
class GaveUpWaiting : public Error {
public:
    using Error::Error;
};

/// A new name of ten characters that no other run or workstation makes, also left in `_xAlias`.
/// Kind "F" gives it as a path in the temporary folder.
QString tempfile(Context& context, const QString& kind = u"C"_s);

/// Whether `tempfile` may not give the name: this run made it, a file of that name lies in the temporary folder
/// (another workstation's table, which may share the folder), or a cursor of that alias is open.
bool isTemporaryNameTaken(Context& context, const QString& name);

/// Closes the cursor of that alias and deletes every file of that name, whatever its extension.
void erasetemp(Context& context, const QString& name);

/// Opens the table, waiting a moment with the window painted; null when someone else still refuses it.
Cursor* tryOpen(Context& context, Workspace& workspace, const QString& table, Sharing sharing);

/// Opens the table shared. While another workstation has it to itself, the user is asked whether to try again.
/// Throws FileError when it is missing, and GaveUpWaiting.
Cursor& openfile(Context& context, const QString& table);

/// Opens the table exclusively. While it is open in this workspace, or anywhere else, the user is told so.
/// Throws as `openfile` does.
Cursor& openonly(Context& context, const QString& table);

// These return only with the lock granted. They wait a moment, tell the user, and try again.
void lockfdb(Context& context, Cursor& table);
void lockrdb(Context& context, Cursor& table);

/// Appends a blank record and locks it.
void appenddb(Context& context, Cursor& table);
inline void unlockdb(Cursor& table) {
    table.unlock();
}

/// Makes a free table of fields such as "rmemo C(30)", in place of any at that path, and opens it exclusively.
Cursor& createdbf(Context& context, const QString& path, const QStringList& fieldDefinitions);

}  // namespace qm
