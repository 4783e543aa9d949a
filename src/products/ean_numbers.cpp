/*
 * Issues EAN-13 numbers by counting up a twelve-digit serial kept in a one-row table. Both public
 * entry points go through `SerialTable`, which holds the table from its construction to its
 * destruction, so that reading, counting and storing cannot mix with another workstation's.
 */
#include "products/ean_numbers.h"

#include <algorithm>

#include "core/table_access.h"

namespace qm {
namespace {

constexpr int serialDigits = 12;
const QString lastSerial(serialDigits, u'9');
const QString tableName = u"gean13"_s;

const Text noSerial{u"請輸入啟始12碼流水號!", u"Please enter the first serial number, of 12 digits!"};
const Text notASerial{u"請輸入12碼流水號!", u"Please enter a serial number of 12 digits!"};
const Text usedUp{u"流水號已用完,請輸入新的啟始12碼流水號!",
                  u"The serial numbers are used up. Please enter a new first one, of 12 digits!"};

bool isSerial(const QString& text) {
    // Compares with 0 to 9 because `QChar::isDigit` would also accept the digits of other scripts.
    return text.size() == serialDigits && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

/// The table, which is this workstation's alone for as long as the object lives.
class SerialTable {
public:
    explicit SerialTable(Context& context) : workspace_(context.workspace()), table_(open(context)) {}
    ~SerialTable() { workspace_.close(tableName); }
    Q_DISABLE_COPY_MOVE(SerialTable)

    QString serial() const { return trim(table_.text(u"eanno")); }

    void store(const QString& serial) {
        const Row values{{u"eanno", serial}};
        // A new table has no row yet, so the first store appends one and later ones overwrite it.
        table_.eof() ? table_.append(values) : table_.set(values);
    }

private:
    static Cursor& open(Context& context) {
        context.workspace().close(tableName);
        if (context.paths().find(tableName + u".dbf"_s)) return openonly(context, tableName);
        return createdbf(context, u"GEAN13.DBF"_s, {u"eanno C(12)"_s});
    }

    Workspace& workspace_;
    Cursor& table_;
};

}  // namespace

QString withCheckDigit(const QString& serial) {
    // For 123456789012 the sum is 26 + 3 × 22 = 92, so the check digit is 8. The outer remainder
    // turns 10 into 0 when the sum ends in 0.
    int sum = 0;
    // What is not a digit counts as 0.
    for (int i = 0; i < serial.size(); ++i) sum += std::max(serial[i].digitValue(), 0) * (i % 2 == 0 ? 1 : 3);
    return serial + QString::number((10 - sum % 10) % 10);
}

QString issueEanNumber(Context& context) {
    SerialTable table(context);
    const QString last = table.serial();
    if (last == lastSerial) throw SerialError(usedUp);
    if (!isSerial(last)) {
        table.store({});
        throw SerialError(noSerial);
    }
    // The conversion drops leading zeros, so they are put back: 000000000009 gives 000000000010.
    const QString next = QString::number(last.toLongLong() + 1).rightJustified(serialDigits, u'0');
    // Stored before the number is handed out, so a failure to store issues nothing.
    table.store(next);
    return withCheckDigit(next);
}

QString startEanNumbers(Context& context, const QString& serial) {
    if (!isSerial(serial)) throw SerialError(notASerial);
    if (serial == lastSerial) throw SerialError(usedUp);
    SerialTable(context).store(serial);
    return withCheckDigit(serial);
}

}  // namespace qm
