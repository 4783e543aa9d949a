// What every screen does when it opens.

#include "core/change_log.h"
#include "core/globals.h"
#include "core/marks.h"
#include "core/server_procedures.h"
#include "framework/control.h"
#include "framework/key_queries.h"
#include "framework/screen_base.h"
#include "framework/windows.h"
#include "platform/programs/program_runner.h"

namespace qm {
namespace {

const QString allRights = u"1111111111"_s;
const Text entryText{u"進入處理", u"Enter ther form"};
const Text adjustmentFailed{u"W調整程式%1有誤,請修正", u"WAdjustment program %1 errors,please modify"};

constexpr int centredPreset = 5;

/// The element of a program's array, counted from 1; null when there is none.
Value element(const Value& array, int number) {
    return array.type() == Value::Type::list && number >= 1 ? argumentAt(array.list(), number - 1) : Value();
}

Value rightsOfFunction(const Context& context, const Value& function) {
    for (const Value& row : context.get(_xUrt))
        if (element(row, 2) == function) return element(row, 4);
    return {};
}

Value rightsOfMenuCell(const Context& context, int column, int row) {
    return element(element(Value(context.get(_xUr)), column), row);
}

QString twoDigits(const Value& number) {
    return u"%1"_s.arg(number.integer(), 2, 10, QChar(u'0'));
}

}  // namespace

void stdforms::start(const Values& arguments) {
    // An empty row would still take its spacing.
    if (buttonRow_->count() == 1) qobject_cast<QLayout*>(buttonRow_->parent())->setSpacing(0);
    for (Control* control : controls()) control->initialize();
    followEditState();
    initForm();
    init(arguments);
    if (released_) return;
    refresh();
    followEditState();
    if (!focusWidget()) focusNextField();
    activate();
}

void stdforms::initForm() {
    if (psetbackcolor != 0) setPalette({});
    runAdjustmentProgram();
    if (context_.paths().exists(u"odm.ini"_s))
        if (const auto icon = context_.paths().find(uR"(\qmtools\jpg\zedavid.ico)"_s)) setWindowIcon(QIcon(*icon));
    logEntry();
    takePresetPosition();
}

QString stdforms::adjustmentName() const {
    return isBlank(pscrprg) ? u"Scr_"_s + trim(objectName()) : trim(pscrprg);
}

void stdforms::runAdjustmentProgram() {
    const QString path = ProgramRunner::pathOf(adjustmentName());
    if (!context_.paths().exists(path)) return;
    const Variables::Frame variables(context_.variables(), {{u"ooKey", this}});
    try {
        context_.programs().run(path);
    } catch (const Error& error) {
        qWarning("%s", error.what());
        msgbox(context_, adjustmentFailed.arg(forDisplay(path)));
    }
}

void stdforms::logEntry() {
    if (!context_.markIs(marks::changeLog, u'1')) return;
    insertlog(context_, {.sysname = windowTitle(),
                         .tradeno = context_.tr(entryText),
                         .cmdname = u"Form1"_s,
                         .store = logStoreOfBackEnd(context_)});
}

void stdforms::takePresetPosition() {
    if (pxytype == centredPreset) setAttribute(Qt::WA_Moved, false);
    if (pxytype < 1 || pxytype > std::ssize(windowAnchors)) return;
    const WindowAnchor& anchor = windowAnchors.at(pxytype - 1);
    const int unit = pxytype == 1 ? 1 : characterCell;  // the first is the main menu's own corner
    moveWithinMainWindow(*this,
                         {(context_.get(anchor.left) * unit).toInt(), (context_.get(anchor.top) * unit).toInt()});
}

void stdforms::init(const Values& arguments) {
    takeRights(arguments);
    if (psqlquery) loadHighestKey();
}

void stdforms::takeRights(const Values& arguments) {
    if (arguments.size() != 2 || !arguments[1].isNumber()) {
        puserright = allRights;
        return;
    }
    const Value& first = arguments[0];
    const Value& row = arguments[1];
    const bool byFunction = row == 0;
    pmenucol = byFunction ? first.toString() : twoDigits(first);
    pmenurow = byFunction ? row : twoDigits(row);
    if (!context_.markIs(marks::login, u'1')) return;
    const Value rights =
        byFunction ? rightsOfFunction(context_, first) : rightsOfMenuCell(context_, first.integer(), row.integer());
    puserright = rights.isText() && !rights.isEmpty() ? rights.text() : allRights;
}

void stdforms::loadHighestKey() {
    const KeySource source{.table = psqlmaindbf, .field = psqlmainfield, .onServer = true, .where = psqlwhere};
    std::optional<Value> highest;
    if (!attemptOnServer([&] { highest = highestKey(context_, source); })) {
        msgbox(context_, keyQueryRefused);
        return release();
    }
    if (!highest) msgbox(context_, noKeyFound);
    pdispkey = highest.value_or(QString());
    for (const QString& view :
         {psqlmaintable, psqlitemtable, psqlitem2table, psqlitem3table, psqlitem4table, psqlitem5table, psqlitem6table,
          psqlitem7table, psqlitem8table, psqlitem9table, psqlitematable})
        if (!isBlank(view)) workspace()[trim(view)].requery();
}

void stdforms::activate() {
    if (!context_.markIs(marks::login, u'1')) return;
    for (Control* control : controls()) control->applyRights();
}

}  // namespace qm
