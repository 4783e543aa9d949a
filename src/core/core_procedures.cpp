#include "core/core_procedures.h"

#include "core/change_log.h"
#include "core/charts.h"
#include "core/code_pages.h"
#include "core/desktop_services.h"
#include "core/fax_procedures.h"
#include "core/formats.h"
#include "core/init.h"
#include "core/lookups.h"
#include "core/mail_procedures.h"
#include "core/mark_store.h"
#include "core/msgbox.h"
#include "core/numbered_series.h"
#include "core/server_procedures.h"
#include "core/small_services.h"
#include "core/table_access.h"
#include "core/text_pieces.h"
#include "platform/desktop/desktop_programs.h"

namespace qm {
namespace {

/// The procedures that a program calls otherwise than C++ does.
namespace program {

using OptionalText = std::optional<QString>;

void Init(Context& context, int loadtype) {
    qm::Init(context, loadtype);
}

Button msgbox(Context& context, const QString& message) {
    return qm::msgbox(context, message);
}

void bellbox(Context& context, const QString& waveFile) {
    if (const auto path = context.paths().find(waveFile)) desktop::playSound(*path);
}

void nothing() {}

void insertlog(Context& context, const QString& sysname, const QString& tradeno, const QString& cmdname,
               const QString& okmark, const QString& transnote, const QString& suffix, const OptionalText& store,
               const OptionalText& remark) {
    const LogStore where = trim(store.value_or(QString())) == u"SQL" ? LogStore::server : LogStore::local;
    qm::insertlog(context, {sysname, tradeno, cmdname, okmark, transnote, suffix, where, remark.value_or(QString())});
}

/// Every table gets a free work area, which is then the selected one.
template <Cursor& (*open)(Context&, const QString&)>
Value openNamedTable(Context& context) {
    Cursor& table = open(context, context.variables().get(u"cTablename").text());
    context.workspace().select(&table);
    return &table;
}

Cursor& selectedTable(Context& context) {
    Cursor* table = context.workspace().selected();
    if (!table) throw Error({u"目前工作區沒有開啟的資料表", u"No table is open in the selected work area"});
    return *table;
}

template <void (*action)(Context&, Cursor&)>
void onSelectedTable(Context& context) {
    action(context, selectedTable(context));
}

void unlockdb(Context& context) {
    if (Cursor* table = context.workspace().selected()) qm::unlockdb(*table);
}

Value createdbf(Context& context, const QString& path) {
    QStringList definitions;
    for (int number = 1; number <= context.variables().get(u"nFldn").integer(); ++number)
        definitions << context.variables().get(u"cFld%1"_s.arg(number)).text();
    Cursor& table = qm::createdbf(context, path, definitions);
    if (!context.workspace().selected()) context.workspace().select(&table);
    return &table;
}

}  // namespace program

void addMarkProcedures(Context& context) {
    context.addProcedure(u"Init", program::Init);
    context.addProcedure(u"getmark", getmark);
    context.addProcedure(u"get2mark", get2mark);
    context.addProcedure(u"getNmark", getNmark);
    context.addProcedure(u"chksysMark", chksysMark);
    context.addProcedure(u"isgetright", isgetright);
    context.addProcedure(u"isSenabled", isSenabled);
}

void addSmallServices(Context& context) {
    context.addProcedure(u"msgbox", program::msgbox);
    context.addProcedure(u"bellbox", program::bellbox);
    context.addProcedure(u"appendkey", appendkey);
    context.addProcedure(u"nothing", program::nothing);
    context.addProcedure(u"isnullobj", isnullobj);
    context.addProcedure(u"insertlog", program::insertlog);
    context.addProcedure(u"Crtqmlog", Crtqmlog);
}

void addTableAccess(Context& context) {
    context.addProcedure(u"tempfile", tempfile);
    context.addProcedure(u"erasetemp", erasetemp);
    context.addProcedure(u"openfile", program::openNamedTable<openfile>);
    context.addProcedure(u"openonly", program::openNamedTable<openonly>);
    context.addProcedure(u"lockfdb", program::onSelectedTable<lockfdb>);
    context.addProcedure(u"lockrdb", program::onSelectedTable<lockrdb>);
    context.addProcedure(u"appenddb", program::onSelectedTable<appenddb>);
    context.addProcedure(u"unlockdb", program::unlockdb);
    context.addProcedure(u"createdbf", program::createdbf);
}

void addFormats(Context& context) {
    context.addProcedure(u"getimk", getimk);
    context.addProcedure(u"getpiccomma", getpiccomma);
    context.addProcedure(u"getcomma", getcomma);
    context.addProcedure(u"GetMmaxday", GetMmaxday);
    context.addProcedure(u"capdate", capdate);
    context.addProcedure(u"chkid", chkid);
    context.addProcedure(u"ntop", ntop);
    context.addProcedure(u"getbotno", getbotno);
    context.addProcedure(u"getfilename", getfilename);
}

}  // namespace

void addCoreProcedures(Context& context) {
    addMarkProcedures(context);
    addSmallServices(context);
    addTableAccess(context);
    addFormats(context);
    addLookups(context);
    addServerProcedures(context);
    addDesktopServices(context);
    addTextPieces(context);
    addCodePages(context);
    addMailProcedures(context);
    addFaxProcedures(context);
    context.addProcedure(u"Gengraph", Gengraph);
}

}  // namespace qm
