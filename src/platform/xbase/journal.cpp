/*
 * Writes a journal of entries, each a 12-byte prefix and its bytes, and reads it back. `add` feeds
 * the same bytes to the file and to a running digest, which `seal` appends before it syncs.
 * `readJournal` does not compare the digest; that is left to `isSealed`, which a caller must ask
 * first.
 */
#include "platform/xbase/journal.h"

namespace qm::xbase {
namespace {

// It guards against torn writes, not against forgery.
constexpr auto digestKind = QCryptographicHash::Md5;
constexpr int digestSize = 16;

// The numbers are little-endian: two bytes of slot at 2, four of offset at 4, four of length at 8.
// An entry with 512 bytes of content thus takes 524.
enum Offset { kindAt = 0, partAt = 1, slotAt = 2, offsetAt = 4, lengthAt = 8, prefixSize = 12 };
constexpr qint64 bytesReadAtOnce = qint64{1024} * 1024;

}  // namespace

JournalWriter::JournalWriter(FileSystem& files, const QString& path)
    : files_(files), file_(files.create(path)), tail_(*file_), digest_(digestKind) {}

void JournalWriter::add(const JournalEntry& entry) {
    std::array<char, prefixSize> prefix{static_cast<char>(entry.kind), static_cast<char>(entry.part)};
    qToLittleEndian(entry.slot, &prefix[slotAt]);
    qToLittleEndian(entry.offset, &prefix[offsetAt]);
    qToLittleEndian<quint32>(entry.bytes.size(), &prefix[lengthAt]);
    for (const QByteArrayView bytes : {QByteArrayView(prefix.data(), prefixSize), entry.bytes}) {
        digest_.addData(bytes);
        tail_.append(bytes);
    }
}

void JournalWriter::seal() {
    tail_.append(digest_.resultView());
    tail_.flush();
    file_->sync();
    // Syncing the file need not secure its name, which is kept in the folder.
    files_.syncFolder(folderOf(file_->path()));
}

bool isSealed(const File& journal) {
    const qint64 end = journal.size() - digestSize;
    // Sixteen bytes or fewer hold no entry, so a journal sealed empty counts as unsealed.
    if (end <= 0) return false;
    QCryptographicHash digest(digestKind);
    for (qint64 at = 0; at < end; at += bytesReadAtOnce)
        digest.addData(readExactly(journal, at, std::min(bytesReadAtOnce, end - at)));
    return digest.result() == readExactly(journal, end, digestSize);
}

void readJournal(const File& journal, const std::function<void(const JournalEntry&)>& visit) {
    const qint64 end = journal.size() - digestSize;
    // Many entries are short: they come from pieces of the file read at once.
    QByteArray piece;
    qint64 pieceAt = 0;
    // A view from here lasts until a later call reads another piece, so the prefix's fields are
    // copied out before the entry's bytes are asked for.
    const auto bytesAt = [&](qint64 at, qint64 length) {
        if (at + length > end) throwDamaged(journal.path());
        if (at < pieceAt || at + length > pieceAt + piece.size()) {
            // An entry above 1 MiB is read whole, and no read reaches into the digest.
            piece = readExactly(journal, at, std::min(end - at, std::max(length, bytesReadAtOnce)));
            pieceAt = at;
        }
        return QByteArrayView(piece).sliced(at - pieceAt, length);
    };
    for (qint64 at = 0; at < end;) {
        const QByteArrayView prefix = bytesAt(at, prefixSize);
        const qint64 length = qFromLittleEndian<quint32>(prefix.data() + lengthAt);
        const auto part = static_cast<Part>(prefix[partAt]);
        const auto kind = static_cast<JournalEntry::Kind>(prefix[kindAt]);
        const quint16 slot = qFromLittleEndian<quint16>(prefix.data() + slotAt);
        const quint32 offset = qFromLittleEndian<quint32>(prefix.data() + offsetAt);
        if (part > Part::table) throwDamaged(journal.path());
        visit({kind, part, slot, offset, bytesAt(at + prefixSize, length)});
        at += prefixSize + length;
    }
}

}  // namespace qm::xbase
