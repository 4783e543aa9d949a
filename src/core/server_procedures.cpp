/*
 * Runs statements, transaction steps and the loading and storing of mark strings on the context's
 * connections, and turns the server's refusals into return values. The work goes through
 * `attemptOnServer`, which swallows a ServerError, so that each caller can choose between a
 * message, another try and a code. `savesqlmark` and `getsqlmark` both start from the program's
 * row as `storedMarks` reads it. `addServerProcedures` registers the functions under the names
 * that programs call.
 */
#include "core/server_procedures.h"

#include <QtDebug>

#include "core/globals.h"
#include "core/mark_store.h"
#include "core/marks.h"
#include "core/msgbox.h"
#include "platform/desktop/machine.h"
#include "platform/server/connections.h"
#include "platform/server/drivers.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

constexpr int succeeded = 1;
constexpr int failed = -1;
constexpr int usualTransactionTries = 20;

// Makes the first attempt at once, and shows the status only before a repeat; `next` is the number
// of the try about to be made. With 3 tries, failures show 2 and then 3, and the third failure
// makes `next` 4, which gives up. A setting of 0 means 20 tries.
int withRetries(Context& context, const Text& status, const Text& givingUp, const std::function<void()>& attempt) {
    const int setTries = context.markNumber(marks::transactionTries);
    const int tries = setTries == 0 ? usualTransactionTries : setTries;
    for (int next = 2; !attemptOnServer(attempt); ++next) {
        if (next > tries) {
            msgbox(context, givingUp);
            return failed;
        }
        context.messages().showStatus(context.tr(status) + QString::number(next).rightJustified(5));
    }
    return succeeded;
}

/// The column of `sysinit` that holds the string: its global's name without the "_x".
QString columnOf(MarkString string) {
    return nameOf(string).mid(2).toLower();
}

// A column name cannot be a `?` parameter. `savesqlmark` therefore builds its statement from the
// string matched here, not from the caller's text.
std::optional<MarkString> markStringIn(const QString& column) {
    for (const auto& strings : {numberedMarkStrings, letteredMarkStrings})
        for (const MarkString string : strings)
            if (sameName(columnOf(string), trim(column))) return string;
    return std::nullopt;
}

/// Nothing when the query fails.
std::optional<Rows> storedMarks(Context& context, const QString& program) {
    // Stays unset when the query throws, which differs from an empty list: that means the program
    // has no row.
    std::optional<Rows> rows;
    attemptOnServer([&] { rows = serverOf(context).rows(u"select * from sysinit where prgname = ?"_s, {program}); });
    return rows;
}

// Programs give the cursor's name before the parameters, the reverse of `sqlrun`, and may leave
// out either.
bool sqlrunForPrograms(Context& context, const QString& statement, const std::optional<QString>& cursorName,
                       const std::optional<Values>& parameters) {
    return sqlrun(context, statement, parameters.value_or(Values()), cursorName.value_or(QString()));
}

}  // namespace

Connection& serverOf(Context& context) {
    return context.connections()[context.get(_xConnectionid)];
}

// Other exceptions pass through to the caller. A variable that `work` was to assign keeps its
// earlier value on a refusal, and callers rely on this.
bool attemptOnServer(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const ServerError& error) {
        qWarning("%s", error.what());
        return false;
    }
}

bool sqlrun(Context& context, const QString& statement, const Values& parameters, const QString& cursorName) {
    ServerAnswer answer;
    if (!attemptOnServer([&] { answer = serverOf(context).run(statement, parameters); })) {
        msgbox(context, noConnectionMessage);
        return false;
    }
    // The fields decide, not the rows: a query that finds nothing still opens an empty cursor,
    // while a statement without a result set opens none.
    if (!isBlank(cursorName) && !answer.fields.empty())
        context.workspace().adopt(trim(cursorName), memoryCursor(answer.fields, answer.rows));
    return true;
}

int getcnt(Context& context, const QString& server, const QString& database) {
    const ServerLogin login{server, trim(context.get(_xNowuser)), trim(context.get(_xnowpwd)), database};
    // Still -1 after a refusal, since the assignment is then never reached.
    int handle = failed;
    attemptOnServer([&] { handle = context.connections().open(connectionText(login)); });
    return handle;
}

int sqlsettrans(Context& context, int handle, TransactionMode mode) {
    return withRetries(context,
                       {u"通道品質不良,請檢查通道<trans error>.....#",
                        u"Connection quality is poor, check the connection<trans error>.....#"},
                       {u"W通道連結不成功(Set Trans. Error),請重存",
                        u"WConnection is not successful(Set Trans. Error),please re-save"},
                       [&] { context.connections()[handle].setManualTransactions(mode == TransactionMode::manual); });
}

