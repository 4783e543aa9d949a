#include "support/pseudo_terminal.h"

#include <windows.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace qm {
namespace {

/// Where scripts/serial-pairs.py marks its pairs of COM ports, one empty file "COMn-COMm" a pair. Whoever holds a
/// mark open, without sharing it, has the pair; the system lets it go with the process. A request for a port number
/// is made there too.
const QString pairMarks = QStringLiteral("C:/serial-pairs");

/// How long received() waits for more before it takes the line for quiet.
constexpr DWORD quietMilliseconds = 20;
constexpr DWORD longestWriteMilliseconds = 1000;
/// How long a new one waits for a pair that another test lets go.
constexpr auto pairWait = std::chrono::minutes(5);
/// How long plugInto waits for another test to give the port number back, and then for the link.
constexpr auto numberWait = std::chrono::minutes(5);
constexpr auto linkWait = std::chrono::seconds(10);

class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() {
        if (isOpen()) CloseHandle(handle_);
    }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Q_DISABLE_COPY(Handle)

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

Handle openPort(const QString& name, DWORD flags) {
    const std::wstring device = (QStringLiteral("\\\\.\\") + name).toStdWString();
    return Handle(CreateFileW(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, flags, nullptr));
}

}  // namespace

struct PseudoTerminal::Ends {
    QString nearEnd;
    Handle claim;  ///< the pair's mark, held open
    Handle farEnd;
    std::vector<Handle> lentNumbers;  ///< the requests for port numbers, which go when they close

    /// Takes a free pair, if there is one.
    bool claimPair();
};

PseudoTerminal::PseudoTerminal() : ends_(std::make_unique<Ends>()) {
    // Tests that run at once share the pairs: when all are taken, this waits for one to be let go.
    for (const auto giveUp = std::chrono::steady_clock::now() + pairWait; !ends_->claimPair();
         std::this_thread::sleep_for(std::chrono::milliseconds(10)))
        if (std::chrono::steady_clock::now() > giveUp)
            throw std::runtime_error("no pair of serial ports is free: scripts/serial-pairs.py makes them");
    path_ = ends_->nearEnd;
}

bool PseudoTerminal::Ends::claimPair() {
    static const QRegularExpression pairName(QStringLiteral("^(COM\\d+)-(COM\\d+)$"));
    for (const QString& mark : QDir(pairMarks).entryList(QDir::Files, QDir::Name)) {
        const auto ports = pairName.match(mark);
        if (!ports.hasMatch()) continue;
        const std::wstring markPath = QDir::toNativeSeparators(pairMarks + u'/' + mark).toStdWString();
        Handle held(CreateFileW(markPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (!held.isOpen()) continue;  // another test has it

        // What the last test on this pair left in either direction is gone before this one starts.
        if (const Handle nearPort = openPort(ports.captured(1), 0); nearPort.isOpen())
            PurgeComm(nearPort.get(), PURGE_RXCLEAR | PURGE_TXCLEAR);
        // Synchronous: Wine lets an overlapped read wait past its timeout. The sender's writes and received()'s reads
        // go one at a time then, which a read's quiet time delays at most.
        Handle farPort = openPort(ports.captured(2), 0);
        if (!farPort.isOpen()) throw std::runtime_error("the far end of a serial pair cannot be opened");
        // A read gives what has come and waits for the first byte only that long; a write that the line does not
        // take in time is lost, as on a real line.
        COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, quietMilliseconds, 0, longestWriteMilliseconds};
        if (!SetCommTimeouts(farPort.get(), &timeouts) || !PurgeComm(farPort.get(), PURGE_RXCLEAR | PURGE_TXCLEAR))
            throw std::runtime_error("the far end of a serial pair cannot be set up");
        claim = std::move(held);
        farEnd = std::move(farPort);
        nearEnd = ports.captured(1);
        return true;
    }
    return false;
}

PseudoTerminal::~PseudoTerminal() {
    sender_ = {};
}

void PseudoTerminal::plugInto(const QString&, int number) const {
    // Windows names its ports alike for every installation: COM3 is the system's, so the near end is lent the
    // number for as long as this lives, and a test that wants the same number meanwhile waits.
    const QString name = QStringLiteral("COM%1").arg(number);
    // Not "COM3": that names the port itself in every folder.
    const std::wstring request = QDir::toNativeSeparators(pairMarks + QStringLiteral("/wanted-") + name).toStdWString();
    const auto giveUp = std::chrono::steady_clock::now() + numberWait;
    Handle lent;
    while (!(lent = Handle(CreateFileW(request.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                       CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr)))
                .isOpen()) {
        if (std::chrono::steady_clock::now() > giveUp) throw std::runtime_error("the port is taken");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const QByteArray nearName = path_.toLatin1();
    DWORD written = 0;
    if (!WriteFile(lent.get(), nearName.constData(), DWORD(nearName.size()), &written, nullptr) ||
        !FlushFileBuffers(lent.get()))
        throw std::runtime_error("the port cannot be asked for");
    QFile linked(pairMarks + QStringLiteral("/linked-") + name);
    for (const auto late = std::chrono::steady_clock::now() + linkWait;
         !(linked.open(QIODevice::ReadOnly) && linked.readAll() == nearName); linked.close()) {
        if (std::chrono::steady_clock::now() > late) throw std::runtime_error("the port is not linked");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ends_->lentNumbers.push_back(std::move(lent));
}

void PseudoTerminal::send(const QByteArray& bytes) const {
    DWORD written = 0;
    WriteFile(ends_->farEnd.get(), bytes.constData(), DWORD(bytes.size()), &written, nullptr);
}

void PseudoTerminal::keepSending(const QByteArray& bytes) {
    sender_ = {};
    sender_ = std::jthread([this, bytes](const std::stop_token& stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(5))) send(bytes);
    });
}

QByteArray PseudoTerminal::received() const {
    QByteArray bytes;
    std::array<char, 1024> piece{};
    for (DWORD count = 0;
         ReadFile(ends_->farEnd.get(), piece.data(), DWORD(piece.size()), &count, nullptr) && count > 0;)
        bytes.append(piece.data(), int(count));
    return bytes;
}

}  // namespace qm
