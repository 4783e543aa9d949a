/*
 * Carries out the floor plan's commands for a table that has a row of its own in the dining
 * tables. run() picks the command; it checks the status, reads or writes rows through the host's
 * data source, then redraws this button and, where others are concerned, those found with
 * neighbour(). Changing, joining and clearing stretch over several touches, so their progress is
 * kept in host properties such as poldpkno, paddtableno and pPklist rather than in a button. Other
 * stations work on the same rows, so what a button shows may be out of date, and several commands
 * read the row again before they act.
 */
#include "ordering/floor/table_row_button.h"

#include <QFileInfo>

#include "core/globals.h"
#include "ordering/floor/dining_tables.h"
#include "ordering/floor/marks.h"
#include "ordering/order/second_screen.h"
#include "ordering/order/work_table.h"
#include "platform/desktop/outside_program.h"

namespace qm::ordering {
namespace {

/// The variables that the order-taker forms `class2` and `class3` set.
struct OrderTaker {
    // Both stay empty if the form sets nothing, and an empty cUserno keeps the order from opening.
    QString cUserno;
    QString cSchno;
    void variables(auto bind) {
        bind(u"cUserno", cUserno);
        bind(u"cSchno", cSchno);
    }
};

/// The variable that the split form `sptable` sets to '0' when the user abandons the split.
struct SplitWork {
    // Starts as '1', so a form that leaves it alone counts as a finished split.
    QString lcWork_mark = u"1"_s;
    void variables(auto bind) { bind(u"lcWork_mark", lcWork_mark); }
};

/// The outside program that shows the second-screen files, in the program folder.
constexpr QStringView secondScreenProgram = u"scr2show";

bool isDiningOrWaiting(QStringView status) {
    return status == status::dining || status == status::awaitingCheckout;
}

/// The colour in which a split draws its tables: as the status says, except that one waiting for its bill takes the
/// colour of a free table until the floor plan next draws it from its row.
int splitColour(const Context& context, QStringView status, int freeColour) {
    return statusColour(context, status == status::awaitingCheckout ? status::free : status, freeColour);
}

}  // namespace

// The default Members give this button the warnings, the printed mark and tbnowlock, but no spare
// pictures.
tablebtn::tablebtn(stdforms& form, QStringView name) : TableButton(form, name, {}) {}

void tablebtn::run(int command) {
    switch (command) {
        case ordering: return this->order();
        case clearing: return clearTable();
        case reserving: return this->reserve();
        case changing: return this->change();
        case splitting: return splitOrUndo();
        case joining: return joinChoice(false);
        case joiningForOneBill: return joinChoice(true);
        default: return;
    }
}

void tablebtn::selectForLayout() {
    Cursor* layout = context().workspace().find(u"tstable_v");
    if (!layout) return;
    // The cursor belongs to the workspace, where others may rely on its position, so locate() must
    // not leave it moved.
    const KeptPosition kept(*layout);
    if (!layout->locate({{u"pkno", ppkno}})) return;
    // The order decides the box: entry 0 goes to getkey2 and entry 9 to getkey11. The empty entry
    // 7 stands for the table's key, which lands in getkey9.
    const QStringList fields{u"tbtype"_s,    u"tbwidth"_s, u"tbHeight"_s, u"tbcolor"_s, u"tbfont"_s, u"tableno"_s,
                             u"tablename"_s, {},           u"tbleft"_s,   u"tbtop"_s};
    for (int i = 0; i < fields.size(); ++i)
        host().setBox(numbered(u"getkey", i + 2) + u".text1"_s,
                      fields[i].isEmpty() ? Value(ppkno) : layout->get(fields[i]));
}

// Leaves the bar alone, so that followMainTable() can use it for a joined table and then give that
// table the main table's bar.
void tablebtn::showStatusOf(const Row& row) {
    const QString now = trim(row.text(u"nowcond"));
    const Decimal amount = row.number(u"tamount");
    showStatus(now, statusColour(context(), now, row.integer(u"tbcolor")));
    showSeated(row.text(u"intime"));
    showDiners(dinersText(context(), row.integer(u"inpeople"), amount, shownAmount(context(), now, amount)));
    // This can light the mark but not put it out; showRow() does that for a seated table.
    if (row.integer(u"prncond") == 1) showPrinted(true);
}

void tablebtn::showRow(const Row& row) {
    showStatusOf(row);
    if (isBlank(row.text(u"intime"))) return;
    showDiningTime(diningTime(context(), row.text(u"intime"), row.integer(u"usetime")));
    showPrinted(row.integer(u"prncond") == 1);
}

// ---- Ordering

void tablebtn::order() {
    const Source source = host().source();
    // Ordering drops a change of table that was begun, so the next change starts by choosing a
    // source again.
    host().setProperty(u"poldpkno", 0);
    if (trim(pnowcond) == status::reserved) {
        host().say(u"W本桌保留中,無法執行點餐作業!"_s);
        return;
    }

    OrderTaker taker;
    if (context().markIs(marks::takerAsked, u'0'))
        host().ask(context().markIs(marks::takerForm, u'0') ? u"class2" : u"class3", taker);
    else
        taker.cUserno =
            trim(source.lookUp(tables::users, {{u"logno", trim(context().get(_xNowuser))}}, u"salesno").text());
    // From here a refusal clears opens instead of returning, because the lock handling, the redraw
    // and the timer at the end must still run.
    bool opens = !isBlank(taker.cUserno);
    if (!opens) host().say(u"S 請輸入正確的資訊"_s);

    const TablePlace place{area(), number()};
    const Occupancy occupancy = occupancyOf(tableByNumber(source, place));
    const QString station = stationId(context());
    const auto heldBy = [&](const QString& other) {
        host().say(u"S 目前此桌"_s + other + u"已在點餐中"_s);
        opens = false;
    };
    // A mark from this same station does not stop the order.
    if (occupancy.marked && occupancy.station != station) heldBy(occupancy.station);

    if (source.onServer()) {
        if (trim(host().box(u"stextbox1").text()) == u"鎖定處理") {
            // The text in stextbox1 turns this touch into a switch of the lock. occupancy still
            // holds the state from before: a table that was locked is now open and the order goes
            // on, while one that was unlocked is now locked and the order stops.
            setCheckoutLock(source, place, !occupancy.checkoutLock);
            if (occupancy.checkoutLock) {
                host().say(u"S "_s + number() + u"用餐結帳鎖定已解鎖,目前可再加點餐!"_s);
            } else {
                host().say(u"S "_s + number() + u"用餐結帳鎖定,目前無法再加點餐!"_s);
                opens = false;
            }
            host().setProperty(u"paddlock", false);
            // Emptied so that the request counts for one touch; otherwise the next table touched
            // would be switched too.
            host().setBox(u"stextbox1", u""_s);
        } else if (occupancy.checkoutLock) {
            host().say(u"S "_s + number() + u"目前此桌用餐結帳鎖定,無法加點餐!"_s);
            host().setProperty(u"paddlock", false);
            opens = false;
        }
    }

    if (opens) {
        // Without a value from the form, the variable keeps what it held before.
        if (!isBlank(taker.cSchno)) context().variables().set(u"_xSchno", taker.cSchno);
        // A table that already carries this station's mark is opened without being taken, and so
        // is not released afterwards either.
        const bool takes = !occupancy.marked;
        // Another station may have taken the table since it was read.
        if (takes && !takeTable(source, place, station)) {
            heldBy(occupancyOf(tableByNumber(source, place)).station);
        } else {
            const Values arguments{
                5, 1, number(), clockTime(context()), area(), taker.cUserno, host().property(u"paddmode").logical()};
            // The mark has to come off on both ways out, by return and by exception. Left behind,
            // it would make other stations refuse the table.
            try {
                context().openForm(u"output4", arguments);
            } catch (...) {
                if (takes) leaveTable(source, place);
                throw;
            }
            if (takes) leaveTable(source, place);
            // Already passed on in the arguments; it is reset only once the form has returned
            // normally.
            host().setProperty(u"paddmode", false);
            if (context().markIs(marks::customerOutput, u'2')) startSecondScreen();
        }
    }

    // Read again whether or not the form opened, since the order or another station may have
    // changed the row. A row that is gone leaves the button as it was.
    if (const std::optional<Row> row = tableByNumber(source, place)) {
        showRow(*row);
        if (row->integer(u"tablebind") == 1 && !isBlank(row->text(u"intime"))) followMainTable(*row);
    }
    host().setTimer(true);
}

void tablebtn::followMainTable(const Row& main) {
    const Source source = host().source();
    // The tables that follow are those of this area whose btableno names the main table.
    const Row group{{u"areano", area()}, {u"btableno", trim(main.text(u"tableno"))}};
    source.update(tables::diningTables,
                  {{u"nowcond", main.get(u"nowcond")},
                   {u"Tamount", main.get(u"tamount")},
                   {u"prncond", main.get(u"prncond")},
                   {u"intime", trim(main.text(u"intime"))},
                   {u"inpeople", main.get(u"inpeople")}},
                  group);
    // A main table without a dining time gives its tables none, whatever its own bar still shows.
    const std::optional<DiningTime> time = diningTime(context(), main.text(u"intime"), main.integer(u"usetime"));
    // Takes the drawn width of this button's bar, so showRow() must have run before.
    const int mainBar = time ? timebar->width() : 0;
    for (const Row& row : source.rows(tables::diningTables, group)) {
        // A table with no button of this class on the plan is passed over here, although its row
        // has been updated.
        auto* button = qobject_cast<tablebtn*>(neighbour(row.integer(u"pkno")));
        if (!button) continue;
        button->showStatusOf(row);
        button->showDiningTimeOf(mainBar, time.value_or(DiningTime{}));
    }
}

void tablebtn::startSecondScreen() {
    // The claim comes first, so a refused one starts no program.
    if (!SecondScreen(context()).claimStart()) return;
    const QString program = context().paths().resolve(secondScreenProgram.toString());
    try {
        desktop::start({program, {}}, QFileInfo(program).absolutePath());
    } catch (const Error& error) {
        // No order should wait for the customer's screen.
        qWarning("%s", error.what());
    }
}

// ---- Clearing, reserving, changing

void tablebtn::clearTable() {
    setChoice(Choice::chosen);
    // Clearing only gathers at this point: the key goes on pPklist and no row is changed. A key
    // already listed means a repeated touch.
    if (!list(ppkno)) {
        host().say(u"W本桌已選入,不必重覆選取"_s);
        return;
    }
    if (ptablebind != 1) return;
    for (const Row& row : host().source().rows(tables::diningTables, {{u"areano", area()}, {u"tablebind", 1}})) {
        // If A2 and A3 carry btableno A1, touching A1 marks and lists them too. The row of A1 also
        // matches, but its key is already on the list and is skipped below.
        if (trim(row.text(u"btableno")) != number() && trim(row.text(u"tableno")) != number()) continue;
        const int key = row.integer(u"pkno");
        if (!list(key)) continue;
        if (TableButton* button = neighbour(key)) button->setChoice(Choice::chosen);
    }
}

void tablebtn::reserve() {
    setChoice(Choice::chosen);
    list(ppkno, false);
}

void tablebtn::change() {
    const Source source = host().source();
    const int from = host().property(u"poldpkno").integer();
    const QString now = trim(pnowcond);
    // No source yet, so this is the first touch and the table is the one to leave; later touches
    // choose the destination.
    if (from == 0) {
        // An empty status passes, because the search for an open order below decides whether there
        // is anything to move.
        if (now != status::dining && now != status::paid && !now.isEmpty())
            return refuse(u"W本桌"_s + now + u",無法執行換桌作業!"_s);
        if (ptablebind == 1) return refuse(u"W本桌已併桌,無法執行換桌作業!"_s);
        const std::optional<Row> header = source.first(tables::openOrders, {{u"deskno", number()}});
        if (!header) return refuse(u"W本桌無點餐資料,不須執行換桌作業!"_s);
        return chooseAsSource(*header);
    }

    if (!now.isEmpty()) return refuse(destinationTaken);
    if (ptablebind == 1) return refuse(u"W本桌已併桌,無法執行換桌作業,請重新點選"_s);
    if (host().say(u"Y確定換桌至"_s + number() + u'?') == Button::yes) {
        // A table that another station took or removed since it was drawn is refused as if it had been seen so.
        if (const std::optional<Text> refusal =
                moveTable(source.failingWith(tableRowLost), host().property(u"pOldtradeno").text(),
                          host().property(u"pOldtableno").text(), number()))
            return refuse(*refusal);
        host().say(u"S換桌完成!"_s);
        // Inside this block source is the button of the table left behind, not the data source
        // above. It may be missing from the plan. The new table is not redrawn here; endChange()
        // turns the refresh on again.
        if (TableButton* source = neighbour(from)) {
            source->setChoice(Choice::none);
            source->clearDiningTime();
        }
    }
    endChange();
}

// ---- Splitting and joining

void tablebtn::splitOrUndo() {
    // The checks use the row as it is now rather than the status on the button, which may be
    // older.
    const std::optional<Row> row = tableByKey(host().source(), area(), ppkno);
    if (!row) return refuse(u"W本桌已撤桌無法執行拆桌作業,請重新選擇"_s);
    if (row->integer(u"tablebind") == 1) return refuse(u"W本桌已併桌,無法再執行拆桌作業,請重新選擇"_s);
    const QString now = trim(row->text(u"nowcond"));
    if (now == status::reserved) return refuse(u"W本桌保留中,無法執行拆桌作業,請重新選擇"_s);
    // A qmmark of 1 means the table is already split, and the same command then undoes the split.
    if (row->integer(u"qmmark") != 1) return splitTable(*row);

    // A table waiting for its bill is still being dined at.
    if (isDiningOrWaiting(now)) return refuse(u"W本桌"_s + now + u",無法取消拆桌作業,請重新選擇"_s);
    // The parts carry the mother's key in mpkno, so the undo starts from her button alone. The
    // command stays at splitting, ready for a touch on her.
    if (row->integer(u"mpkno") != ppkno) {
        host().say(u"W還原拆桌請點選主桌,請重新選擇"_s);
        return;
    }
    if (host().say(u"Y確定執行還原拆桌處理?"_s) == Button::yes)
        undo(*row);
    else
        setCommand(ordering);
}

void tablebtn::undo(const Row& mother) {
    const Source source = host().source();
    // Read before undoSplit(), because these keys are needed afterwards to find the buttons of the
    // parts.
    const Rows rows = splitRows(source, area(), ppkno);
    for (const Row& row : rows) {
        const QString now = trim(row.text(u"nowcond"));
        // One occupied part stops the whole undo, and nothing has been written by then.
        if (isDiningOrWaiting(now)) return refuse(u"W桌位"_s + trim(row.text(u"tableno")) + now + u"無法取消拆桌!"_s);
    }
    // A part seated at another station since it was read is refused the same way.
    if (const std::optional<Text> refusal = undoSplit(source, area(), ppkno)) return refuse(*refusal);
    redrawMother(mother);
    host().setTimer(true);
    // The mother's key is left out because her button is this one, still busy with the touch. A
    // part without a button gives null, which delete accepts.
    for (const Row& row : rows)
        if (const int key = row.integer(u"pkno"); key != ppkno) delete neighbour(key);
    host().say(u"S桌位併桌已取消完成!"_s);
}

void tablebtn::redrawMother(const Row& mother) {
    setVisible(true);
    prunmode = 0;
    ppkno = mother.integer(u"pkno");
    pnowtableno = trim(mother.text(u"tableno"));
    pusetime = mother.integer(u"usetime");
    pbtableno.clear();
    ptablebind = 0;
    // Comes before setCaption(), since it sets a font size that the size in tbfont should
    // override.
    setCompact(false);
    setGeometry(mother.integer(u"tbleft"), mother.integer(u"tbtop"), mother.integer(u"tbwidth"),
                mother.integer(u"tbheight"));
    tableform->setCurvature(mother.integer(u"tbtype"));
    setCaption(pnowtableno + trim(mother.text(u"tablename")), mother.text(u"tbfont"));
    showSeated({});
    showDiners(u"0人"_s);
    showStatus({}, statusColour(context(), {}, mother.integer(u"tbcolor")));
    clearDiningTime();
}

void tablebtn::splitTable(const Row& mother) {
    const Source source = host().source();
    pnowtableno = trim(mother.text(u"tableno"));
    SplitWork work;
    Rows drawn;
    {
        // The form receives the path and alias of this table and leaves the parts in it.
        const WorkTable table(context(), source.fields(tables::diningTables));
        host().ask(u"sptable", work, {pnowtableno, area(), ppkno, table.path(), table.alias()});
        setCommand(ordering);
        // The rows are taken out here because the work table lasts only to the end of this block.
        if (work.lcWork_mark != u"0") drawn = table.cursor().rows();
    }
    if (work.lcWork_mark == u"0") {
        host().say(u"W放棄拆桌作業"_s);
        return;
    }

    const Row motherStatus{{u"intime", trim(mother.text(u"intime"))},
                           {u"tamount", mother.get(u"tamount")},
                           {u"inpeople", mother.get(u"inpeople")},
                           {u"nowcond", trim(mother.text(u"nowcond"))}};
    // The mother keeps her diners, amount and time; the other parts start empty.
    const Row childStatus{{u"intime", u""}, {u"tamount", 0}, {u"inpeople", 0}, {u"nowcond", u""}};
    auto& container = host().member<QWidget>(u"tablectn");
    for (const SplitPart& part : split(source, mother, drawn)) {
        tablebtn* button = this;
        if (!part.isMother) {
            button = new tablebtn(form(), numbered(u"Tablebtn", part.key));
            // Below tablectn and under this name neighbour() can find the button, and the
            // container owns it. setParent() also hides a widget, so drawSplit() has to show it
            // again.
            button->setParent(&container);
        }
        drawSplit(*button, part.drawn, part.key, mother, part.isMother ? motherStatus : childStatus);
    }
    host().say(u"W"_s + pnowtableno + u"拆桌作業完成!"_s);
    host().setTimer(true);
}

void tablebtn::drawSplit(tablebtn& button, const Row& drawn, int key, const Row& mother, const Row& status) {
    const QString now = trim(status.text(u"nowcond"));
    const Decimal amount = status.number(u"tamount");
    button.setVisible(true);
    button.prunmode = 0;
    button.ppkno = key;
    button.pnowtableno = trim(drawn.text(u"tableno"));
    button.pusetime = mother.integer(u"usetime");
    button.pbtableno.clear();
    // 2 marks a split table. The commands here test for 1, a joined one, so a part can still
    // change place or be joined.
    button.ptablebind = 2;
    button.setCompact(context().markIs(marks::splitTablesInFull, u'0'));
    button.setGeometry(drawn.integer(u"tbleft"), drawn.integer(u"tbtop"), drawn.integer(u"tbwidth"),
                       drawn.integer(u"tbheight"));
    // Shape, font and colour come from the mother, while number, place and size come from the
    // drawn part.
    button.tableform->setCurvature(mother.integer(u"tbtype"));
    button.setCaption(button.pnowtableno, mother.text(u"tbfont"));
    button.showSeated(status.text(u"intime"));
    button.showDiners(dinersText(context(), status.integer(u"inpeople"), amount, shownAmount(context(), now, amount)));
    button.showStatus(now, splitColour(context(), now, mother.integer(u"tbcolor")));
    // A part with nobody seated gets an empty bar and no lights, whatever the button showed
    // before.
    if (isBlank(status.text(u"intime"))) return button.clearDiningTime();
    button.showDiningTime(diningTime(context(), status.text(u"intime"), drawn.integer(u"usetime")));
    button.showPrinted(drawn.integer(u"prncond") == 1);
}

void tablebtn::joinChoice(bool forOneBill) {
    const QString now = trim(pnowcond);
    // A blank paddtableno means that this touch chooses the main table; later ones add tables to
    // it.
    const bool choosingMain = isBlank(host().property(u"paddtableno").text());
    const auto refused = [&](bool dining) {
        // Reserved and paid tables are refused in every case. A dining table may be the main one,
        // but as a further table it is accepted only when joining for one bill.
        if (now != status::reserved && now != status::paid && !(dining && now == status::dining)) return false;
        host().say(u"W本桌"_s + now + u"無法執行併桌作業,請重新選擇"_s);
        return true;
    };
    if (refused(!choosingMain && !forOneBill)) {
        // With a main table already chosen the timer stays off, as the choice is still going on.
        if (choosingMain) host().setTimer(true);
        return;
    }
    const std::optional<Row> row = tableByKey(host().source(), area(), ppkno);
    if (!row) return void(host().say(u"W本桌已撤桌無法執行併桌作業,請重新選擇"_s));
    if (row->integer(u"tablebind") == 1) return void(host().say(u"W本桌已併桌,無法再執行併桌作業,請重新選擇"_s));
    if (choosingMain) {
        host().setProperty(u"paddtableno", row->get(u"tableno"));
        // The number ends the choice of the main table, and the key lets a second touch on that
        // table be recognised.
        host().setProperty(u"paddtablepk", row->integer(u"pkno"));
        setChoice(Choice::chosen);
        return;
    }
    // A table joins its main table once, and never itself.
    if (ppkno == host().property(u"paddtablepk").integer() || isListed(host().property(u"pPklist").text(), ppkno))
        return void(host().say(u"W本桌已選入,不必重覆選取"_s));
    setChoice(Choice::further);
    // No row is joined here; the key only goes on the list. The check above has already ruled out
    // a repeat.
    list(ppkno, false);
}

}  // namespace qm::ordering
