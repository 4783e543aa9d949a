/*
 * Makes or completes an installation by running a fixed list of steps on one installer, which
 * collects the names of what was added. The order carries the dependencies: settings come before
 * the folders that they name, and tables, samples and layouts before the pictures and manuals.
 */
#include "app/setup.h"

#include "app/first_settings.h"
#include "app/first_tables.h"
#include "app/label_files.h"
#include "app/label_pictures.h"
#include "app/manual_books.h"
#include "core/charts.h"
#include "core/globals.h"

namespace qm {
namespace {

void addWorkingFolders(Installer& installer) {
    for (const QString& folder : {u"data"_s, u"upd"_s, u"bak"_s, u"jpg"_s, u"prg"_s, u"rpt"_s, u"DOC"_s, u"SMP"_s})
        installer.addFolder(folder);
    // This path comes from the context, not from a fixed name.
    installer.addFolder(installer.context().get(_xTemppath));
}

void addProgramsLayoutsAndPictures(Installer& installer) {
    for (const QString& folder : {u"prg"_s, u"rpt"_s, u"jpg"_s}) installer.addBuiltInFolder(folder);
}

void addChartTemplates(Installer& installer) {
    // The templates are not made through the installer, so the addition is reported to it here.
    if (installChartTemplates(installer.context())) installer.noteAdded(u"graphxy.dbf"_s);
}

/// In order: a step may rely on those before it.
constexpr std::array steps{
    loadSettings,     addWorkingFolders, addProgramsLayoutsAndPictures,
    addTables,        addChartTemplates, addPhoneticDictionary,
    addSamples,       addLabelLayouts,   addLabelFormatTables,
    addLabelPictures, addManuals,
    addSettingsFile,  // stays the last
};

}  // namespace

QStringList setUpInstallation(Context& context, Samples samples) {
    Installer installer(context, samples == Samples::with);
    // A step that throws ends the set-up, and the steps after it do not run.
    for (const auto step : steps) step(installer);
    return installer.added();
}

}  // namespace qm
