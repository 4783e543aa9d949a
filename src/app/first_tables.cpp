/*
 * Creates the missing database tables in the data and sample folders, then fills empty ones with
 * the phonetic dictionary and samples. The tables have to exist before the filling steps, which
 * open them. Tables that belong together are filled in one transaction, so they get their records
 * together or not at all.
 */
#include "app/first_tables.h"

#include "app/phonetic_dictionary.h"
#include "app/sample_data.h"
#include "platform/values/files.h"
#include "products/database.h"

namespace qm {
namespace {

const QString sampleFolder = u"SMP"_s;

// Gives a written path such as SMP\GOODS.DBF, which still has to be resolved before a file is
// opened.
QString tableIn(const QString& folder, QStringView table) {
    return uR"(%1\%2.DBF)"_s.arg(folder, table);
}

// The rows come from a function, so they are produced only once the tables are known to be empty.
struct Filling {
    QStringView table;
    std::function<Rows()> rows;
};

/// Fills all of the tables, or none: none when any of them holds a record.
void fillIfEmpty(Installer& installer, const QString& folder, const std::vector<Filling>& fillings) {
    Context& context = installer.context();
    Workspace workspace(context.environment());
    for (const Filling& filling : fillings) workspace.open(context.paths().resolve(tableIn(folder, filling.table)));

    // The counting is done inside the transaction as well. The early return leaves it without a
    // commit, before anything has been appended.
    Transaction transaction(workspace);
    for (const Filling& filling : fillings)
        if (workspace[filling.table].recordCount() > 0) return;
    for (const Filling& filling : fillings) {
        Cursor& table = workspace[filling.table];
        for (const Row& row : filling.rows()) table.append(row);
        installer.noteAdded(u"the records of "_s + tableIn(folder, filling.table));
    }
    transaction.commit();
}

void addSamplesTo(Installer& installer, const QString& folder) {
    const SamplePhrases samples = samplePhrases(installer.context().today());
    // Products and phrases are separate calls, so a shop with products but no phrases still gets
    // the phrases. A record in either PHMST or PHRASE keeps both from being filled.
    fillIfEmpty(installer, folder, {{u"GOODS", sampleProducts}});
    fillIfEmpty(installer, folder,
                {{u"PHMST", [&] { return samples.groups; }}, {u"PHRASE", [&] { return samples.phrases; }}});
}

}  // namespace

void addTables(Installer& installer) {
    for (const QString& folder : {dataFolder, sampleFolder}) {
        // Noted beforehand, because once `completeDatabase` has run the tables are no longer
        // lacking.
        for (const QString& table : databaseTableNames())
            if (installer.lacks(tableIn(folder, table))) installer.noteAdded(tableIn(folder, table));
        completeDatabase(installer.context().paths().resolve(folder));
    }
}

void addPhoneticDictionary(Installer& installer) {
    // Reads and parses the input method's file only when a WORDSET is found empty, and once more
    // for the second folder if that one is empty too.
    const auto entries = [] { return phoneticEntries(QString::fromUtf8(readFile(zhuyinInputMethod()))); };
    for (const QString& folder : {dataFolder, sampleFolder}) fillIfEmpty(installer, folder, {{u"WORDSET", entries}});
}

void addSamples(Installer& installer) {
    addSamplesTo(installer, sampleFolder);
    if (installer.withSamples()) addSamplesTo(installer, dataFolder);
}

}  // namespace qm
