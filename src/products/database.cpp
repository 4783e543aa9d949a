/*
 * Defines the tables and views of the database in two static lists and creates it from them.
 * `createDatabase` checks that nobody uses the old files, replaces the container and then makes
 * every table and view, while `completeDatabase` goes through the same lists and adds what is
 * missing. Both end in `makeTable` and `makeView`, which `addDatabase` also offers to programs as
 * single steps. A change to a list therefore reaches all these ways at once, but does not alter
 * tables that exist.
 */
#include "products/database.h"

#include <QFileInfo>

#include "core/context.h"

namespace qm {
namespace {

// As the filter of a tag it keeps deleted records out of the index, so the key of a deleted PHMST
// record does not block a new one in the candidate tag.
const QString notDeleted = u".NOT.DELETED()"_s;

/// The definitions of the fields numbered `first` to `last`; %1 stands for the number.
QString series(const QString& definition, int first, int last) {
    // For example, `s%1 C(10)` from 1 to 5 gives `s1 C(10),s2 C(10)` and so on up to `s5 C(10)`.
    // There is no comma at either end, so callers add their own when they join it to other fields.
    QStringList definitions;
    for (int number = first; number <= last; ++number) definitions << definition.arg(number);
    return definitions.join(u',');
}

// The order here is the order of the fields in the table. The contents of the nutrition lines are
// numbered 1 to 10 and 21 to 30; there is no `ftnqty11` to `ftnqty20`, so a loop over the numbers
// must leave that gap out.
Fields productFields() {
    const QStringList definitions{
        u"goodno C(20), goodname C(98), spec C(98), gbarcode C(25), unit C(4), wunit C(4)"_s,
        u"wgprice N(14,4), listprice N(14,4), rem C(100), remark C(100), effdays N(5,0)"_s,
        // The nutrition facts: the servings, then ten lines of a name and two contents.
        u"ftqty N(14,0), ftqty2 N(14,0), ftunit1 C(10), ftunit2 C(10)"_s,
        series(u"ftnote%1 C(60)"_s, 1, 10),
        series(u"ftnqty%1 C(60)"_s, 1, 10),
        series(u"ftnqty%1 C(60)"_s, 21, 30),
        u"desc2 M, eancode C(13), gkind C(20)"_s,
        // The names and the contents of the user's own fields.
        series(u"udnname%1 C(20)"_s, 1, 15),
        series(u"udcname%1 C(200)"_s, 1, 15),
        u"gw N(8,3)"_s,
    };
    return parseFields(definitions.join(u','));
}

// Puts the filter and the parameter, where a view has them, into one WHERE. PHRASE_V becomes
// `SELECT * FROM st!phrase WHERE phmstno = ?phmst_v.phmstno ORDER BY phrasename`; with `from`
// instead of `equal` the comparison is `>=`. The question mark leaves the expression to be
// evaluated when the view is opened or refreshed, not here.
QString selectOf(const View& view) {
    QStringList conditions;
    if (!view.filter.isEmpty()) conditions << view.filter;
    if (const auto& parameter = view.parameter)
        conditions << parameter->field + (parameter->match == View::Match::from ? u" >= ?"_s : u" = ?"_s) +
                          parameter->expression;
    QString select =
        u"SELECT %1 FROM st!%2"_s.arg(view.columns.isEmpty() ? u"*"_s : view.columns.join(u", "), view.table.toLower());
    if (!conditions.isEmpty()) select += u" WHERE "_s + conditions.join(u" AND ");
    if (!view.orderBy.isEmpty()) select += u" ORDER BY "_s + view.orderBy;
    return select;
}

void makeTable(xbase::Container& database, const TableDefinition& table) {
    database.createTable(table.name, table.fields, table.tags);
}

void makeView(xbase::Container& database, const View& view) {
    // The fields come from the definition, not from the table on disk. Erasing keeps them in the
    // table's order, whereas the SELECT follows `view.columns`, so a view must list its columns in
    // the table's order for the two to agree.
    Fields columns = databaseTable(view.table).fields;
    if (!view.columns.isEmpty())
        std::erase_if(columns, [&](const Field& field) { return !view.columns.contains(field.name); });
    database.addView({view.name, view.table, selectOf(view), columns, view.key});
}

/// Another program may hold one of the tables without the container, which would have the database replaced only in
/// part. Each table's own creation checks again, so the moment between does no harm.
void checkNobodyUses(xbase::FileSystem& files, const QString& folder) {
    QStringList names{u"ST.DBC"_s};
    for (const TableDefinition& table : databaseTables()) names << table.name + u".DBF"_s;
    // Files that do not exist are passed over, so a first creation in an empty folder gets
    // through. The claim is only a test and is not kept.
    for (const QString& name : names)
        if (const QString path = pathIn(folder, name); QFileInfo(path).isFile())
            if (!files.open(path)->tryShare(Sharing::exclusive)) throw InUseError(path);
}

/// Lets a program take one step of the creation, in a database that exists.
void addStep(Context& context, const QString& name, const std::function<void(xbase::Container&)>& step) {
    // `step` is copied because the procedure outlives this call; `context` is only referred to and
    // must outlive the procedure. The container is a temporary, so the database is held
    // exclusively just while the step runs.
    context.procedures().addTyped(name, [&context, step](const std::optional<QString>& folder) {
        step(*openDatabaseExclusively(context.workspace(), context.paths().resolve(folder.value_or(dataFolder))));
    });
}

}  // namespace

const std::vector<TableDefinition>& databaseTables() {
    // Built at the first call and never changed, so references to its elements stay valid. The
    // procedures that `addDatabase` registers keep such references.
    static const std::vector<TableDefinition> tables{
        {u"GOODS"_s,
         productFields(),
         {{u"goodn"_s, u"goodno"_s}, {u"goodbc"_s, u"gbarcode"_s}, {u"goodna"_s, u"goodname"_s}}},
        {u"PHMST"_s,
         parseFields(u"phmstno C(40), imaxno I, datadate D"),
         {{.name = u"phmstn"_s, .key = u"phmstno"_s, .filter = notDeleted, .candidate = true}}},
        {u"PHRASE"_s,
         parseFields(u"phraseno C(20), phrasename C(60), phmstno C(40), pkno I"),
         {{.name = u"phrasen"_s, .key = u"phmstno+STR(pkno,10,0)"_s, .filter = notDeleted}}},
        {u"WORDSET"_s, parseFields(u"wdname C(10),"_s + series(u"s%1 C(10)"_s, 1, 5)), {{u"wordsetn"_s, u"wdname"_s}}},
        {u"WORDSET8"_s, parseFields(series(u"wdname%1 C(10)"_s, 1, 8) + u", line_no I"_s)},
    };
    return tables;
}

const std::vector<View>& databaseViews() {
    using enum View::Match;
    // PHRASE_V takes its parameter from the current row of `phmst_v`, so PHMST_V has to be open
    // before it. GOODS_SV and PHRASE_SV instead need a variable `pkeyvalue` and start from its
    // value.
    static const std::vector<View> views{
        {.name = u"WORDSET8_TV"_s, .table = u"WORDSET8"_s, .filter = u"line_no <> 0"_s},
        {.name = u"GOODS_SV"_s,
         .table = u"GOODS"_s,
         .parameter = View::Parameter{u"goodno"_s, from, u"pkeyvalue"_s},
         .orderBy = u"goodno"_s},
        {.name = u"GOODS_BV"_s, .table = u"GOODS"_s, .columns = {u"goodno"_s, u"goodname"_s}, .orderBy = u"goodno"_s},
        {.name = u"PHMST_V"_s, .table = u"PHMST"_s, .orderBy = u"phmstno"_s, .key = {u"phmstno"_s}},
        {.name = u"PHRASE_SV"_s,
         .table = u"PHRASE"_s,
         .parameter = View::Parameter{u"phmstno"_s, from, u"pkeyvalue"_s},
         .orderBy = u"phrasename"_s},
        {.name = u"PHRASE_V"_s,
         .table = u"PHRASE"_s,
         .parameter = View::Parameter{u"phmstno"_s, equal, u"phmst_v.phmstno"_s},
         .orderBy = u"phrasename"_s,
         .key = {u"phmstno"_s, u"pkno"_s}},
        {.name = u"GOODS_V"_s, .table = u"GOODS"_s, .orderBy = u"goodno"_s, .key = {u"goodno"_s}},
    };
    return views;
}

QStringList databaseTableNames() {
    QStringList names;
    for (const TableDefinition& table : databaseTables()) names << table.name;
    return names;
}

// Throws for an unknown name instead of returning nothing, so a view in the list whose table is
// misspelt fails in `makeView`.
const TableDefinition& databaseTable(QStringView name) {
    for (const TableDefinition& table : databaseTables())
        if (sameName(table.name, name)) return table;
    throw Error(Text(u"資料庫 ST 沒有資料表 %1", u"The database ST has no table %1").arg(name));
}

QString databasePath(const QString& folder) {
    return pathIn(folder, u"ST.DBC"_s);
}

void createDatabase(const QString& folder, const CreationProgress& progress) {
    // The session lives only for this call and is separate from any workspace's session.
    xbase::Session session;
    createDatabase(session, folder, progress);
}

void createDatabase(xbase::Session& session, const QString& folder, const CreationProgress& progress) {
    const auto announce = [&](const QString& status) {
        // Calling an empty `std::function` would throw, and `progress` is empty by default.
        if (progress) progress(status);
    };
    announce(u"Creating database..."_s);
    // Has to come before `create`, which replaces the old container: a table found in use later
    // would leave the database half replaced.
    checkNobodyUses(session.files(), folder);
    xbase::Container::create(session, databasePath(folder));
    xbase::Container database(session, databasePath(folder), Sharing::exclusive);
    for (const TableDefinition& table : databaseTables()) {
        announce(u"Creating table %1..."_s.arg(table.name));
        makeTable(database, table);
    }
    for (const View& view : databaseViews()) {
        announce(u"Creating view %1..."_s.arg(view.name));
        makeView(database, view);
    }
    announce(u"Finished."_s);
}

void completeDatabase(const QString& folder) {
    xbase::Session session;
    // In a new container no view is recorded, so all of them are added below.
    if (!QFileInfo::exists(databasePath(folder))) xbase::Container::create(session, databasePath(folder));
    xbase::Container database(session, databasePath(folder));
    // A table counts as present when its DBF file exists; a missing index or memo file is not
    // noticed here.
    for (const TableDefinition& table : databaseTables())
        if (!QFileInfo::exists(pathIn(folder, table.name + u".DBF"_s))) makeTable(database, table);
    const QStringList recorded = database.views();
    for (const View& view : databaseViews())
        if (!recorded.contains(view.name, Qt::CaseInsensitive)) makeView(database, view);
}

std::unique_ptr<xbase::Container> openDatabaseExclusively(Workspace& workspace, const QString& folder) {
    // Uses the workspace's own session, so the claim shuts out the others but not this workspace.
    return std::make_unique<xbase::Container>(workspace.session(), databasePath(folder), Sharing::exclusive);
}

void _indexst(Context& context, const QString& folder) {
    // `createDatabase` works in a session of its own, to which tables still open in this workspace
    // would count as in use.
    context.workspace().closeAll();
    createDatabase(context.paths().resolve(folder), [&](const QString& status) { DisplayStatus(context, status); });
}

void _index(Context& context) {
    _indexst(context, dataFolder);
}

void DisplayStatus(Context& context, const QString& text) {
    context.messages().showStatus(text);
}

void addDatabase(Context& context) {
    context.environment().views = databaseViews();
    context.environment().databaseFolder = dataFolder;
    // Registered through a wrapper so that programs may leave the folder out.
    context.procedures().addTyped(u"_indexst", [&context](const std::optional<QString>& folder) {
        _indexst(context, folder.value_or(dataFolder));
    });
    context.addProcedure(u"_index", _index);
    context.addProcedure(u"DisplayStatus", DisplayStatus);
    // `table` can be captured by reference because it is an element of the static list, not a copy
    // made by the loop.
    for (const TableDefinition& table : databaseTables())
        addStep(context, u"MakeTable_"_s + table.name, [&table](auto& database) { makeTable(database, table); });
    for (const View& view : databaseViews())
        addStep(context, u"MakeView_"_s + view.name, [&view](auto& database) { makeView(database, view); });
}

}  // namespace qm
