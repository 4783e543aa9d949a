#pragma once

#include <QHash>
#include <QJSEngine>

#include <list>

#include "platform/data/workspace.h"
#include "platform/programs/cursor_operations.h"
#include "platform/programs/program_runner.h"
#include "platform/programs/script_values.h"
#include "platform/programs/shield.h"

namespace qm {

/// The JavaScript engine behind ProgramRunner, and the native half of prelude.js.
class ProgramEngine : public QObject {
    Q_OBJECT

public:
    ProgramEngine(const ProgramHost& host, const ProgramRunner& runner);
    ~ProgramEngine() override;

    /// `file` is only what errors call the source. Both throw ProgramError.
    void checkSyntax(const QString& source, const QString& file);
    Value run(const QString& source, const QString& file, const Values& arguments);

    // For prelude.js. No C++ exception may cross the engine: each of these throws into the program instead.
    Q_INVOKABLE QJSValue startPending();
    Q_INVOKABLE QJSValue load(const QString& program);
    Q_INVOKABLE QJSValue lookUp(const QString& name);
    Q_INVOKABLE QJSValue assign(const QString& name, const QJSValue& value);
    Q_INVOKABLE QJSValue callProcedure(const QString& name, const QJSValue& arguments);
    Q_INVOKABLE QJSValue openForm(const QString& name, const QJSValue& arguments);
    Q_INVOKABLE QJSValue member(const QJSValue& handle, const QString& name);
    Q_INVOKABLE QJSValue setProperty(const QJSValue& handle, const QString& name, const QJSValue& value);
    Q_INVOKABLE QJSValue use(const QString& name);
    Q_INVOKABLE QJSValue selected();
    Q_INVOKABLE QJSValue createCursor(const QString& alias, const QString& fields);
    /// `operation` is the place of one of `cursorMethods`, or after them of `cursorProperties`. The calls that a
    /// loop makes go to the cursor's ScriptCursor instead.
    Q_INVOKABLE QJSValue onCursor(QObject* cursor, int operation, const QJSValue& arguments);
    Q_INVOKABLE QStringList cursorMethods() const;
    Q_INVOKABLE QStringList cursorProperties() const;
    Q_INVOKABLE QJSValue beginTransaction();
    Q_INVOKABLE QJSValue endTransaction(bool commit);
    Q_INVOKABLE bool mayTryAgain();
    Q_INVOKABLE void print(const QString& line);
    Q_INVOKABLE void quit();

private:
    struct Run;
    struct Compiled {
        QString source;
        QJSValue function;
    };

    QJSValue compile(const QString& source, const QString& file);
    QString urlOf(const QString& file);
    [[noreturn]] void throwFailure(const QJSValue& thrown, const QStringList& trace, const QString& file) const;
    void cleanUpAfterFailure(const QStringList& aliasesBefore);

    const ProgramHost& host_;
    const ProgramRunner& runner_;
    QJSEngine engine_;
    Shield shield_;
    QJSValue prelude_;
    ScriptValues values_;
    QStringList files_;                  // a program's place here is its name inside the engine
    QHash<QString, Compiled> compiled_;  // by file, since a listing runs its hooks for every row
    QHash<QString, QJSValue> procedures_;
    std::list<Run> runs_;  // the innermost first
    std::list<Transaction> transactions_;
};

}  // namespace qm
