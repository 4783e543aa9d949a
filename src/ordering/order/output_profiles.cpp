// The customer output of each control: which settings it reads.

#include "ordering/order/customer_output.h"
#include "ordering/order/marks.h"

namespace qm::ordering::outputs {
namespace {

// The names are parted at single blanks; two blanks in a row would give an empty field name.
QStringList fields(QStringView names) {
    return names.toString().split(u' ');
}

// The switch is kept as a condition on the mark and not as its present outcome, which is why the
// profiles below can be static.
PoleProfile poleAt(Mark on, Mark type) {
    return {.on = is(on, u'1'), .type = type};
}

/// For the controls that know no escape-sequence display.
PoleProfile textPoleAt(Mark on, Mark type) {
    // Neither `atTwo` nor `otherwise` leads to escape sequences here, as both name the price and
    // the total.
    return {.on = is(on, u'1'), .type = type, .atTwo = PoleType::priceAndTotal, .otherwise = PoleType::priceAndTotal};
}

// Completes a screen that the caller has begun: the row fields and `rowsOfWholeOrder` come in with
// it, and the rest is set here.
OutputProfile quickSeries(ScreenProfile screen) {
    screen.itemCount = members::restaurantQuantity;
    // Both marks must agree: the second screen is switched on and its kind is 0.
    screen.on = is(marks::quickSecondScreen, u'1') && is(marks::quickScreenKind, u'0');
    // This copies the switch set just above, so the two steps cannot trade places. A control that
    // sends the rows of the whole order leaves `rowsByLine` as it came.
    if (!screen.rowsOfWholeOrder) screen.rowsByLine = screen.on;
    PoleProfile pole = poleAt(marks::counterPole, marks::counterPoleType);
    // A pole of type 2 goes without the port test, as in gmenubtn.
    pole.testsPort = isNot(marks::counterPoleType, u'2');
    return {PoleLayout::button, pole, screen};
}

}  // namespace

// The second-screen mark decides between the two outputs: 0 leaves only the pole possible, any
// other value turns on the screen. The pole also needs a `customerOutput` of at least 1, compared
// as text, so an empty mark or 0 keeps it off while 1 and 2 let it through. Rows by line need a
// second-screen mark of exactly 1.
const OutputProfile& thobj() {
    // Built once, at the first call; later calls give the same object, so a caller may keep the
    // reference.
    static const OutputProfile profile{
        .pole = {.on = is(marks::salesSecondScreen, u'0') &&
                       Switch([](const Context& context) { return context.mark(marks::customerOutput) >= u"1"; }),
                 .type = marks::salesPoleType,
                 .otherwise = PoleType::priceAndTotal,
                 .mode = marks::salesPoleMode,
                 .width = marks::salesPoleWidth},
        .screen = {.on = isNot(marks::salesSecondScreen, u'0'),
                   .rowsByLine = is(marks::salesSecondScreen, u'1') && is(marks::salesScreenRows, u'1'),
                   .rowFields = fields(u"goodname2 okind tradeqty saleprice")}};
    return profile;
}

// There is no screen part, so only the pole settings differ from the defaults.
const OutputProfile& thobjs() {
    static const OutputProfile profile{.pole = {.on = is(marks::serverPole, u'1'),
                                                .type = marks::serverPoleType,
                                                .otherwise = PoleType::priceAndTotal,
                                                .mode = marks::serverPoleMode,
                                                .width = marks::serverPoleWidth}};
    return profile;
}

// The display type falls back to price and total through textPoleAt.
const OutputProfile& thobjpr() {
    static const OutputProfile profile{.pole = textPoleAt(marks::processPole, marks::processPoleType)};
    return profile;
}

// Unlike thobjpr it takes poleAt, which leaves `atTwo` and `otherwise` at their defaults.
const OutputProfile& thobjr() {
    static const OutputProfile profile{.pole = poleAt(marks::rentalPole, marks::rentalPoleType)};
    return profile;
}

// A mark of its own chooses the figure that an escape-sequence display shows.
const OutputProfile& thobjtax() {
    static const OutputProfile profile{.pole = {.on = is(marks::currencyPole, u'1'),
                                                .type = marks::currencyPoleType,
                                                .escapeShows = marks::currencyEscapeShows}};
    return profile;
}

// Pole and screen hang on separate marks, so both can be on at once. The pole marks are those that
// quickSeries reads too.
const OutputProfile& thobjp() {
    static const OutputProfile profile{
        .pole = poleAt(marks::counterPole, marks::counterPoleType),
        .screen = {.on = is(marks::photoSecondScreen, u'1') && is(marks::photoScreenKind, u'0'),
                   .rowsOfWholeOrder = true,
                   .rowFields = fields(u"goodname2 okind rem tradeqty saleprice prtmark")}};
    return profile;
}

// Shares its pole marks with thobjmt, but reads a mark for the escape figure and sets the amount
// as the line's figure, where thobjmt knows no such display.
const OutputProfile& thobjmp() {
    static const OutputProfile profile{.pole = {.on = is(marks::memberPole, u'1'),
                                                .type = marks::memberPoleType,
                                                .escapeShows = marks::memberEscapeShows,
                                                .lineFigure = EscapeFigure::amount}};
    return profile;
}

// The item count is a count of lines here, not a sum of quantities.
const OutputProfile& thobjmt() {
    static const OutputProfile profile{
        .pole = textPoleAt(marks::memberPole, marks::memberPoleType),
        .screen = {.on = is(marks::timedSecondScreen, u'1') && is(marks::timedScreenKind, u'0'),
                   .itemCount = members::lineCount,
                   .rowsOfWholeOrder = true,
                   .rowFields = fields(u"goodname2 rem tradeqty saleprice tunitqty")}};
    return profile;
}

// One mark excludes the other output: `customerOutput` 1 turns on the pole and 2 the screen. The
// condition for the rows repeats the 2, so that the row mark alone cannot start them.
const OutputProfile& gmenubtn() {
    static const OutputProfile profile{
        .layout = PoleLayout::button,
        .pole = {.on = is(marks::customerOutput, u'1'),
                 .type = marks::restaurantPoleType,
                 .otherwise = PoleType::escape,
                 .mode = marks::restaurantPoleMode,
                 .width = marks::restaurantPoleWidth,
                 .testsPort = isNot(marks::restaurantPoleType, u'2')},
        .screen = {.on = is(marks::customerOutput, u'2'),
                   .itemCount = members::lineCount,
                   .rowsByLine = is(marks::customerOutput, u'2') && is(marks::restaurantScreenRows, u'1'),
                   .rowFields = fields(u"goodname2 okind gnote2 rem tradeqty saleprice prtmark bpkno")}};
    return profile;
}

// Leaves `rowsOfWholeOrder` unset, so quickSeries makes the rows by line follow the screen's
// switch.
const OutputProfile& tgmenubtn() {
    static const OutputProfile profile =
        quickSeries({.rowFields = fields(u"goodname2 okind rem tradeqty saleprice prtmark bpkno")});
    return profile;
}

// Asks for the rows of the whole order, so quickSeries does not touch `rowsByLine`.
const OutputProfile& tamenubtn() {
    static const OutputProfile profile = quickSeries({.rowsOfWholeOrder = true, .rowFields = fields(u"rem saleprice")});
    return profile;
}

}  // namespace qm::ordering::outputs
