#pragma once

#include <QObject>
#include <QVariant>

#include <memory>

#include "platform/values/paths.h"

class QSerialPort;

namespace qm {

/// The serial communications control, for the scale and the customer display. Failures throw FileError, naming the
/// port. Programs reach it through the properties below, whose texts are Big5 on the wire.
///
/// Port number n is the device that a link named COMn in the program folder points to. Without such a link it is
/// /dev/ttyS(n-1) when that is a real port, else /dev/ttyUSB(n-1).
class SerialPort : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant CommPort READ commPort WRITE setCommPort)
    Q_PROPERTY(QString Settings READ settings WRITE setSettings)
    Q_PROPERTY(int InputLen READ inputLen WRITE setInputLen)
    Q_PROPERTY(int Handshaking READ handshaking WRITE setHandshaking)
    Q_PROPERTY(bool PortOpen READ portOpen WRITE setPortOpen)
    Q_PROPERTY(int InBufferCount READ inBufferCount)
    Q_PROPERTY(QString Input READ inputText STORED false)
    Q_PROPERTY(QString Output READ lastOutput WRITE outputText STORED false)

public:
    /// The values of `Handshaking`.
    enum Handshake { noHandshake, xonXoff, rtsCts, rtsCtsAndXonXoff };

    explicit SerialPort(const Paths& paths, QObject* parent = nullptr);
    ~SerialPort() override;

    /// A port number, or the path of a device. It counts from the next opening.
    QVariant commPort() const { return commPort_; }
    void setCommPort(const QVariant& port) { commPort_ = port; }

    /// Baud rate, parity (N, E, O, M, S), data bits and stop bits: "9600,N,8,1". Throws ValueError for another form.
    QString settings() const { return settings_; }
    void setSettings(const QString& settings);

    /// The most bytes that one `input` takes; 0 for all that have arrived.
    int inputLen() const { return inputLen_; }
    void setInputLen(int bytes) { inputLen_ = bytes; }

    int handshaking() const { return handshaking_; }
    void setHandshaking(int handshaking);

    bool portOpen() const;
    void setPortOpen(bool open);

    /// The bytes that have arrived and are not yet taken.
    int inBufferCount();

    /// Waits for more of them, at most that long.
    void awaitInput(int milliseconds);
    QByteArray input();

    /// Returns when the system has taken all the bytes.
    void output(const QByteArray& bytes);

    QString inputText();
    void outputText(const QString& text);
    QString lastOutput() const { return lastOutput_; }

    /// The device that `CommPort` stands for.
    QString device() const;

private:
    void configure();
    void requireOpen() const;
    [[noreturn]] void fail() const;

    Paths paths_;
    std::unique_ptr<QSerialPort> port_;
    QVariant commPort_ = 1;
    QString settings_;
    int inputLen_ = 0;
    int handshaking_ = noHandshake;
    QString lastOutput_;
};

}  // namespace qm
