#include "framework/print_panel.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>

#include "core/marks.h"
#include "framework/screen_base.h"
#include "platform/programs/program_runner.h"
#include "support/screen_driver.h"
#include "support/workstation.h"

namespace qm {
namespace {

using Call = std::tuple<int, int, int, QString>;

// The form set's name `goodsrpt` matters: the panel builds the names `ex_goodsrpt` and
// `Scr_goodsrpt` from it. Both controls are made by member initializers, after the base screen
// exists and before the constructor's body lays them out.
class ReportScreen : public stdforms {
public:
    explicit ReportScreen(Context& context) : stdforms(context, u"goodsrpt", {u"商品報表", u"Products"}) {
        body().addWidget(panel);
        body().addWidget(chooser);
        body().addStretch();
        panel->setRun([this](int code, int first, int last, const QString& program) {
            calls.emplace_back(code, first, last, program);
        });
    }

    prtseter* panel = new prtseter(*this, u"prtseter1");
    pchoice_p* chooser = new pchoice_p(*this, u"pchoice_p1");
    std::vector<Call> calls;
};

class PrintPanel : public WorkstationTest {
protected:
    /// A page-range window that answers as the real one does, in the caller's `lcPagescope`.
    void answerPages(const Value& scope) {
        // A null scope plays a window that was closed without an answer: it leaves `lcPagescope`
        // untouched, so the panel has to cope with no value there.
        context.forms().add(u"getppage", [this, scope](const Values&) {
            if (!scope.isNull()) context.variables().set(u"lcPagescope", scope);
            return scope;
        });
    }
};

TEST_F(PrintPanel, ButtonsCallTheRunProcedureWithTheirCodes) {
    ReportScreen screen(context);
    openScreen(screen);
    click(screen, u"prtseter1.prtbtn");
    click(screen, u"prtseter1.prvbtn");
    click(screen, u"prtseter1.trsbtn");
    click(screen, u"prtseter1.exportbtn");
    // A plain click asks for no pages, so the range stays 0, 0. Only the export button names a
    // program, made of `ex_` and the form set's name.
    EXPECT_THAT(screen.calls, testing::ElementsAre(Call{1, 0, 0, {}}, Call{2, 0, 0, {}}, Call{3, 0, 0, {}},
                                                   Call{6, 0, 0, u"ex_goodsrpt"_s}));
    EXPECT_EQ(screen.chooser->value(), 2);
    // Qt doesn't shrink a window below its minimum size, so a panel needing more room would leave
    // the width above 1024.
    screen.resize(1024, 728);
    EXPECT_EQ(screen.width(), 1024) << "the panel fits a 1024-pixel screen";
    screenshot(screen, u"print_panel"_s);
}

TEST_F(PrintPanel, AProgramReadsAndSetsTheChoiceOfOutputByName) {
    ReportScreen screen(context);
    int chosenOnOk = 0;
    openScreen(screen);
    // Programs find the screen under the name `ooKey` only while this frame exists, so it has to
    // last through the clicks below.
    const Variables::Frame variables(context.variables(), {{u"ooKey", &screen}});
    screen.on(screen.chooser->goprnbtn(), &QPushButton::clicked,
              [&] { chosenOnOk = context.programs().runCommand(u"return ooKey.pchoice_p1.devset.value"_s).integer(); });
    click(screen, u"pchoice_p1.goprnbtn");
    EXPECT_EQ(chosenOnOk, 2) << "the screen, chosen at the start";

    click(screen, u"pchoice_p1.devset.Option3");
    click(screen, u"pchoice_p1.goprnbtn");
    EXPECT_EQ(chosenOnOk, 3);

    // Names are matched whatever their case. The first assignment selects option 1; the second, 7,
    // must leave it selected.
    context.programs().runCommand(u"ooKey.PCHOICE_P1.DEVSET.value = 1; ooKey.pchoice_p1.devset.value = 7"_s);
    EXPECT_EQ(screen.chooser->value(), 1) << "a number that is no option changes nothing";
    EXPECT_TRUE(member<QRadioButton>(screen, u"pchoice_p1.devset.Option1").isChecked());
}

TEST_F(PrintPanel, RightClickAsksForThePages) {
    // An open end is passed on as 0, so "5-" becomes 5, 0, and "ALL" becomes 0, 0 like a plain
    // click. Only "NOPRT" stops the run altogether.
    const std::pair<Value, std::optional<Call>> cases[]{
        {u"    1-100"_s, Call{1, 1, 100, {}}},
        {u"5-"_s, Call{1, 5, 0, {}}},
        {u"ALL"_s, Call{1, 0, 0, {}}},
        {Value(), Call{1, 0, 0, {}}},  // closed by its close box
        {u"NOPRT"_s, std::nullopt},
    };
    for (const auto& [scope, call] : cases) {
        answerPages(scope);
        // A new screen for each case starts with no recorded calls.
        ReportScreen screen(context);
        openScreen(screen);
        rightClick(screen, u"prtseter1.prtbtn");
        EXPECT_EQ(screen.calls.size(), call ? 1U : 0U) << scope.toString().toStdString();
        // A failed size check doesn't end the test, so the first call is read only if there is
        // one.
        if (call && !screen.calls.empty()) {
            EXPECT_EQ(screen.calls[0], *call);
        }
    }
}

TEST_F(PrintPanel, SetUpAndAdjustmentButtonsOpenTheirForms) {
    int listed = 0;
    context.procedures().addTyped(u"setprinter", [&] { ++listed; });
    Values adjusted;
    context.forms().add(u"Scr_goodsrpt", [&](const Values& arguments) {
        adjusted = arguments;
        return Value();
    });
    context.setMark(marks::driverPageSetup, u"1"_s);
    ReportScreen screen(context);
    openScreen(screen);
    click(screen, u"prtseter1.prtsetbtn");
    EXPECT_EQ(listed, 1) << "mark 85 '1' lists the page set-up in csResult";
    click(screen, u"prtseter1.prgsetbtn");
    EXPECT_EQ(adjusted, Values{u"goodsrpt"_s}) << "Scr_ and the form set's name, given that name";
    // Neither button may start a run.
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(PrintPanel, RightsAndMarksHideButtons) {
    // The marks are set before each screen is made, and the block ends the first screen before the
    // second set of marks applies.
    context.setMark(marks::hideExportButton, u"!"_s);
    context.setMark(marks::hideAdjustButton, u"1"_s);
    {
        ReportScreen screen(context);
        openScreen(screen);
        EXPECT_FALSE(member(screen, u"prtseter1.exportbtn").isVisible());
        // This mark only disables its button, whereas the one for export hides it.
        EXPECT_FALSE(member(screen, u"prtseter1.prgsetbtn").isEnabled());
        EXPECT_TRUE(member(screen, u"prtseter1.prtbtn").isVisible());
    }
    context.setMark(marks::english, u"!"_s);
    context.setMark(marks::login, u"1"_s);
    ReportScreen screen(context);
    openScreen(screen);
    // Position 3 of the string governs the preview button and position 4, cleared further down,
    // the convert button.
    screen.puserright = u"1101111"_s;
    screen.panel->applyRights();
    EXPECT_FALSE(member(screen, u"prtseter1.prvbtn").isVisible());

    // A right taken away while the screen is open: the button goes as it is about to take the focus.
    screen.puserright = u"1100111"_s;
    QWidget& convert = member(screen, u"prtseter1.trsbtn");
    ASSERT_TRUE(convert.isVisible());
    // `applyRights` isn't called after the second change, so the button must check its right by
    // itself when the focus arrives.
    convert.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(convert.isVisible());
    EXPECT_FALSE(convert.isEnabled());
    EXPECT_TRUE(member(screen, u"prtseter1.prtsetbtn").isVisible()) << "an allowed button stays";
    EXPECT_EQ(member<QPushButton>(screen, u"prtseter1.prgsetbtn").text(), u"Modify(&G)");
}

TEST_F(PrintPanel, ExitClosesWithoutALogTable) {
    // No log table is created here, and leaving must not depend on one.
    ReportScreen screen(context);
    openScreen(screen);
    click(screen, u"prtseter1.exitbtn");
    EXPECT_TRUE(screen.isReleased());
}

}  // namespace
}  // namespace qm
