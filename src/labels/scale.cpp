#include "labels/scale.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtDebug>

#include "core/settings_marks.h"
#include "platform/values/error.h"

namespace qm {
namespace {

using namespace std::chrono_literals;

constexpr int enoughCharacters = 90;
constexpr int significantLineLength = 30;
constexpr int glanceMilliseconds = 20;

/// A scale that sends only three lines a second fills the buffer in this time.
constexpr auto longestSilence = 2s;

/// The newest line that reports a load at rest and that the scale repeated at once.
QString stableLine(const QByteArray& received) {
    static const QRegularExpression lineEnd(u"\r\n|\r|\n"_s);
    QStringList lines = QString::fromLatin1(received).split(lineEnd);
    for (QString& line : lines) line = trim(line.left(significantLineLength));
    for (qsizetype i = lines.size() - 2; i >= 0; --i)
        if (lines[i] == lines[i + 1] && lines[i].contains(u"ST,GS,+")) return lines[i];
    return {};
}

/// Lets the port collect until the deadline, or until `isOver`.
void listen(Context& context, SerialPort& control, QDeadlineTimer deadline, const std::function<bool()>& isOver) {
    while (!deadline.hasExpired() && !isOver()) {
        control.awaitInput(glanceMilliseconds);
        context.messages().keepPainted();
    }
}

/// The time that the settings give the load to come to rest; a key or a click cuts it short.
void letSettle(Context& context, SerialPort& control, std::chrono::seconds time) {
    Messages& messages = context.messages();
    messages.showStatus(context.tr({u"秤重讀取中", u"Reading the scale"}));
    const auto clear = qScopeGuard([&] { messages.clearStatus(); });
    listen(context, control, time, [&] { return messages.takeKey().has_value(); });
}

QByteArray collect(Context& context, SerialPort& control, const Value& port) {
    const auto close = qScopeGuard([&] { control.setPortOpen(false); });
    control.setPortOpen(false);
    control.setCommPort(port.isNumber() ? QVariant(port.integer()) : QVariant(port.text()));
    control.setSettings(u"9600,N,8,1"_s);
    control.setInputLen(0);
    control.setPortOpen(true);

    if (const int seconds = context.markNumber(marks::scaleWaitSeconds); seconds > 0)
        letSettle(context, control, std::chrono::seconds(seconds));
    const auto hasEnough = [&] { return control.inBufferCount() >= enoughCharacters; };
    listen(context, control, longestSilence, hasEnough);
    return hasEnough() ? control.input() : QByteArray();
}

template <class Option>
Option optionAt(const Context& context, Mark mark) {
    return static_cast<Option>(context.markNumber(mark));
}

}  // namespace

Decimal weightIn(const QByteArray& received, ScaleUnit unit, ScaleModel model) {
    const QString line = stableLine(received);
    const auto number = [&](int first, int last) { return Decimal::leading(line.mid(first - 1, last - first + 1)); };
    if (unit == ScaleUnit::kilogram) return number(8, 14);
    if (unit == ScaleUnit::catty) return number(8, 11) + number(12, 15) / 16;

    // Otherwise the AE3-30 always sends kilograms, and the APP-II what it displays.
    if (model == ScaleModel::ae330) {
        if (unit == ScaleUnit::gram) return number(8, 14) * 1000;
        if (unit == ScaleUnit::hundredGrams) return number(8, 14) * 10;
    } else if (model == ScaleModel::appII) {
        if (unit == ScaleUnit::gram) return number(8, 13);
        if (unit == ScaleUnit::hundredGrams) return number(8, 13) / 100;
        if (unit == ScaleUnit::pound || unit == ScaleUnit::ounce) return number(8, 14);
    }
    return 0;
}

Decimal readweight(Context& context, SerialPort& control, const Value& port) {
    if (port.isEmpty()) return 0;
    try {
        return weightIn(collect(context, control, port), optionAt<ScaleUnit>(context, marks::scaleUnit),
                        optionAt<ScaleModel>(context, marks::scaleModel));
    } catch (const FileError& error) {
        qWarning("%s", error.what());  // the caller tells the user that no weight came
        return 0;
    }
}

void addScale(Context& context) {
    context.procedures().addTyped(u"readweight", [&context](SerialPort* control, const Value& port) {
        return readweight(context, *control, port);
    });
}

}  // namespace qm
