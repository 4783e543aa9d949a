/*
 * Builds the shared cursor operations on the virtual moves: `locate` and `forEach` start at `top`
 * and `skip` until `eof`, so they give up the current row, which a KeptPosition can restore
 * afterwards.
 */
#include "platform/data/cursor.h"

#include <QDebug>

#include "platform/values/error.h"

namespace qm {

const Field& Cursor::field(QStringView name) const {
    if (const auto column = indexOf(fields(), name)) return fields()[*column];
    throw Error(Text(u"找不到欄位 %1", u"There is no field %1").arg(name));
}

bool Cursor::has(QStringView field) const {
    return indexOf(fields(), field).has_value();
}

bool Cursor::locate(const Condition& condition) {
    top();
    while (!eof() && !condition(*this)) skip();
    return !eof();
}

void Cursor::forEach(const std::function<void()>& visit) {
    for (top(); !eof(); skip()) visit();
}

Row Cursor::row() const {
    Row values;
    for (const Field& field : fields()) values.add({field.name, get(field.name)});
    return values;
}

KeptPosition::KeptPosition(Cursor& cursor) : cursor_(&cursor), recno_(cursor.recno()) {}

KeptPosition::~KeptPosition() noexcept(false) {
    try {
        if (cursor_ && cursor_->recno() != recno_) cursor_->go(recno_);
    } catch (const Error& error) {
        // An equal count means the scope ended normally, so the failure may leave the destructor.
        // During unwinding a second exception would end the program.
        if (std::uncaught_exceptions() == exceptionsBefore_) throw;
        qWarning() << error.what();  // the user hears of the failure that is already on its way
    }
}

}  // namespace qm
