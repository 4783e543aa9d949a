#include "core/init.h"

#include <QFileInfo>

#include "core/change_log.h"
#include "core/desktop_services.h"
#include "core/formats.h"
#include "core/globals.h"
#include "core/help_source.h"
#include "core/mark_store.h"
#include "core/marks.h"
#include "core/msgbox.h"
#include "core/settings_file.h"
#include "core/table_access.h"
#include "platform/server/connections.h"
#include "platform/values/files.h"

namespace qm {
namespace {

const QString consoleMarker = u"sysinit.exe"_s;
constexpr int rightsColumns = 60;
constexpr int rightsRows = 200;
constexpr int plainScreenColour = 14215660;
const QString nullShown = u".NULL."_s;

/// They exist from the start, holding false until the settings file or a screen gives them a value.
constexpr std::array declaredOnly{
    u"_xTitle",     u"_xAddress",   u"_xTel",       u"_xFax",      u"_xMail",     u"_xIp",         u"_xEtitle",
    u"_xEaddress1", u"_xEaddress2", u"_xEaddress3", u"_xTemppath", u"_xsyspath",  u"_xProgram",    u"_xConnectionid",
    u"_xAlias",     u"_xformrgb",   u"_xchoice",    u"_xcolor1",   u"_xcolor2",   u"_xuserright",  u"_xtitleno",
    u"_xtextfile",  u"_xbeginno",   u"_xendno",     u"_xtfile",    u"_xusername", u"_xservername", u"_xdbcname",
    u"_xsysname",   u"_xdirpath",   u"_xftppwd",    u"_xfaxpath",  u"_xnowpwd",   u"_checkmode",   u"cdaydec"};

/// The settings file wins over these.
Row builtInValues() {
    Row values{{u"_xftpserver", u""},  {u"_xftpuser", u"qmsales"}, {u"_xftpsource", u""}, {u"_xftptarget", u""},
               {u"_xftpruntime", u""}, {u"_xOldVerno", u""},       {u"_xNowuser", u""},   {u"_xSmtphost", u""},
               {u"_xSmtpuser", u""},   {u"_xSmtppwd", u""}};
    for (int anchor = 1; anchor <= 5; ++anchor)
        for (const QString& side : {u"_xTop"_s, u"_xLeft"_s}) values.set(side + QString::number(anchor), 0);
    return values;
}

/// The same, for those that a plain start goes without.
Row fullStartValues(const Paths& paths) {
    const QString& folder = paths.programFolder();
    const QString drive = folder.mid(1, 1) == u":" ? folder.left(1) : u"C"_s;
    return {{u"_xBkdisk", drive},  {u"_xBkdir", u"QM_BACK"}, {u"_xPrgver", false}, {u"_xLog_Head", u""},
            {u"_xCpymk", false},   {u"_xTouchmode", u""},    {u"_xtouchset", 0},   {u"_xprogram2", false},
            {u"_xcpyaeskey", u""}, {u"_xcpyaespwd", u""},    {u"_xoplist", u""}};
}

void setGlobals(Context& context, const Row& values) {
    for (const auto& [name, value] : values) context.variables().globals()[name] = value;
}

void fillEmptyGlobals(Context& context, const Row& fallbacks) {
    for (const auto& [name, fallback] : fallbacks)
        if (Value& value = context.variables().globals()[name]; value.isEmpty()) value = fallback;
}

void makeGlobals(Context& context, bool isFullStart) {
    for (const QStringView name : declaredOnly) context.variables().globals()[name.toString()] = false;
    // A string that the file does not hold starts afresh, also when a program starts the library again.
    for (const auto& strings : {numberedMarkStrings, letteredMarkStrings})
        for (const MarkString string : strings) context.variables().globals()[nameOf(string)] = false;
    setGlobals(context, builtInValues());
    if (isFullStart) setGlobals(context, fullStartValues(context.paths()));
    clearMarkSnapshots(context);

    restoreSettings(context);

    context.set(_xSysrunid, tempfile(context));
    context.set(_xUr, Values(rightsColumns, Value(Values(rightsRows, false))));
    context.set(_xUrt, Values{Value(Values{false})});
    setGlobals(context, {{u"_xlibverno", u"03.00.0001"}});
    normaliseMarks(context);
    fillEmptyGlobals(
        context, {{u"_xsyspath", u"rpt;prg;udf;jpg;forms;lib"}, {u"_xfaxpath", uR"(\KorvaneFax)"_s.leftJustified(20)}});
    if (isFullStart) fillEmptyGlobals(context, {{u"_xPrgver", u"DBF"}, {u"_xCpymk", 0}});
}

void adoptHelpTable(Context& context) {
    const QString table = u"helpqm.dbf"_s;
    if (QFileInfo::exists(context.paths().inProgramFolder(table))) context.set(helpSource, table);
}

void applyDates(Context& context) {
    context.setDateFormat(chosenDateFormat(context));
    context.set(_xToday, context.today());
}

void runServiceConsole(Context& context) {
    // The marker goes even after a failure, or the shop could never start the application again.
    guarded(context, [&] { context.procedures().call(u"qmtool"); });
    const QString marker = context.paths().inProgramFolder(consoleMarker);
    if (QFileInfo::exists(marker) && !QFile::remove(marker))
        throw FileError(marker, {u"無法刪除", u"cannot be deleted"});
}

void makeWorkingFolders(Context& context) {
    for (const QString& folder : {context.get(_xTemppath), u"upd"_s, u"bak"_s, u"jpg"_s, u"prg"_s})
        makeFolder(context.paths().inProgramFolder(folder));
}

AfterInit start(Context& context, bool isFullStart) {
    context.workspace().closeAll();
    makeGlobals(context, isFullStart);
    context.set(_xsethelp, context.get(helpSource));
    adoptHelpTable(context);
    context.set(_xToday, context.today());
    if (QFileInfo::exists(context.paths().inProgramFolder(consoleMarker))) {
        runServiceConsole(context);
        return AfterInit::endProgram;
    }

    // A damaged log is reported, but does not keep the shop from working.
    if (isFullStart && context.markIs(marks::changeLog, u'1')) guarded(context, [&] { prepareChangeLog(context); });
    decl_winapi();
    if (isFullStart && context.markIs(marks::switchKeyboardLayouts, u'!')) decl_activekb();
    applyDates(context);
    context.setNullText(context.markIs(marks::nullDisplay, u'0') ? QString() : nullShown);
    makeWorkingFolders(context);
    if (const Value& colour = context.variables().get(_xformrgb.name); !colour.isNumber() || colour.isEmpty())
        context.set(_xformrgb, plainScreenColour);
    setGlobals(context, {{u"_xDtglist", u"DBUSER"},
                         {u"_xnowdtgno", u"DBUSER"},
                         {u"_xDtgmark", 0},
                         {u"_xusername", u""},
                         {u"_xnowpwd", u""}});
    return AfterInit::goOn;
}

void shutDown(Context& context) {
    context.workspace().closeAll();
    if (context.markIs(marks::closeAllAtShutdown, u'1')) context.connections().closeAll();
    const QString earlierHelp = context.get(_xsethelp);
    context.variables().globals().clear();
    if (!earlierHelp.isEmpty()) context.set(helpSource, earlierHelp);
}

}  // namespace

AfterInit Init(Context& context, LoadType loadtype) {
    switch (loadtype) {
        case LoadType::startUp: return start(context, true);
        case LoadType::plainStart: return start(context, false);
        case LoadType::screen:
            adoptHelpTable(context);
            applyDates(context);
            break;
        case LoadType::shutdown: shutDown(context); break;
    }
    return AfterInit::goOn;
}

DateFormat chosenDateFormat(const Context& context) {
    if (context.markIs(marks::dateFormat, u'1')) return DateFormat::monthDayYear;
    if (context.markIs(marks::dateFormat, u'2')) return DateFormat::yearMonthDay;
    if (context.markIs(marks::dateFormat, u'3')) return DateFormat::dayMonthYear;
    return DateFormat::taiwan;
}

void applyDecimals(Context& context) {
    const auto apply = [&](Mark mark, Variable<QString> decimals, Variable<QString> mask, int length) {
        context.set(decimals, context.mark(mark));
        context.set(mask, getimk(length, context.mark(mark)));
    };
    apply(marks::quantityDecimals, cQtydec, cQtypic, 13);
    apply(marks::priceDecimals, cPridec, cPripic, 14);
    apply(marks::amountDecimals, cAmodec, cAmopic, 14);
}

}  // namespace qm
