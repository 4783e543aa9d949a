#pragma once

// The 20 positions in which the mark store keeps a login password. They hold a digest: one character that cannot be
// typed, 7 of salt and 12 of Argon2id, both in Base64. Older settings files hold the password itself there.

#include <QString>

namespace qm {

/// What to store for `password`, with a new salt. Only its first 20 bytes count, without trailing blanks.
QString digestOf(const QString& password);

bool isDigest(const QString& stored);

/// Whether `typed` is the stored password. A digest is never compared as text: typing it in opens nothing.
bool passwordMatches(const QString& typed, const QString& stored);

}  // namespace qm
