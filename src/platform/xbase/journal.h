#pragma once

#include <QCryptographicHash>

#include "platform/xbase/file_access.h"

namespace qm::xbase {

/// One step of a save. Doing it twice does no harm.
struct JournalEntry {
    enum class Kind : quint8 {
        table,      ///< `bytes` is the path, from the journal's folder, of the table in `slot`
        redirect,   ///< `bytes` is the folder that has the journal proper
        overwrite,  ///< `bytes` go to `offset`
        replace,    ///< a new file takes the place of `part`
    };

    Kind kind;
    Part part = Part::table;
    quint16 slot = 0;  ///< which table of the save is meant
    quint32 offset = 0;
    QByteArrayView bytes;
};

/// Writes a journal: entries, and then their digest, which tells a whole journal from one that was cut off.
class JournalWriter {
public:
    JournalWriter(FileSystem& files, const QString& path);

    void add(const JournalEntry& entry);

    /// Afterwards the journal survives a power cut.
    void seal();

private:
    FileSystem& files_;
    std::unique_ptr<File> file_;
    Tail tail_;
    QCryptographicHash digest_;
};

bool isSealed(const File& journal);
void readJournal(const File& journal, const std::function<void(const JournalEntry&)>& visit);

}  // namespace qm::xbase
