/*
 * Turns the order's current line and a total into what the customer sees on a pole display and a
 * second screen. Each output has its own switch, and the profile of the control decides the
 * format, the port and the fields. One echo of the line feeds both outputs, so the caller must
 * have made the right line current first. The second screen's rows are either changed one at a
 * time or mirrored from the whole order.
 */
#include "ordering/order/customer_output.h"

#include <QScopeGuard>

#include "ordering/order/goods.h"
#include "ordering/order/marks.h"
#include "platform/desktop/serial_port.h"

namespace qm::ordering {
namespace {

// The flags '0' and '1' mean the same for every control; '2' and whatever is left are read through
// the profile, so one stored flag can choose different displays for different controls.
PoleType typeOf(const Context& context, const PoleProfile& pole) {
    if (context.markIs(pole.type, u'0')) return PoleType::itemText;
    if (context.markIs(pole.type, u'1')) return PoleType::priceAndTotal;
    return context.markIs(pole.type, u'2') ? pole.atTwo : pole.otherwise;
}

/// Nothing when the setting names no character mode.
std::optional<PoleFormat> formatOf(const Context& context, const OutputProfile& profile, PoleType type) {
    PoleFormat format{.type = type, .layout = profile.layout};
    if (profile.pole.mode) {
        // The position in the list is cast to `CharacterMode`, so the order of that enumeration
        // must match the flags. A flag outside the list gives -1, and then no text is sent.
        const int mode = QStringList{u"0"_s, u"1"_s, u"2"_s}.indexOf(context.mark(*profile.pole.mode));
        if (mode < 0) return std::nullopt;
        format.mode = static_cast<CharacterMode>(mode);
        // A profile that sets `mode` must set `width` too, since it is read unchecked here. A
        // width of 0 or less leaves the default of `PoleFormat`.
        if (const int width = context.markNumber(*profile.pole.width); width > 0) format.width = width;
    } else if (type == PoleType::itemText) {
        format.mode = CharacterMode::fullWidth;
    } else {
        format.width = 20;
    }
    return format;
}

/// The port is open only for the write, so that it is free between touches.
void sendToTextDisplay(const Host& host, const QByteArrayList& outputs) {
    auto& port = host.member<SerialPort>(members::polePort);
    // The handshaking is read before it is changed below. The guard also runs when opening or
    // writing throws, and closes the port before it puts the old handshaking back.
    const auto restore = qScopeGuard([&port, handshaking = port.handshaking()] {
        port.setPortOpen(false);
        port.setHandshaking(handshaking);
    });
    port.setCommPort(toVariant(host.property(u"pdispport")));
    port.setHandshaking(SerialPort::noHandshake);
    port.setPortOpen(true);
    for (const QByteArray& bytes : outputs) port.output(bytes);
}

// Unlike the text display, this port is neither opened nor closed here.
void sendToEscapeDisplay(const Host& host, const PoleProfile& pole, const Echo& echo) {
    const bool showsLine = host.context().markIs(pole.escapeShows.value_or(marks::escapeShows), u'0');
    auto& port = host.member<SerialPort>(members::escapePort);
    for (const QByteArray& bytes : escapeSequences(echo, showsLine ? pole.lineFigure : EscapeFigure::total))
        port.output(bytes);
}

void showOnPole(const Host& host, const OutputProfile& profile, const Echo& echo) {
    const PoleType type = typeOf(host.context(), profile.pole);
    if (type == PoleType::none) return;
    try {
        // An empty list only opens and closes the port. If that throws, the display is skipped
        // altogether, even an escape display, which writes to another port.
        if (host.has(profile.pole.testsPort)) sendToTextDisplay(host, {});
        if (type == PoleType::escape)
            sendToEscapeDisplay(host, profile.pole, echo);
        else if (const auto format = formatOf(host.context(), profile, type))
            sendToTextDisplay(host, poleTexts(echo, *format));
    } catch (const FileError& error) {
        // A display that is unplugged must not hold up the queue with a message at every touch.
        qWarning("%s", error.what());
    }
}

}  // namespace

// The pole's failures of type `FileError` are caught on the way, so the second screen is still
// served after them.
void CustomerOutput::show(Decimal total, const Row& more) const {
    const Host& host = order_.host();
    if (host.has(profile_.pole.on)) showOnPole(host, profile_, echoOf(total));
    if (!host.has(profile_.screen.on)) return;

    Echo echo = echoOf(total);
    // Changed only after the pole has had its own echo, so `rem` never reaches the pole.
    if (profile_.layout == PoleLayout::button) echo.name = trim(echo.name) + trim(order_.lines().text(u"rem"));
    screen_.show(echo, Decimal::leading(host.box(profile_.screen.itemCount).toString()), more);
    if (profile_.screen.rowsOfWholeOrder) screen_.mirror(allRows());
}

// A field in `instead` wins over the line's own value, and the order itself is not changed.
void CustomerOutput::appendRow(const Row& instead) const {
    if (!keepsRows()) return;
    Row row = rowOf(order_.lines());
    for (const auto& [field, value] : instead) row.set(field, value);
    screen_.append({row});
}

void CustomerOutput::rewriteRow() const {
    if (keepsRows()) screen_.rewrite({rowOf(order_.lines())});
}

void CustomerOutput::rewriteAllRows() const {
    if (keepsRows()) screen_.rewrite(allRows());
}

void CustomerOutput::dropRows(const std::set<int>& keys) const {
    if (keepsRows()) screen_.drop(keys);
}

// The tile's name is looked up in the goods table at each call, so mirroring a whole order costs
// one lookup a line when the rows carry `goodname2`.
QString CustomerOutput::nameOf(const FieldReader& line) const {
    return profile_.layout == PoleLayout::tile ? goodsName(source_, line.text(u"goodno")) : line.text(u"goodname2");
}

Row CustomerOutput::rowOf(const FieldReader& line) const {
    Row row{{u"pkno", line.get(u"pkno")}};
    for (const QString& field : profile_.screen.rowFields)
        row.add({field, field == u"goodname2" ? trim(nameOf(line)) : line.get(field)});
    return row;
}

Rows CustomerOutput::allRows() const {
    Rows rows;
    order_.forEachLine([&](const Cursor& line) { rows.push_back(rowOf(line)); });
    return rows;
}

// Price, quantity and amount come from the current line; only `total` is the caller's.
Echo CustomerOutput::echoOf(Decimal total) const {
    const Cursor& line = order_.lines();
    return {nameOf(line), order_.quantityOf(line), line.number(u"saleprice"), order_.amountOf(line),
            total,        order_.decimals()};
}

}  // namespace qm::ordering
