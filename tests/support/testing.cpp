/*
 * Turns values into readable text for GoogleTest's failure messages, captures error texts and
 * fills scratch folders. The printers sit in the namespaces of their types because GoogleTest
 * finds them by argument-dependent lookup.
 */
#include "support/testing.h"

#include <QFileInfo>

#include "platform/values/error.h"
#include "platform/values/files.h"

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Going through std::string lets GoogleTest escape unprintable bytes.
void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << testing::PrintToString(bytes.toStdString());
}

void PrintTo(QDate date, std::ostream* out) {
    *out << '{' << date.toString(Qt::ISODate).toStdString() << '}';
}

namespace qm {

void PrintTo(Decimal number, std::ostream* out) {
    *out << number.toString().toStdString();
}

void PrintTo(const Value& value, std::ostream* out) {
    *out << nameOf(value.type()).in(Language::english).toStdString() << " '" << value.toString().toStdString() << "'";
}

QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.text().in(Language::english);
    }
    // ADD_FAILURE doesn't stop the test, so the caller goes on with an empty text. Exceptions
    // other than Error pass through.
    ADD_FAILURE() << "no Error was thrown";
    return {};
}

QString ScratchFolder::write(const QString& name, const QByteArray& content) const {
    QString file = path(name);
    makeFolder(QFileInfo(file).path());
    replaceFile(file, content);
    return file;
}

}  // namespace qm
