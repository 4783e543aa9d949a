#pragma once

// The settings file: a JSON object of the globals by name. A date is written {"date": "2024-01-05"}.

#include "core/context.h"

namespace qm {

inline const QString settingsFileName = u"sysinit.ovl"_s;

/// Writes the globals as they are in memory, replacing the file in one step. Throws FileError when that fails.
///
/// Left out are those without a value, those that every start sets anew, and `_xnowpwd`. The other secrets
/// (`_xftppwd`, `_xcpyaeskey`, `_xcpyaespwd`, `_xSmtppwd`) are sealed. Names that this version does not know are kept.
void saveSettings(Context& context);

/// Restores the file over the globals. Throws FileError, saying what is wrong and how to mend it, when the file is
/// missing or damaged or lacks `_xSysmark`, `_xTemppath` or `_xTitle`.
void restoreSettings(Context& context);

}  // namespace qm