int sqlsetcomi(Context& context, int handle) {
    return withRetries(context,
                       {u"通道品質不良,請檢查通道<commimt error>...#",
                        u"Connection quality is poor, check the connection<commimt error>...#"},
                       {u"W存檔通道連結不成功(Set Commit. Error),請重存",
                        u"WSave connection is not successful(Set Commit. Error),請重存"},
                       [&] { context.connections()[handle].commit(); });
}

int savesqlmark(Context& context, const QString& program, const QString& column) {
    enum { updateFailed = -2, insertFailed = -3, noSuchColumn = -4 };
    const auto string = markStringIn(column);
    if (!string) return noSuchColumn;
    const auto stored = storedMarks(context, program);
    if (!stored) return failed;

    // Both statements below take the mark string first and the program second, so one list serves
    // either.
    const Values values{big5::padRight(context.get(Variable<QString>{nameOf(*string)}), markStringLength), program};
    const bool isNew = stored->empty();
    const QString statement =
        isNew ? u"insert into sysinit (%1, prgname) values (?, ?)"_s : u"update sysinit set %1 = ? where prgname = ?"_s;
    // `sqlrun` has already shown a message when this fails, whereas a failed query above gives -1
    // silently.
    if (sqlrun(context, statement.arg(columnOf(*string)), values)) return succeeded;
    return isNew ? insertFailed : updateFailed;
}

int getsqlmark(Context& context, const QString& program) {
    constexpr int noRow = -2;
    const auto stored = storedMarks(context, program);
    if (!stored) return failed;
    if (stored->empty()) return noRow;

    // Everything is read first, so that a table that lacks a column changes no setting.
    Row loaded;
    for (const MarkString string : numberedMarkStrings)
        loaded.set(nameOf(string), stored->front().text(columnOf(string)));
    for (const MarkString string : letteredMarkStrings) {
        // A lettered string is taken from the table only when a text variable of its name exists
        // already; otherwise it is set to all zeros and its column is not read.
        const Value* present = context.variables().find(nameOf(string));
        loaded.set(nameOf(string), present && present->isText() ? stored->front().text(columnOf(string))
                                                                : QString(markStringLength, u'0'));
    }
    for (const auto& [name, value] : loaded) context.variables().set(name, value);
    return succeeded;
}

// "(local)" is replaced before the test for duplicates, so that "(local)" and "pc1" on computer
// "PC1" give the one name "PC1". Of names that differ only in case, the first is kept.
QStringList tidyServerNames(const QStringList& offered, const QString& computer) {
    QStringList servers;
    for (const QString& name : offered)
        if (const QString server = sameName(name, u"(local)") ? computer : name;
            !servers.contains(server, Qt::CaseInsensitive))
            servers << server;
    servers.sort();
    return servers;
}

QStringList visibleServers(Context& context) {
    // The letter C gives a status window that does not wait, so the search goes on behind it.
    msgbox(context, u"C 尋找可用的 SQL 伺服器 ... 請稍待");
    QStringList offered;
    // When a driver is refused, the names gathered before it are kept and the drivers after it are
    // not asked.
    attemptOnServer([&] {
        for (const QString& driver : {u"SQL Native Client"_s, u"SQL Server"_s}) offered << browseServers(driver);
    });
    context.messages().clearStatus();
    // The machine's own name is used only when the environment variable is not set.
    return tidyServerNames(offered, trim(qEnvironmentVariable("COMPUTERNAME", desktop::machineName())));
}

bool GetSQLServersList(Context& context, const QString& arrayName) {
    const QStringList servers = visibleServers(context);
    context.variables().set(trim(arrayName), toValue(servers.isEmpty() ? QStringList{QString()} : servers));
    return true;
}

void addServerProcedures(Context& context) {
    context.addProcedure(u"sqlrun", sqlrunForPrograms);
    context.addProcedure(u"getcnt", getcnt);
    context.addProcedure(u"sqlsettrans", sqlsettrans);
    context.addProcedure(u"sqlsetcomi", sqlsetcomi);
    context.addProcedure(u"savesqlmark", savesqlmark);
    context.addProcedure(u"getsqlmark", getsqlmark);
    context.addProcedure(u"GetSQLServersList", GetSQLServersList);
}

}  // namespace qm
