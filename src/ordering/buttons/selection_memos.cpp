/*
 * Writes and reads the choices of the order dialogs as plain text, in entries of fixed width that
 * are found by searching for the key and cut by counting characters. Keys therefore have to come
 * from `itemKey`, or the widths no longer agree.
 */
#include "ordering/buttons/selection_memos.h"

#include "platform/values/big5.h"

namespace qm::ordering::memo {

QString itemKey(QStringView group, int pkno) {
    // Group "A1" with number 7 gives "A1", 18 blanks, 9 blanks and "7".
    return big5::padRight(group, 20) + QString::number(pkno).rightJustified(10, u' ');
}

QString groupOf(QStringView key) {
    return big5::padRight(big5::left(key, 20), 20);
}

bool holds(QStringView memo, QStringView key) {
    return !isBlank(key) && memo.contains(key);
}

QString added(const QString& memo, QStringView key) {
    return holds(memo, key) ? memo : memo + u',' + key.toString();
}

QString removed(QString memo, QStringView key, bool withQuantity) {
    const QString entry = u',' + key.toString();
    // Loops until no entry is left, so duplicates go too.
    for (qsizetype at; (at = memo.indexOf(entry)) >= 0;)
        memo.remove(at, entry.size() + (withQuantity ? quantityWidth : 0));
    return memo;
}

QString withQuantity(const QString& memo, QStringView key, int quantity) {
    const QString count = QString::number(quantity).rightJustified(quantityWidth, u' ');
    const qsizetype at = memo.indexOf(key);
    if (at < 0) return memo + u',' + key.toString() + count;
    QString changed = memo;
    // Overwrites the five characters after the key: 12 becomes three blanks and "12".
    return changed.replace(at + key.size(), quantityWidth, count);
}

int quantityOf(QStringView memo, QStringView key) {
    const qsizetype at = memo.indexOf(key);
    return at < 0 ? 0 : Decimal::leading(trim(memo.mid(at + key.size(), quantityWidth))).toInt();
}

QStringList keys(QStringView memo, bool withQuantity) {
    QStringList found;
    // Flavour entries start at 0, 31, 62, set-meal entries at 0, 36, 72.
    const qsizetype step = 1 + keyWidth + (withQuantity ? quantityWidth : 0);
    for (qsizetype at = 0; at + 1 + keyWidth <= memo.size(); at += step)
        if (memo[at] == u',') found << memo.mid(at + 1, keyWidth).toString();
    return found;
}

}  // namespace qm::ordering::memo
