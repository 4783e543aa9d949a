/*
 * Reduces a written fax number to what is dialled, or refuses it.
 */
#include "platform/desktop/fax_queue.h"

#include <QRegularExpression>

#include "platform/values/error.h"

namespace qm::desktop {

QString dialString(const QString& number) {
    static const QRegularExpression decoration(u"[ ()-]"_s);
    static const QRegularExpression dialled(uR"(\A\+?\d[\d*#,]*\z)"_s);
    // "(02) 2345-6789,12" becomes "0223456789,12"; an empty number or a lone '+' fails the match.
    QString digits = QString(number).remove(decoration);
    if (!dialled.match(digits).hasMatch())
        throw ValueError(Text(u"「%1」不是傳真號碼", u"\"%1\" is not a fax number").arg(number));
    return digits;
}

}  // namespace qm::desktop
