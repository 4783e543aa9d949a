#pragma once

#include <QString>

namespace qm::desktop {

struct Fax {
    QString document;  ///< a real path
    QString number;
    QString recipient;
    QString sender;
    QString senderNumber;
};

/// The fax queue of a CUPS print system: the first queue with "fax" or "傳真" in its name.
class FaxQueue {
public:
    /// Throws Error when that computer has no such queue.
    explicit FaxQueue(const QString& computer);

    /// Queues the document without a cover page and gives the job's number. Throws Error when it is refused.
    int send(const Fax& fax) const;

private:
    QString ask(const QString& program, const QStringList& arguments) const;

    QString computer_;
    QString queue_;
};

}  // namespace qm::desktop
