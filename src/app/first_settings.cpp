/*
 * Prepares the settings at the start of the set-up and writes them to disk at its end. Whether the
 * settings file exists decides both halves: a new folder gets first values in memory, which are
 * saved later, while an existing installation has its own restored and is not written again. The
 * steps between the two therefore must not create that file.
 */
#include "app/first_settings.h"

#include "core/globals.h"
#include "core/init.h"
#include "core/main_program.h"
#include "core/mark_store.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "core/settings_marks.h"
#include "platform/values/files.h"

namespace qm {
namespace {

struct Setting {
    Mark mark;
    QStringView value;
};

/// Every other position is '0': no login, no change log, no scale, and the phrase pick through `seekphra`.
/// The variable barcode is an EAN-13 of barcode number and weight, which fits every shipped label.
const std::vector<Setting> firstMarks{
    {marks::dateFormat, u"2"},           {marks::afterFailedSave, u"1"},
    {marks::quantityDecimals, u"3"},  // kilograms to the gram
    {marks::priceDecimals, u"2"},        {marks::administratorAccount, u""},
    {marks::administratorPassword, u""}, {marks::userAccount, u""},
    {marks::userPassword, u""},          {marks::barcodeContent, u"1"},
    {marks::printerKind, u"2"},  // the one kind that serves all five label dialogs
    {marks::barcodeLength, u"13"},       {marks::productNameLength, u"30"},
    {marks::priceLength, u"10"},         {marks::labelPrinterName, u""},
    {marks::scalePort, u"01"},           {marks::scaleRetries, u"3"},
    {marks::scaleWaitSeconds, u"1"},     {marks::codePart.length, u"8"},
    {marks::codePart.chosen, u"1"},      {marks::quantityPart.length, u"4"},
    {marks::quantityPart.chosen, u"1"},  {marks::pricePart.length, u"7"},
    {marks::remarkPart.length, u"5"},
};

// The order matters: the main string is filled with zeros and normalised first, and the single
// marks are set over that. The other way round, the zeros would wipe them out.
void setFirstMarks(Context& context) {
    context.variables().set(nameOf(MarkString::main), QString(markStringLength, u'0'));
    normaliseMarks(context);
    for (const auto& [mark, value] : firstMarks) context.setMark(mark, value.toString());
    // Names and shipping fields are text, so they are emptied rather than left as zeros.
    for (const Mark mark : marks::customFormatNames) context.setMark(mark, {});
    for (const Mark mark : marks::shippingMarkFields) context.setMark(mark, {});
}

// The details in the list start empty; the title gets a placeholder that `setSampleCompany` may
// replace.
void setFirstGlobals(Context& context) {
    for (const auto detail : {_xAddress, _xTel, _xFax, _xMail, _xIp, _xEtitle, _xEaddress1, _xEaddress2})
        context.set(detail, {});
    context.set(_xTitle, u"我的商店"_s);
    context.set(_xProgram, u"QMBR_LBV60"_s);
    context.set(_xOldVerno, programVersion);
    context.set(_xPrgver, u"DBF"_s);
    context.set(_xTemppath, uR"(temp\)"_s);
    context.set(_xsyspath, standardDataFolders);
    context.set(_xBkdisk, u"C"_s);
    context.set(_xBkdir, u"QM_BACK"_s);
}

void setSampleCompany(Context& context) {
    context.set(_xTitle, u"好鄰居食品行"_s);
    context.set(_xEtitle, u"Good Neighbour Foods"_s);
    context.set(_xAddress, u"台中市西區範例路100號"_s);
    context.set(_xTel, u"04-2000-0000"_s);
}

}  // namespace

// Both branches leave the context with marks and globals, which the search path and `Init` come
// after.
void loadSettings(Installer& installer) {
    Context& context = installer.context();
    if (installer.lacks(settingsFileName)) {
        // Nothing may be there yet in a new installation, not even the program folder.
        makeFolder(context.paths().programFolder());
        setFirstMarks(context);
        setFirstGlobals(context);
        // Runs after `setFirstGlobals`, which would otherwise put back the placeholder title and
        // empty the address and telephone number.
        if (installer.withSamples()) setSampleCompany(context);
    } else {
        restoreSettings(context);
        // Restored marks go through the same normalising as new ones.
        normaliseMarks(context);
    }
    setSearchPath(context);
    Init(context, LoadType::screen);
}

// Does nothing for an existing installation, so its backup folder is not created again either.
void addSettingsFile(Installer& installer) {
    if (!installer.lacks(settingsFileName)) return;
    Context& context = installer.context();
    // With the first globals this is C:\QM_BACK, taken from the drive letter and the folder name.
    installer.addFolder(uR"(%1:\%2)"_s.arg(context.get(_xBkdisk), context.get(_xBkdir)));
    saveSettings(context);
    installer.noteAdded(settingsFileName);
}

}  // namespace qm
