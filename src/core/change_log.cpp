#include "core/change_log.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "core/globals.h"
#include "core/marks.h"
#include "core/msgbox.h"
#include "core/server_procedures.h"
#include "core/table_access.h"
#include "platform/data/text_export.h"
#include "platform/desktop/machine.h"
#include "platform/values/big5.h"
#include "platform/values/files.h"
#include "platform/xbase/file_system.h"

// The log is always opened in a workspace of its own. So it never disturbs a screen's cursors, and a row stays written
// when the screen's transaction is rolled back.

namespace qm {
namespace {

constexpr int mostRowsKept = 10000;
const QString logName = u"sysqmlog"_s;

const Text noServerLog{u"WLOG通道無法建立", u"WLog connection can not be established"};
const Text badSuffix{u"異動記錄檔名稱不正確:%1", u"This is no valid name for the change log: %1"};
const Text archiving{u"C封存異動記錄檔中,請稍後.........", u"CArchiving the change log, please wait........."};
const Text askToPostpone{u"Y異動記錄檔使用中無法封存,下次封存(是)或要等待(否)",
                         u"YThe change log is in use and cannot be archived. Archive it next time (Yes) or wait (No)?"};

const std::map<QStringView, Text, NameOrder> actionWords{
    {u"NEWBTN", {u"新增", u"New"}},    {u"SEABTN", {u"查詢", u"Inquiry"}},     {u"EDITBTN", {u"修改", u"Modify"}},
    {u"DELBTN", {u"刪除", u"Delete"}}, {u"SAVEBTN", {u"存檔", u"Save"}},       {u"ABORTBTN", {u"放棄", u"Abort"}},
    {u"PRNBTN", {u"列印", u"Print"}},  {u"SHOWBTN", {u"調整", u"Adjustment"}},
};

Fields logFields() {
    return parseFields(
        u"datadate D, sysname C(20), tradeno C(20), starttime C(15), cmdname C(15), hostid C(20), osuser C(20), "
        u"dbuser C(20), okmark C(15), rem M, transnote C(20)");
}

QString logPath(const Context& context) {
    return context.paths().inProgramFolder(logName + u".dbf"_s);
}

/// Nobody typed these texts, so nobody could mend a character that Big5 lacks; it is written as its number.
QString storable(QString text) {
    while (const auto missing = big5::firstMissing(text))
        text.replace(*missing, u"U+"_s + QString::number(missing->toUcs4().first(), 16).toUpper());
    return text;
}

Row rowOf(const Context& context, const LogEntry& entry) {
    const auto word = actionWords.find(trim(entry.cmdname));
    const QDateTime now = context.now();
    const Row given{
        {u"datadate", now.date()},
        {u"sysname", entry.sysname},
        {u"tradeno", entry.tradeno},
        {u"starttime", now.time().toString(u"HH:mm:ss")},
        {u"cmdname", word == actionWords.end() ? entry.cmdname : context.tr(word->second)},
        {u"hostid", desktop::machineName()},
        {u"osuser", desktop::userName()},
        {u"dbuser", context.get(_xNowuser)},
        {u"okmark", entry.okmark},
        {u"rem", entry.remark},
        {u"transnote", compactDate(context.get(_xToday)) + u'/' + entry.transnote + trim(context.get(_xSysrunid))},
    };
    Row row;
    for (const Field& field : logFields()) {
        const Value value = given.get(field.name);
        row.add({field.name, field.fit(value.isText() ? storable(value.text()) : value)});
    }
    return row;
}

QString serverTable(const Context& context, const LogEntry& entry) {
    const Value* head = context.variables().find(_xLog_Head.name);
    const QString suffix = trim(isBlank(entry.suffix) && head && head->isText() ? head->text() : entry.suffix);
    QString table = suffix.isEmpty() ? logName : logName + u'_' + suffix;
    if (!isIdentifier(table)) throw ValueError(badSuffix.arg(table));
    return table;
}

void writeToServer(Context& context, const QString& table, Row row) {
    row.remove(u"rem");
    row.set(u"datadate", compactDate(row.date(u"datadate")));
    QStringList columns;
    Values values;
    for (const auto& [name, value] : row) {
        columns << name;
        values.push_back(value);
    }
    const QString places = QStringList(columns.size(), u"?"_s).join(u", ");
    if (!sqlrun(context, u"insert into %1 (%2) values (%3)"_s.arg(table, columns.join(u", "), places), values))
        msgbox(context, noServerLog);
}

void writeLocally(Context& context, Row row) {
    const QString path = logPath(context);
    if (!QFileInfo::exists(path)) return;
    Workspace workspace(context.environment());
    Cursor* log = tryOpen(context, workspace, path, Sharing::shared);
    if (!log) throw InUseError(path);
    if (!log->has(u"rem")) row.remove(u"rem");  // an older layout, until the next start
    log->append(row);
}

/// Builds the new table beside the old one, which is replaced only when all its rows are safe. The old one is still
/// open here, to keep other workstations out: so the engine puts the new files in its place, as it does for a pack,
/// since Windows lets nothing else replace a file that is open.
void carryIntoCurrentLayout(Context& context, Cursor& older) {
    const QString stem = tempfile(context);
    const auto removeStaging = qScopeGuard([&] { guarded(context, [&] { erasetemp(context, stem); }); });
    Workspace(context.environment()).create(stem, logFields()).appendFrom(older);
    const auto files = xbase::nativeFileSystem();
    for (const QString& extension : {u".fpt"_s, u".dbf"_s}) {
        // Copied beside its place first, since the staging may lie in another folder or on another drive.
        const QString staged = context.paths().resolve(stem + extension);
        const QString successor = context.paths().inProgramFolder(stem + extension);
        const auto removeSuccessor = qScopeGuard([&] { QFile::remove(successor); });
        if (QFileInfo(staged) != QFileInfo(successor)) copyFile(staged, successor);
        files->rename(successor, context.paths().inProgramFolder(logName + extension));
    }
}

QString freeArchivePath(const Context& context) {
    const QString stem = uR"(upd\qmlog%1_%2)"_s.arg(compactDate(context.get(_xToday)), context.now().toString(u"HH"));
    QString name = stem + u".csv"_s;
    const auto path = [&] { return context.paths().inProgramFolder(name); };
    for (int number = 2; QFileInfo::exists(path()); ++number) name = u"%1_%2.csv"_s.arg(stem).arg(number);
    return path();
}

/// False while another workstation has the log to itself: it is archiving.
bool isOverfull(Context& context) {
    Workspace workspace(context.environment());
    Cursor* log = tryOpen(context, workspace, logPath(context), Sharing::shared);
    return log && log->recordCount() > mostRowsKept;
}

void moveIntoArchive(Context& context, Cursor& log) {
    if (log.recordCount() <= mostRowsKept) return;  // another workstation was quicker
    const QString archive = freeArchivePath(context);
    makeFolder(QFileInfo(archive).path());
    exportCsv(log, archive);
    log.zap();
}

}  // namespace

LogStore logStoreOfBackEnd(const Context& context) {
    return trim(context.get(_xPrgver)) == u"SQL" ? LogStore::server : LogStore::local;
}

void insertlog(Context& context, const LogEntry& entry) {
    if (context.markIs(marks::changeLog, u'0')) return;
    guarded(context, [&] {
        if (entry.store == LogStore::server)
            writeToServer(context, serverTable(context, entry), rowOf(context, entry));
        else
            writeLocally(context, rowOf(context, entry));
    });
}

void Crtqmlog(Context& context) {
    Workspace(context.environment()).create(logPath(context), logFields());
}

void prepareChangeLog(Context& context) {
    const QString path = logPath(context);
    if (!QFileInfo::exists(path)) return Crtqmlog(context);
    Workspace workspace(context.environment());
    const Cursor* log = tryOpen(context, workspace, path, Sharing::shared);
    if (!log || log->has(u"rem")) return;
    workspace.closeAll();

    // While someone else has it open, a later start will see to it.
    Cursor* older = tryOpen(context, workspace, path, Sharing::exclusive);
    if (older && !older->has(u"rem")) carryIntoCurrentLayout(context, *older);
}

void archiveChangeLog(Context& context) {
    if (!QFileInfo::exists(logPath(context))) Crtqmlog(context);
    if (!isOverfull(context)) return;
    msgbox(context, archiving);
    Workspace workspace(context.environment());
    Cursor* log = nullptr;
    do log = tryOpen(context, workspace, logPath(context), Sharing::exclusive);
    while (!log && msgbox(context, askToPostpone) == Button::no);
    if (log) moveIntoArchive(context, *log);
    context.messages().clearStatus();
}

}  // namespace qm
