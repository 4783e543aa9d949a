/*
 * Drives a QSerialPort from properties that may be set before the port is opened. Settings and
 * handshaking are applied at opening, or at once when the port is open already, while the device
 * is looked up at opening. Text passes through Big5 conversion on top of the byte functions. Reads
 * first let Qt collect what has arrived, so they need no event loop, and port errors end in one
 * function that throws with the device's name.
 */
#include "platform/desktop/serial_port.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>

#include <array>

#include "platform/desktop/serial_device.h"
#include "platform/values/big5.h"
#include "platform/values/error.h"

namespace qm {
namespace {

// Limits each wait for progress, not the whole output.
constexpr int longestWriteMilliseconds = 3000;

struct LineSettings {
    int baudRate;
    QSerialPort::Parity parity;
    QSerialPort::DataBits dataBits;
    QSerialPort::StopBits stopBits;
};

// Spaces and letter case do not matter: "9600, n, 8, 1" passes. At most seven digits of baud rate
// are let through, so toInt() cannot overflow.
LineSettings parseSettings(const QString& settings) {
    static const QRegularExpression form(uR"(^([1-9]\d{1,6}),([NEOSM]),([5-8]),([12])$)"_s);
    const auto parts = form.match(settings.toUpper().remove(u' '));
    if (!parts.hasMatch())
        throw ValueError(Text(u"連接埠設定「%1」不正確", u"\"%1\" is not a serial port setting").arg(settings));
    constexpr std::array parities{QSerialPort::NoParity, QSerialPort::EvenParity, QSerialPort::OddParity,
                                  QSerialPort::SpaceParity, QSerialPort::MarkParity};
    // The letter's place in "NEOSM" picks the parity, so that text and the array must keep the
    // same order. Qt's data and stop bit values equal their numbers: "9600,E,7,2" gives index 1,
    // even parity, Data7 and TwoStop.
    return {parts.captured(1).toInt(), parities.at(u"NEOSM"_s.indexOf(parts.captured(2))),
            QSerialPort::DataBits(parts.captured(3).toInt()), QSerialPort::StopBits(parts.captured(4).toInt())};
}

QSerialPort::FlowControl flowControlFor(int handshaking) {
    if (handshaking == SerialPort::noHandshake) return QSerialPort::NoFlowControl;
    // QSerialPort takes one kind of flow control at a time; rtsCtsAndXonXoff becomes hardware
    // control.
    return handshaking == SerialPort::xonXoff ? QSerialPort::SoftwareControl : QSerialPort::HardwareControl;
}

}  // namespace

SerialPort::SerialPort(const Paths& paths, QObject* parent)
    : QObject(parent), paths_(paths), port_(std::make_unique<QSerialPort>()), settings_(u"9600,N,8,1"_s) {}

SerialPort::~SerialPort() = default;

// The number 3 and the texts "3" and "com3" all become COM3; other text is taken as a path. A link
// of that name is followed before the numbering of serialDevice() is tried.
QString SerialPort::device() const {
    QString name = commPort_.toString().trimmed();
    bool isNumber = false;
    const int number = name.mid(name.startsWith(u"COM", Qt::CaseInsensitive) ? 3 : 0).toInt(&isNumber);
    if (isNumber) name = u"COM%1"_s.arg(number);

    const QFileInfo file(paths_.resolve(name));
    if (file.isSymLink()) return file.symLinkTarget();
    if (!isNumber) return file.filePath();
    return serialDevice(number);
}

void SerialPort::setSettings(const QString& settings) {
    // Called for its exception alone: a bad text leaves the former settings in place.
    parseSettings(settings);
    settings_ = settings;
    if (portOpen()) configure();
}

void SerialPort::setHandshaking(int handshaking) {
    handshaking_ = handshaking;
    if (portOpen()) configure();
}

void SerialPort::configure() {
    const LineSettings line = parseSettings(settings_);
    if (!port_->setBaudRate(line.baudRate) || !port_->setParity(line.parity) || !port_->setDataBits(line.dataBits) ||
        !port_->setStopBits(line.stopBits) || !port_->setFlowControl(flowControlFor(handshaking_)))
        fail();
}

bool SerialPort::portOpen() const {
    return port_->isOpen();
}

void SerialPort::setPortOpen(bool open) {
    // Opening an open port does nothing, so a new port number needs a close first.
    if (open == portOpen()) return;
    if (!open) return port_->close();
    port_->setPortName(device());
    // QSerialPort keeps values set while it is closed and applies them as it opens.
    configure();
    if (!port_->open(QIODevice::ReadWrite)) fail();
    port_->clear(QSerialPort::Input);  // what came while it was closed is stale
}

int SerialPort::inBufferCount() {
    if (!portOpen()) return 0;
    // bytesAvailable() counts only Qt's own buffer; this call moves arrived bytes into it without
    // waiting.
    awaitInput(0);
    return int(port_->bytesAvailable());
}

void SerialPort::awaitInput(int milliseconds) {
    requireOpen();
    // An error stays set until cleared, and an old one would be taken for a failure of this wait.
    // A timeout only means that nothing came.
    port_->clearError();
    if (!port_->waitForReadyRead(milliseconds) && port_->error() != QSerialPort::TimeoutError &&
        port_->error() != QSerialPort::NoError)
        fail();
}

QByteArray SerialPort::input() {
    awaitInput(0);
    // With a length of 4 and 10 bytes there, 4 are taken and 6 stay for the next call.
    return inputLen_ > 0 ? port_->read(inputLen_) : port_->readAll();
}

void SerialPort::output(const QByteArray& bytes) {
    requireOpen();
    // write() only fills Qt's buffer; the loop below waits until that is empty.
    if (port_->write(bytes) != bytes.size()) fail();
    while (port_->bytesToWrite() > 0)
        if (!port_->waitForBytesWritten(longestWriteMilliseconds)) fail();
}

QString SerialPort::inputText() {
    // A closed port gives an empty text here, whereas input() throws.
    return portOpen() ? big5::decode(input()) : QString();
}

void SerialPort::outputText(const QString& text) {
    output(big5::encode(text));
    // Reached only when the output succeeded; after an exception the former text remains.
    lastOutput_ = text;
}

void SerialPort::requireOpen() const {
    if (!portOpen()) throw FileError(device(), {u"連接埠尚未開啟", u"the port is not open"});
}

void SerialPort::fail() const {
    throw FileError(device(), Text(u"無法使用連接埠 (%1)", u"the port cannot be used (%1)").arg(port_->errorString()));
}

}  // namespace qm
