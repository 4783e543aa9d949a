/*
 * Faxes through CUPS by running its command-line programs and reading what they print. The
 * constructor picks the queue that send() later names, and both go through ask().
 */
#include "platform/desktop/fax_queue.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/desktop/machine.h"
#include "platform/desktop/outside_program.h"
#include "platform/values/error.h"

namespace qm::desktop {
namespace {

/// Asks the print system of the computer, or of this one, and gives its answer.
QString ask(const QString& computer, const QString& program, const QStringList& arguments) {
    constexpr int patienceSeconds = 20;
    // Another computer's print system is named by "-h", placed before the other arguments.
    const QStringList server = sameName(computer, machineName()) ? QStringList() : QStringList{u"-h"_s, computer};
    return run(requireInstalled({u"列印系統", u"print system"}, {{program, server + arguments}}), patienceSeconds);
}

}  // namespace

FaxQueue::FaxQueue(const QString& computer) : computer_(computer) {
    static const QRegularExpression faxName(u"fax|傳真"_s, QRegularExpression::CaseInsensitiveOption);
    // lpstat prints one queue per line. The filter keeps their order, and value(0) gives an empty
    // string when no name matches.
    queue_ = ask(computer_, u"lpstat"_s, {u"-e"_s}).split(u'\n').filter(faxName).value(0);
    if (queue_.isEmpty()) throw Error(Text(u"%1 沒有傳真佇列", u"%1 has no fax queue").arg(computer));
}

int FaxQueue::send(const Fax& fax) const {
    const QString title = u"%1 (%2 %3)"_s.arg(fax.recipient, fax.sender, fax.senderNumber).simplified();
    // dialString() throws before lp is started, so a bad number queues nothing.
    const QString answer = ask(computer_, u"lp"_s,
                               {u"-d"_s, queue_, u"-t"_s, title, u"-o"_s, u"phone="_s + dialString(fax.number), u"-o"_s,
                                u"job-sheets=none"_s, QFileInfo(fax.document).absoluteFilePath()});
    // The space after the digits matters: for a queue "Fax-2", the text "Fax-2-12 (" gives 12 and
    // not 2. An answer that does not match gives 0.
    static const QRegularExpression job(uR"(-(\d+) )"_s);  // "request id is Fax-12 (1 file(s))"
    return job.match(answer).captured(1).toInt();
}

}  // namespace qm::desktop
