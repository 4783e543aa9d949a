#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QThread>
#include <QTimer>

#include "core/globals.h"
#include "ordering/floor/area_row_button.h"
#include "ordering/floor/dining_tables.h"
#include "ordering/floor/floor_plan.h"
#include "ordering/floor/marks.h"
#include "ordering/floor/table_row_button.h"
#include "support/ordering_host.h"
#include "support/screen_driver.h"

namespace qm::ordering {

// The columns must cover the fields that draw() writes. Tests also read some of them in another
// case, such as tamount for Tamount.
constexpr QStringView tableFields =
    u"areano C(10), pkno N(5), line_no N(5), tableno C(20), tablename C(20), tbtype N(2), tbcolor N(10), "
    u"tbfont C(30), tbtop N(14,4), tbleft N(14,4), tbwidth N(14,4), tbHeight N(14,4), acttop N(14,4), "
    u"actleft N(14,4), actWidth N(14,4), actheight N(14,4), tbpamt N(14,4), nowcond C(10), intime C(5), "
    u"inpeople N(5), Tamount N(14,4), prncond N(1), usetime N(5), opmark N(1), opuser C(30), paylock N(1), "
    u"tablebind N(1), btableno C(20), qmmark N(1), sonmark N(1), mpkno N(5), mtableno C(20), savemark N(1)";

// The five status colours all differ, so the colour of a button is enough to tell which status it
// was drawn in.
constexpr int emptyColour = 0xE0F0E0;
constexpr int reservedColour = 0x80E0FF;
constexpr int diningColour = 0x6060F0;
constexpr int paidColour = 0xC0C0C0;
constexpr int joinedColour = 0xF0A040;

/// A floor plan of area A on the test host: the table file, the areas, the open orders, the users, and the buttons
/// in `tablectn`, each drawn from its row.
class FloorPlan : public OrderingHost {
protected:
    explicit FloorPlan(Source::Mode mode) : OrderingHost(mode) {
        table(tables::diningTables, tableFields);
        table(tables::areas, u"areano C(10), imaxno N(5)", {{{u"areano", u"A"}, {u"imaxno", 20}}});
        table(tables::openOrders, u"tradeno C(20), deskno C(20)");
        // Maps the login amy to the order taker S01. A user without a row here has no taker of
        // their own, which a test can use to have an order refused.
        table(tables::users, u"logno C(20), salesno C(10)", {{{u"logno", u"amy"}, {u"salesno", u"S01"}}});
        context.set(_xNowuser, u"amy"_s);
        // The run id stands for this station: an opuser with the same text is its own mark,
        // another text that of a different station.
        context.set(_xSysrunid, u"_RUN000001"_s);
        for (const auto& [name, colour] : {std::pair{colours::free, emptyColour},
                                           {colours::reserved, reservedColour},
                                           {colours::dining, diningColour},
                                           {colours::paid, paidColour},
                                           {colours::joined, joinedColour}})
            setVariable(name, colour);
        set(marks::takerAsked);  // the order taker is the user's own
        host.setProperty(u"pnowareano", u"A"_s);
        // 0 is the state with no special command, in which a touch on a table orders.
        host.setProperty(u"pcmdtype", 0);
        host.setProperty(u"poldpkno", 0);
        host.setProperty(u"pPklist", u""_s);
        host.setProperty(u"paddtableno", u""_s);
        host.setProperty(u"paddmode", true);
        // button() finds its widgets by the path that starts with this name, so the two must
        // agree.
        plan->setObjectName(u"tablectn"_s);
        plan->setGeometry(12, 70, 600, 640);
        QPalette floor = plan->palette();
        floor.setColor(QPalette::Window, QColor(244, 241, 234));
        plan->setPalette(floor);
        plan->setAutoFillBackground(true);
        plan->show();
        plan->raise();
        // The arguments are stored before duringOrder runs, so they are kept even if the callback
        // throws. A test that leaves duringOrder unset gets a form that opens and closes at once.
        dialog(u"output4", [this](const Values& arguments) {
            forms.push_back(arguments);
            if (duringOrder) duringOrder();
        });
    }

