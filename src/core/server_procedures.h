#pragma once

// The library's direct contacts with the database server. None changes the selected work area.

#include "core/context.h"
#include "platform/server/connection.h"

namespace qm {

/// The connection that `_xConnectionid` names. Throws ServerError when there is none.
Connection& serverOf(Context& context);

/// Tells whether `work` got through without a ServerError, for callers that have their own words for a refusal.
/// The server's reason goes to the diagnostic output.
bool attemptOnServer(const std::function<void()>& work);

inline const Text noConnectionMessage{u"W通道無法建立,請重新進入",
                                      u"WConnection can not be established, please re-enter the"};

/// Runs the statement, and opens its answer under `cursorName` when that is given. A refusal is shown and gives false.
bool sqlrun(Context& context, const QString& statement, const Values& parameters = {}, const QString& cursorName = {});

/// Connects as `_xNowuser` and gives the handle, or -1 when that is refused. It shows nothing.
int getcnt(Context& context, const QString& server, const QString& database);

enum class TransactionMode { automatic = 1, manual };

// These try as often as the settings say. They give 1, or -1 after telling the user.
int sqlsettrans(Context& context, int handle, TransactionMode mode);
int sqlsetcomi(Context& context, int handle);

/// Stores one mark string, named by its column ("sysmark", "sysmark2" ...), in the program's row of the server table
/// `sysinit`. Gives 1; -1, -2 or -3 when the query, the update or the insert failed; -4 for another name.
int savesqlmark(Context& context, const QString& program, const QString& column);

/// Loads all the mark strings from there. Gives 1; -1 when the query failed; -2 when the program has no row.
int getsqlmark(Context& context, const QString& program);

/// The database servers that this workstation can see, sorted, each once.
QStringList visibleServers(Context& context);

/// The names that drivers offered as that list, "(local)" standing for `computer`.
QStringList tidyServerNames(const QStringList& offered, const QString& computer);

/// Leaves `visibleServers` in the caller's array of that name; one empty text when there is none. Always true.
bool GetSQLServersList(Context& context, const QString& arrayName);

void addServerProcedures(Context& context);

}  // namespace qm
