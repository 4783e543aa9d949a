#include "core/mark_store.h"

#include <QApplication>
#include <QWidget>

#include "core/globals.h"
#include "core/marks.h"
#include "core/msgbox.h"
#include "platform/programs/members.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

constexpr int zerosInNewString = 400;

const Text lengthNote{u"原長:%1新長:%2,", u"Original length:%1New length:%2,"};
const Text noChange{u"參數無異動", u"Parameter no change"};

QString textOf(const Context& context, const QString& variable) {
    const Value* value = context.variables().find(variable);
    return value && value->isText() ? value->text() : QString();
}

QString snapshotOf(MarkString string) {
    return u"_ysysmark"_s + nameOf(string).mid(nameOf(MarkString::main).size());
}

QString runOf(const Context& context, MarkString string, int position, int length) {
    return position < 1 || length < 1 ? QString() : context.mark({string, position, length});
}

MarkString stringNamed(const QString& letter) {
    const QString name = nameOf(MarkString::main) + trim(letter);
    for (const auto& strings : {numberedMarkStrings, letteredMarkStrings})
        for (const MarkString string : strings)
            if (sameName(nameOf(string), name)) return string;
    throw ValueError(Text(u"沒有參數 %1", u"There is no mark string %1").arg(name));
}

/// One entry a position. A Chinese character stands at both of its positions.
QString byPosition(const QString& marks) {
    QString positions;
    for (const QChar& character : marks) positions += QString(big5::width(QStringView(&character, 1)), character);
    return positions;
}

QString differences(const Context& context, const QString& before, const QString& after) {
    const auto at = [](const QString& marks, qsizetype i) { return i < marks.size() ? marks.mid(i, 1) : u"^"_s; };
    QString section;
    if (before.size() != after.size()) section = context.tr(lengthNote.arg(before.size(), after.size()));
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
        if (before.mid(i, 1) != after.mid(i, 1))
            section += u"%1:%2/%3,"_s.arg(QString::number(i + 1).rightJustified(4), at(before, i), at(after, i));
    return section;
}

Text tagOf(MarkString string) {
    const bool sameInEnglish =
        string == MarkString::main || string == MarkString::second || string == MarkString::third;
    return Text(u"<參%1>", sameInEnglish ? u"<參%1>" : u"<Parameter%1>").arg(QString(QLatin1Char(char(string))));
}

QString changeReport(const Context& context) {
    QString report;
    for (const MarkString string : numberedMarkStrings) {
        const QString section = differences(context, byPosition(textOf(context, snapshotOf(string))),
                                            byPosition(textOf(context, nameOf(string))));
        if (!section.isEmpty()) report += context.tr(tagOf(string)) + section;
    }
    return report;
}

}  // namespace

QString getmark(const Context& context, int position, int length) {
    return runOf(context, MarkString::main, position, length);
}

QString get2mark(const Context& context, int position, int length) {
    return runOf(context, MarkString::second, position, length);
}

QString getNmark(const Context& context, const QString& letter, int position, int length) {
    return runOf(context, stringNamed(letter), position, length);
}

void normaliseMarks(Context& context) {
    for (const MarkString string : numberedMarkStrings) {
        QString marks = textOf(context, nameOf(string));
        if (string != MarkString::main && isBlank(marks)) marks = QString(zerosInNewString, u'0');
        context.variables().set(nameOf(string), big5::padRight(marks, markStringLength));
    }
    for (const MarkString string : letteredMarkStrings)
        if (isBlank(textOf(context, nameOf(string))))
            context.variables().set(nameOf(string), QString(markStringLength, u'0'));
}

void clearMarkSnapshots(Context& context) {
    for (const MarkString string : numberedMarkStrings)
        context.variables().set(snapshotOf(string), QString(markStringLength, u'0'));
}

QString chksysMark(Context& context, const QString& action) {
    if (action == u"INIT")
        for (const MarkString string : numberedMarkStrings)
            context.variables().set(snapshotOf(string), textOf(context, nameOf(string)));
    if (action != u"COMP") return u"INIT"_s;

    QString report = changeReport(context);
    if (!context.markIs(marks::showMarkChanges, u'!')) return report;
    if (report.isEmpty()) report = context.tr(noChange);
    msgbox(context, u"S"_s + report);
    return report;
}

bool isgetright(const Context& context, int column, int row) {
    if (!context.markIs(marks::login, u'1')) return false;
    const auto element = [](const Values& list, int number) {
        return number >= 1 && number <= std::ssize(list) ? list[number - 1] : Value();
    };
    const Value rights = element(element(context.get(_xUr), column).list(), row);
    return rights.isText() && rights.text().startsWith(u'0');
}

Value isSenabled(const QString& path) {
    QWidget* form =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (!form) return false;
    const QString ownerPath = trim(path).section(u'.', 0, -2);
    const QString name = trim(path).section(u'.', -1);
    QObject* owner = ownerPath.isEmpty() ? form : findMember(*form, ownerPath);
    if (!owner) return false;
    if (const auto property = readProperty(*owner, name)) return *property;
    QObject* member = findMember(*owner, name);
    return member ? Value(member) : Value(false);
}

}  // namespace qm