    /// Adds the table's row and draws its button; `at` counts the places of a 4 by 4 plan.
    tablebtn& draw(QStringView number, int key, const Row& more = {}) {
        // Key 5 gives at = 4, so column 0 and row 1: left 10, top 130. Key 4 is the last in its
        // row at left 445.
        const int at = key - 1;
        Row row{{u"areano", u"A"},
                {u"pkno", key},
                {u"line_no", key},
                {u"tableno", number.toString()},
                {u"tablename", u""},
                {u"tbtype", 20},
                {u"tbcolor", 0},
                {u"tbfont", u""},
                {u"tbleft", 10 + at % 4 * 145},
                {u"tbtop", 10 + at / 4 * 120},
                {u"tbwidth", 130},
                {u"tbHeight", 105},
                {u"nowcond", u""},
                {u"intime", u""},
                {u"inpeople", 0},
                {u"Tamount", 0},
                {u"prncond", 0},
                {u"usetime", 0},
                {u"opmark", 0},
                {u"opuser", u""},
                {u"paylock", 0},
                {u"tablebind", 0},
                {u"btableno", u""},
                {u"qmmark", 0},
                {u"sonmark", 0},
                {u"mpkno", 0}};
        // Values from the caller go in last and replace the defaults of the same name.
        for (const Row::Cell& cell : more) row.set(cell.name, cell.value);
        add(tables::diningTables, row);
        auto* button = new tablebtn(screen, numbered(u"Tablebtn", key));
        // The plan becomes the owner of the button. Qt hides a widget when its parent changes, so
        // the show() below is needed.
        button->setParent(plan);
        button->ppkno = key;
        button->pnowtableno = number.toString();
        button->ptablebind = row.integer(u"tablebind");
        // Left and top follow the row, but the size is fixed at 130 by 105, which the expected bar
        // lengths are based on, whatever width the caller puts into the row.
        button->setGeometry(row.integer(u"tbleft"), row.integer(u"tbtop"), 130, 105);
        button->setCaption(number.toString());
        button->findChild<FloorShape*>(u"tableform"_s)->setCurvature(row.integer(u"tbtype"));
        // Draws the status from the row just added; later changes to the row do not show until the
        // button is refreshed.
        button->showRow(row);
        button->show();
        return *button;
    }

    void command(int command) { host.setProperty(u"pcmdtype", command); }
    // Hides the base's touch for the tests of this fixture, so that an unqualified call takes
    // table buttons.
    void touch(TableButton& button) { OrderingHost::touch(button); }

    /// The named fields of the table's row in area A.
    QString row(QStringView number, QStringView fields) {
        const std::optional<Row> found = tableByNumber(host.source(), {u"A"_s, number.toString()});
        // Returns none for a missing row, which differs from a row whose fields are empty.
        return found ? fieldsOf(*found, fields) : u"none"_s;
    }

    // Joins what the guest area of the button shows, as time, diners with amount, and status.
    QString shown(const TableButton& button) {
        return QStringList{button.findChild<DisplayBox*>(u"tbintime"_s)->text(),
                           button.findChild<DisplayBox*>(u"tbinpno"_s)->text(),
                           button.findChild<DisplayBox*>(u"tbnowcond"_s)->text()}
            .join(u'|');
    }
    static int colour(const TableButton& button) { return button.findChild<FloorShape*>(u"tableform"_s)->backColor(); }
    // The length in pixels of the bar for the dining time.
    static int bar(const TableButton& button) { return button.findChild<FloorShape*>(u"timebar"_s)->width(); }
    static bool lit(const TableButton& button, QStringView light) {
        // Asks whether the light would be seen if the button were, so the answer does not depend
        // on the windows above it.
        return button.findChild<QWidget*>(light.toString())->isVisibleTo(&button);
    }
    // Gives null when the plan has no button of that key, which tests use to check that one was
    // not made or was taken away.
    TableButton* button(int key) { return host.find<TableButton>(u"tablectn."_s + numbered(u"Tablebtn", key)); }
    QString property(QStringView name) { return host.property(name).toString(); }

    /// An area-row table button of slot `slot`, in its place on the plan and drawn from no row yet.
    qmtablebtn& slotButton(QStringView number, int slot) {
        // The name comes from the slot and not from the area, so two buttons of the same slot
        // would share one name on the plan.
        auto* button = new qmtablebtn(screen, numbered(u"Tablebtn", slot));
        button->setParent(plan);
        button->ppkno = slot;
        button->pnowtableno = number.toString();
        // The slots stand in one row, 145 apart: slot 1 at left 10, slot 4 at left 445.
        button->setGeometry(10 + (slot - 1) * 145, 10, 130, 105);
        button->show();
        return *button;
    }

    // A child of the screen, which owns it. It is made before the constructor body runs, where it
    // gets its name and place.
    QWidget* plan = new QWidget(&screen);
    std::vector<Values> forms;  ///< the arguments of each ordering form opened
    // Runs while the ordering form counts as open; empty when a test has nothing to do there.
    std::function<void()> duringOrder;
};

// The fixtures below differ in the source mode alone; this one takes it from the test parameter.
class FloorPlanInBothModes : public testing::TestWithParam<Source::Mode>, public FloorPlan {
protected:
    FloorPlanInBothModes() : FloorPlan(GetParam()) {}
};

class FloorPlanOnTheServer : public testing::Test, public FloorPlan {
protected:
    FloorPlanOnTheServer() : FloorPlan(Source::Mode::server) {}
};

class LocalFloorPlan : public testing::Test, public FloorPlan {
protected:
    LocalFloorPlan() : FloorPlan(Source::Mode::local) {}
};

}  // namespace qm::ordering
