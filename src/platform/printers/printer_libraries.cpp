/*
 * Keeps a draft for each library and turns it into printer commands when the program prints.
 * Texts, barcodes and pictures collect in the draft; `print` hands its page to the port's job,
 * which rasterises it and calls back for the commands in the right language. Commands that the
 * program writes itself are checked and passed on, but those that change the draft, its size or
 * its copies are acted on here too. A port must be open before anything is written.
 */
#include "platform/printers/printer_libraries.h"

#include <QRegularExpression>

#include "platform/values/big5.h"

namespace qm {
namespace {

// Done at each use, because the port may since have been opened with another resolution.
LabelDraft& forPort(LabelDraft& draft, const OpenPort& port) {
    draft.setDpi(port.dpi());
    return draft;
}

// The whole command must match, not just a part of it.
QRegularExpressionMatch matchCommand(const QString& pattern, const QByteArray& command) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(big5::decode(command));
}

// TSPL counts in inches when no unit is given: "4" is 101.6 mm, as is "812 dot" at 203 dpi.
Length tsplLength(const QString& number, const QString& unit, int dpi) {
    if (unit == u"dot") return Length::dots(number.toDouble(), dpi);
    return unit == u"mm" ? Length::millimetres(number.toDouble()) : Length::inches(number.toDouble());
}

}  // namespace

void OpenPort::open(const QString& printerName, int dpi) {
    // Name and resolution come first, since `job` looks up the printer by them.
    name_ = printerName;
    dpi_ = dpi;
    job();  // a printer that cannot be reached is told at once
}

void OpenPort::close() {
    // From here on `job` throws until a port is opened again.
    name_.reset();
    spooler_.release();
}

PrintJob& OpenPort::job() {
    if (!name_) throw Error({u"尚未開啟印表機", u"No printer has been opened"});
    // Each library writes its own commands, so any language of ours makes the job a raw one.
    return spooler_.jobFor(*name_, {.language = PrinterLanguage::tspl, .dpi = dpi_});
}

// Gives the command as Big5 bytes without its line end: "CLS\r\n" becomes "CLS", while "CLS\nPRINT
// 1" throws. Each sender can so add its own line end and compare whole commands.
QByteArray checkedCommand(const QString& command) {
    // A command to the printer itself may begin with a control character.
    static const QRegularExpression oneCommand(uR"(\A([\x01\x02\x1B]?[^\x00-\x1F]*)[\r\n]*\z)"_s);
    const QRegularExpressionMatch match = oneCommand.match(command);
    if (!match.hasMatch())
        throw ValueError(Text(u"印表機指令中不可有換行或控制字元: %1",
                              u"A printer command may hold no line break or control character: %1")
                             .arg(command.simplified()));
    return big5::encode(match.captured(1));
}

// ---- TSC

void TscLibrary::setUp(Size size, const PrinterSetup& setup) {
    port_.job().write(tspl::stock(size, setup));
    draft_.setSize(size);
}

void TscLibrary::clear() {
    send(u"CLS"_s);
}

void TscLibrary::print(int copies) {
    // The draft is kept, as a TSC printer keeps its image until CLS: a second print gives the same
    // label again.
    port_.job().add(draft_.page(), copies, [&](const Bitmap& dots) { return tspl::overprint(dots, copies); });
}

void TscLibrary::send(const QString& command) {
    const QByteArray bytes = checkedCommand(command);
    // "PRINT 2,3" prints the draft 6 times. With an empty draft the command goes out as it is, for
    // a label made of the program's own commands.
    if (const auto count = matchCommand(uR"(PRINT +(\d{1,4})(?: *, *(\d{1,4}))? *)"_s, bytes);
        count.hasMatch() && !draft_.isEmpty())
        return print(count.captured(1).toInt() * (count.hasCaptured(2) ? count.captured(2).toInt() : 1));
    port_.job().write(bytes + tspl::endOfCommand.toByteArray());
    // The printer's image and the draft must be emptied together, or old texts would return on the
    // next label.
    if (bytes.trimmed() == "CLS") draft_.clear();
    if (const auto size = matchCommand(uR"(SIZE +([\d.]+) *(mm|dot|) *, *([\d.]+) *(mm|dot|) *)"_s, bytes);
        size.hasMatch())
        draft_.setSize({tsplLength(size.captured(1), size.captured(2), port_.dpi()),
                        tsplLength(size.captured(3), size.captured(4), port_.dpi())});
}

