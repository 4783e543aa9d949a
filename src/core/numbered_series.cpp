#include "core/numbered_series.h"

#include "core/table_access.h"

namespace qm {
namespace {

constexpr int digits = 5;
constexpr int lastNumber = 99999;

const Text seriesUsedUp{u"%1 的流水號已用完(99999)", u"The numbers of %1 are used up (99999)"};

/// The counter table, in a workspace of its own: a number stays taken whatever becomes of the caller's transaction.
class Counter {
public:
    Counter(Context& context, const QString& table, QString field, QString prefix)
        : context_(context),
          workspace_(context),
          table_(openfile(context, table)),
          field_(std::move(field)),
          prefix_(std::move(prefix)) {
        if (!table_.eof()) return;
        lock();
        if (table_.eof()) table_.append();
        unlockdb(table_);
    }

    /// Until the table closes.
    void lock() {
        lockfdb(context_, table_);
        table_.top();
    }

    QString last() const { return written(count()); }

    QString next() const {
        if (count() >= lastNumber) throw ValueError(seriesUsedUp.arg(table_.alias()));
        return written(count() + 1);
    }

    QString take() { return store(next()); }
    QString giveBack(const QString& number) {
        return count() > 0 && trim(number) == trim(last()) ? store(written(count() - 1)) : next();
    }

private:
    int count() const { return Decimal::leading(table_.text(field_).mid(1, digits)).toInt(); }
    QString written(int number) const { return prefix_ + QString::number(number).rightJustified(digits, u'0'); }

    QString store(const QString& number) {
        table_.set(field_, number);
        return number;
    }

    Context& context_;
    PrivateWorkspace workspace_;
    Cursor& table_;
    QString field_;
    QString prefix_;
};

}  // namespace

Value getbotno(Context& context, const QString& table, const QString& field, const QString& prefix, const QString& type,
               const std::optional<QString>& previous) {
    // The counter is read from the second character on, so the prefix must be exactly one.
    Counter counter(context, table, field, prefix.leftJustified(1, u' ', true));
    if (type == u"0") return counter.next();
    if (type != u"1" && type != u"2") return false;
    counter.lock();
    return type == u"1" ? counter.take() : counter.giveBack(previous.value_or(QString()));
}

}  // namespace qm
