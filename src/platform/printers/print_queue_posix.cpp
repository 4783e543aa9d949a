/*
 * Looks up a CUPS queue and hands it a finished file. `findQueue` settles the name and refuses a
 * queue that is stopped or rejecting; `submitToQueue` takes the name as given, without that check,
 * and turns a refusal by CUPS into a PrinterError.
 */
#include "platform/printers/print_queue.h"

#include <cups/cups.h>

#include <QFile>
#include <QScopeGuard>

#include "platform/printers/port.h"

namespace qm {
namespace {

int optionNumber(const cups_dest_t& queue, const char* option) {
    // CUPS keeps options as text and gives null for a missing one, which becomes 0 here, so the
    // queue then counts as neither rejecting nor stopped.
    return QByteArray(cupsGetOption(option, queue.num_options, queue.options)).toInt();
}

bool takesJobs(const cups_dest_t& queue) {
    const bool rejecting = (optionNumber(queue, "printer-type") & CUPS_PRINTER_REJECTING) != 0;
    return !rejecting && optionNumber(queue, "printer-state") != IPP_PSTATE_STOPPED;
}

QByteArray optionsFor(std::optional<Size> paper) {
    if (!paper) return "document-format=" CUPS_FORMAT_RAW;
    // Paper of 100 by 50 mm gives "media=Custom.100x50mm".
    return "document-format=" CUPS_FORMAT_PDF " print-scaling=none media=Custom." +
           QByteArray::number(paper->width.toMillimetres()) + 'x' + QByteArray::number(paper->height.toMillimetres()) +
           "mm";
}

}  // namespace

std::optional<QString> findQueue(const QString& name) {
    const QByteArray wanted = name.toUtf8().replace(' ', '_');
    cups_dest_t* queue = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : wanted.constData(), nullptr);
    if (!queue) return std::nullopt;
    const auto release = qScopeGuard([&] { cupsFreeDests(1, queue); });
    // A copy, since the guard frees the queue's own text on return and on a throw alike.
    QString found = QString::fromUtf8(queue->name);
    if (!takesJobs(*queue))
        throw PrinterError(found, {u"已暫停或不接受列印工作", u"it is paused or does not accept jobs"});
    return found;
}

void submitToQueue(const QString& queue, const QString& file, std::optional<Size> paper) {
    cups_option_t* options = nullptr;
    const int count = cupsParseOptions(optionsFor(paper).constData(), 0, &options);
    const int job =
        cupsPrintFile(queue.toUtf8().constData(), QFile::encodeName(file).constData(), "Labels", count, options);
    cupsFreeOptions(count, options);
    // CUPS numbers its jobs from 1, so 0 can only mean failure.
    if (job == 0)
        throw PrinterError(queue, Text(u"無法送出列印工作 (%1)", u"the job was not accepted (%1)")
                                      .arg(QString::fromUtf8(cupsLastErrorString())));
}

}  // namespace qm