void TscLibrary::download(const QByteArray& content, const QString& name) {
    static const QRegularExpression plainName(uR"(\A[\w.-]+\z)"_s);
    // The name stands between quotes in the command, where a quote of its own would end it early.
    // Only ASCII passes, so Latin-1 loses nothing.
    if (!name.contains(plainName))
        throw ValueError(Text(u"「%1」不能作為印表機內的檔名", u"\"%1\" cannot name a file in the printer").arg(name));
    // The size tells the printer how many bytes are data, so the content may hold line breaks. It
    // therefore bypasses `checkedCommand`.
    port_.job().write("DOWNLOAD \"" + name.toLatin1() + "\"," + QByteArray::number(content.size()) + ',' + content +
                      tspl::endOfCommand.toByteArray());
}

LabelDraft& TscLibrary::draft() {
    return forPort(draft_, port_);
}

// ---- Argox

void ArgoxLibrary::print(int copies) {
    const Page page = draft_.page();
    // Cleared before the job is added, so a label that fails, say for a bad barcode, does not mix
    // with the next.
    draft_.clear();
    port_.job().add(page, copies, [&](const Bitmap& dots) {
        return ppla::stock(page.size, setup_) + ppla::label(dots, copies, setup_);
    });
}

LabelDraft& ArgoxLibrary::draft() {
    return forPort(draft_, port_);
}

// ---- Godex

void GodexLibrary::beginJob(Length labelLength, const PrinterSetup& setup) {
    // Written first: without an open port this throws before any state changes. The width stays
    // empty until a ^W command gives it.
    port_.job().write(ezpl::stock({{}, labelLength}, setup));
    draft_.clear();
    draft_.setSize({{}, labelLength});
    drawing_.reset();
    copies_ = 1;
    inJob_ = true;
}

void GodexLibrary::endJob() {
    // Prints a label that the program left without its closing "E".
    if (drawing_ || !draft_.isEmpty()) print();
    inJob_ = false;
}

void GodexLibrary::send(const QString& command) {
    const QByteArray bytes = checkedCommand(command);
    const QByteArray line = bytes + ezpl::endOfCommand.toByteArray();
    const auto picture = matchCommand(uR"(Y(\d+),(\d+),(.+))"_s, bytes);
    // "^W100" makes the draft 100 mm wide and keeps its length. The command still goes on to the
    // printer below.
    if (bytes.startsWith("^W")) draft_.setSize({Length::millimetres(bytes.mid(2).toInt()), draft_.size().height});

    // "^L" opens a label and "E" prints it; lines between them are collected in `drawing_`. These
    // two and "^P" are not passed on, as `print` hands the lines and the copies to `ezpl::label`.
    // "Y10,20,LOGO" places a stored LOGO on the draft, and goes to the printer if none is stored
    // here.
    if (bytes == "^L")
        drawing_.emplace();
    else if (bytes == "E")
        print();
    else if (bytes.startsWith("^P"))
        copies_ = bytes.mid(2).toInt();
    else if (picture.hasMatch() && hasStored(picture.captured(3)))
        putStored({picture.captured(1).toInt(), picture.captured(2).toInt()}, picture.captured(3), Rotation::none);
    else if (drawing_)
        *drawing_ += line;
    else
        port_.job().write(line);
}

void GodexLibrary::putStored(QPoint at, const QString& name, Rotation rotation) {
    // The name must be stored; callers ask `hasStored` first.
    draft().addPicture(at, pictures_.at(name), rotation);
}

LabelDraft& GodexLibrary::draft() {
    return forPort(draft_, port_);
}

void GodexLibrary::print() {
    const Page page = draft_.page();
    // Takes the collected lines and closes the label in one step, so later commands go straight to
    // the job again. Without "^L" there are none.
    const QByteArray drawing = std::exchange(drawing_, std::nullopt).value_or(QByteArray());
    draft_.clear();
    port_.job().add(page, copies_, [&](const Bitmap& dots) { return ezpl::label(dots, copies_, drawing); });
}

}  // namespace qm
