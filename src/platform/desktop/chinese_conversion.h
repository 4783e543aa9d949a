#pragma once

// Between Taiwan's Chinese and the mainland's. Each conversion throws ValueError for what it cannot convert.

#include <QByteArray>
#include <QString>

#include <memory>

namespace qm::desktop {

/// Costly to make; keep one for a whole table.
class ChineseConversion {
public:
    /// Throws Error when the system lacks the conversion tables.
    ChineseConversion();
    ~ChineseConversion();
    Q_DISABLE_COPY_MOVE(ChineseConversion)

    /// The text in GB (code page 936), with Simplified characters or with those it has.
    QByteArray toGb(const QString& text, bool simplify);

    /// The text of GB bytes in Traditional characters, all of which Big5 has.
    QString fromGb(const QByteArray& bytes);

private:
    struct Tools;
    std::unique_ptr<Tools> tools_;
};

}  // namespace qm::desktop
