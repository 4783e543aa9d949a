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

/// The number as it is dialled: digits, a leading '+', '*', '#' and ',' (a pause), without the spaces, brackets and
/// dashes that it was written with. Throws ValueError for anything else, which could pass for an option of the job.
QString dialString(const QString& number);

/// The fax queue of a computer's print system. On Linux, the first CUPS queue with "fax" or "傳真" in its name; on
/// Windows, the fax printer of the Windows Fax service (its port SHRFAX:, or a fax driver), which is sent to through
/// the fax service of that computer.
class FaxQueue {
public:
    /// Throws Error when that computer has no such queue.
    explicit FaxQueue(const QString& computer);

    /// Queues the document without a cover page and gives the job's number. Throws Error when it is refused.
    int send(const Fax& fax) const;

private:
    QString computer_;
    QString queue_;
};

}  // namespace qm::desktop
