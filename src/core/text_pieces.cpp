#include "core/text_pieces.h"

namespace qm {
namespace {

/// A program names the variable that holds its array, or hands over the array and takes the answer.
QStringList fillArray(Context& context, const QString& text, const QString& separator, const Value& array) {
    QStringList pieces(qsizetype((array.isText() ? context.variables().get(array.text()) : array).list().size()));
    M_Carray(text, separator, pieces);
    if (array.isText()) context.variables().set(array.text(), toValue(pieces));
    return pieces;
}

}  // namespace

QString getMarkStr(const QString& text, const QString& separator, int number) {
    return (separator.isEmpty() ? QStringList{text} : text.split(separator)).value(number - 1);
}

void M_Carray(const QString& text, const QString& separator, QStringList& array) {
    const QStringList pieces = text.split(isBlank(separator) ? u" "_s : trim(separator));
    for (qsizetype i = 0; i < array.size(); ++i) array[i] = pieces.value(i);
}

void addTextPieces(Context& context) {
    context.addProcedure(u"getMarkStr", getMarkStr);
    context.addProcedure(u"M_Carray", fillArray);
}

}  // namespace qm
