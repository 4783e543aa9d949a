#pragma once

// The set-up's steps for the database in `data` and the sample tables in `SMP`.
// Only a table that holds no record at all is ever filled.

#include "app/installer.h"

namespace qm {

/// Adds the tables of which no file is there, empty.
void addTables(Installer& installer);

void addPhoneticDictionary(Installer& installer);

/// Products and phrases: always in `SMP`, in `data` when they were asked for.
void addSamples(Installer& installer);

}  // namespace qm
