#include "platform/programs/program_engine.h"

#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/programs/cursor_operations.h"
#include "platform/programs/members.h"
#include "platform/programs/program_runner.h"
#include "platform/values/files.h"
#include "platform/xbase/session.h"

namespace qm {
namespace {

/// The source as a function. It starts on the first line, so that the line numbers stay true.
QString wrapped(const QString& source) {
    return u"(function (...args) { "_s + source + u"\n})"_s;
}

/// The same over a scope that every name not JavaScript's goes through.
QString wrappedInScope(const QString& source) {
    return u"(function (scope) { with (scope) return function (...args) { "_s + source + u"\n}; })"_s;
}

bool isWordStart(char32_t letter) {
    return QChar::isLetter(letter) || letter == U'_' || letter == U'$';
}

bool isInWord(char32_t letter) {
    return QChar::isLetterOrNumber(letter) || QChar::isMark(letter) || letter == U'_' || letter == U'$' ||
           letter == 0x200C || letter == 0x200D;
}

/// Every word of a program's text that may name a variable or a procedure. It is read as the engine reads names,
/// escapes and all, but strings, comments and names after a dot are not told apart: binding those does no harm.
QStringList wordsOf(const QString& source) {
    static const QRegularExpression escape(uR"(\\u(?:\{([0-9A-Fa-f]+)\}|([0-9A-Fa-f]{4})))"_s);
    static const QSet<QString> reserved{
        u"break"_s,  u"case"_s,     u"catch"_s,  u"class"_s,  u"const"_s,  u"continue"_s,   u"debugger"_s, u"default"_s,
        u"delete"_s, u"do"_s,       u"else"_s,   u"enum"_s,   u"export"_s, u"extends"_s,    u"false"_s,    u"finally"_s,
        u"for"_s,    u"function"_s, u"if"_s,     u"import"_s, u"in"_s,     u"instanceof"_s, u"new"_s,      u"null"_s,
        u"return"_s, u"super"_s,    u"switch"_s, u"this"_s,   u"throw"_s,  u"true"_s,       u"try"_s,      u"typeof"_s,
        u"var"_s,    u"void"_s,     u"while"_s,  u"with"_s};
    std::u32string letters;
    const auto add = [&](QStringView text) {
        for (const uint letter : text.toUcs4()) letters += static_cast<char32_t>(letter);
    };
    qsizetype from = 0;
    for (auto match = escape.globalMatch(source); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        add(QStringView(source).sliced(from, found.capturedStart() - from));
        const QString digits = found.hasCaptured(1) ? found.captured(1) : found.captured(2);
        letters += static_cast<char32_t>(digits.toUInt(nullptr, 16));
        from = found.capturedEnd();
    }
    add(QStringView(source).sliced(from));

    QSet<QString> words;
    for (size_t at = 0; at < letters.size();) {
        if (!isInWord(letters[at])) {
            ++at;
            continue;
        }
        size_t end = at + 1;
        while (end < letters.size() && isInWord(letters[end])) ++end;
        if (isWordStart(letters[at])) {  // else a number, such as 0x1F
            QString word = QString::fromUcs4(letters.data() + at, static_cast<qsizetype>(end - at));
            if (!reserved.contains(word)) words.insert(std::move(word));
        }
        at = end;
    }
    return {words.begin(), words.end()};
}

/// The number of the source's last line.
int lastLineOf(const QString& source) {
    return static_cast<int>(source.trimmed().isEmpty() ? 1 : source.chopped(source.endsWith(u'\n')).count(u'\n') + 1);
}

QJSValue loadPrelude(QJSEngine& engine, QObject* native) {
    QJSEngine::setObjectOwnership(native, QJSEngine::CppOwnership);
    const QJSValue handle = engine.newQObject(native);
    engine.globalObject().setProperty(u"__native"_s, handle);
    const QString source = QString::fromUtf8(readFile(u":/programs/prelude.js"_s));
    return engine.evaluate(source, u"prelude"_s).call({handle, engine.globalObject()});
}

QStringList namesOf(std::span<const CursorOperation> operations) {
    QStringList names;
    for (const CursorOperation& operation : operations) names << operation.name.toString();
    return names;
}

/// The methods, then the properties.
const CursorOperation& cursorOperation(int index) {
    const auto methods = cursorMethods();
    const auto properties = cursorProperties();
    if (index >= 0 && index < std::ssize(methods)) return methods[index];
    if (index >= std::ssize(methods) && index < std::ssize(methods) + std::ssize(properties))
        return properties[index - methods.size()];
    throw Error(Text(u"資料表沒有第 %1 個操作", u"A table has no operation %1").arg(index));
}

QObject& objectOf(const QJSValue& handle) {
    return openObject(handle.toQObject());
}

/// What a program leaves in a variable or returns; null for what only it can hold, such as a function.
Value mirrorOf(const QJSValue& value) {
    if (!value.isObject()) return ScriptValues::fromScript(value);
    try {
        return ScriptValues::fromScript(value);
    } catch (const ValueError&) {
        return {};
    }
}

}  // namespace

/// One program that is running.
struct ProgramEngine::Run {
    /// An object that was put in a variable. The program gets the object itself back, not a copy of its mirror.
    struct Original {
        QJSValue object;
        Value mirror;
    };

    Run(Variables& variables, QJSValue program, QJSValueList given)
        : frame(variables), function(std::move(program)), arguments(std::move(given)) {}

    Variables::Frame frame;  ///< the variables that it made by assigning to a new name
    QJSValue function;
    QJSValueList arguments;
    std::map<QString, Original, NameOrder> originals;
};

ProgramEngine::ProgramEngine(const ProgramHost& host, const ProgramRunner& runner)
    : host_(host),
      runner_(runner),
      shield_(engine_, host.language),
      prelude_(loadPrelude(engine_, this)),
      values_(engine_, prelude_, shield_) {
    // The engine tells where any thrown value came from only for a call that starts in script code.
    engine_.evaluate(
        u"function __start() { const [program, given] = __native.startPending(); return program(...given); }"_s);
}

ProgramEngine::~ProgramEngine() = default;

QString ProgramEngine::urlOf(const QString& file) {
    if (!files_.contains(file)) files_ << file;
    return u"program-%1"_s.arg(files_.indexOf(file));
}

void ProgramEngine::checkSyntax(const QString& source, const QString& file) {
    // The whole text is parsed before its first statement throws, so nothing of it runs.
    const QJSValue result = engine_.evaluate(u"throw null; "_s + wrapped(source));
    if (!result.isError()) return;
    throw ProgramError(file, std::min(result.property(u"lineNumber"_s).toInt(), lastLineOf(source)), result.toString());
}

QJSValue ProgramEngine::compile(const QString& source, const QString& file) {
    if (const auto known = compiled_.constFind(file); known != compiled_.cend() && known->source == source)
        return known->function;
    checkSyntax(source, file);
    const QStringList words = wordsOf(source);
    QJSValue function;
    if (words.contains(u"eval"_s)) {
        function = engine_.evaluate(wrappedInScope(source), urlOf(file)).call({prelude_.property(u"scope"_s)});
    } else {
        prelude_.property(u"bind"_s).call({engine_.toScriptValue(words)});
        function = engine_.evaluate(wrapped(source), urlOf(file));
    }
    compiled_.insert(file, {source, function});
    return function;
}

Value ProgramEngine::run(const QString& source, const QString& file, const Values& arguments) {
    QJSValueList given;
    for (const Value& argument : arguments) given << values_.toScript(argument);
    runs_.emplace_front(host_.variables, compile(source, file), given);
    const auto leave = qScopeGuard([this] { runs_.pop_front(); });

    const QStringList aliasesBefore = host_.workspace().aliases();
    QStringList trace;
    const QJSValue result = engine_.evaluate(u"__start()"_s, {}, 1, &trace);
    if (trace.isEmpty()) return mirrorOf(result);
    cleanUpAfterFailure(aliasesBefore);
    throwFailure(result, trace, file);
}

QJSValue ProgramEngine::startPending() {
    QJSValue given = engine_.newArray();
    quint32 index = 0;
    for (const QJSValue& argument : runs_.front().arguments) given.setProperty(index++, argument);
    QJSValue pending = engine_.newArray();
    pending.setProperty(0, runs_.front().function);
    pending.setProperty(1, given);
    return pending;
}

void ProgramEngine::cleanUpAfterFailure(const QStringList& aliasesBefore) {
    Workspace& workspace = host_.workspace();
    for (const QString& alias : workspace.aliases()) {
        if (aliasesBefore.contains(alias))
            workspace[alias].unlock();
        else
            workspace.close(alias);
    }
    if (host_.afterFailure) host_.afterFailure();
}

void ProgramEngine::throwFailure(const QJSValue& thrown, const QStringList& trace, const QString& file) const {
    // A refusal meant for the user reads better without the name of its class.
    const bool isPlain = thrown.isError() && thrown.errorType() == QJSValue::GenericError;
    const QString problem = isPlain ? thrown.property(u"message"_s).toString() : thrown.toString();
    static const QRegularExpression frameOfProgram(uR"(:(\d+):-?\d+:.*program-(\d+)$)"_s);
    for (const QString& frame : trace) {
        const auto place = frameOfProgram.match(frame);
        if (!place.hasMatch()) continue;
        const QString where = files_.value(place.captured(2).toInt());
        const int line = place.captured(1).toInt();
        // A call refused before its first instruction, as the one that finds no stack left, has no line. Qt 6.8's
        // engine lists it with a line made of the frame's address, far past the program's end (on Windows never
        // below 65536: the lowest 64 KiB are never mapped), so the caller's frame tells the place.
        if (line <= lastLineOf(compiled_.value(where).source)) throw ProgramError(where, line, problem);
    }
    throw ProgramError(file, 1, problem);
}

QJSValue ProgramEngine::load(const QString& program) {
    return shield_([&] {
        const QString path = runner_.require(program);
        return compile(readProgram(path), path);
    });
}

QJSValue ProgramEngine::lookUp(const QString& name) {
    if (const Value* value = host_.variables.find(name)) {
        for (const Run& run : runs_)
            if (const auto kept = run.originals.find(name);
                kept != run.originals.end() && kept->second.mirror == *value)
                return kept->second.object;
        return values_.toScript(*value);
    }
    if (!host_.procedures.has(name)) {
        engine_.throwError(QJSValue::ReferenceError, name + u" is not defined"_s);
        return {};
    }
    if (!procedures_.contains(name)) procedures_.insert(name, prelude_.property(u"procedure"_s).call({name}));
    return procedures_.value(name);
}

QJSValue ProgramEngine::assign(const QString& name, const QJSValue& value) {
    return shield_([&] {
        const Value mirror = mirrorOf(value);
        Run& run = runs_.front();
        if (!host_.variables.setIfDeclared(name, mirror)) run.frame.declare(name, mirror);
        if (value.isObject())
            run.originals.insert_or_assign(name, Run::Original{value, mirror});
        else
            run.originals.erase(name);
        return QJSValue();
    });
}

QJSValue ProgramEngine::callProcedure(const QString& name, const QJSValue& arguments) {
    return shield_(
        [&] { return values_.toScript(host_.procedures.call(name, ScriptValues::fromScript(arguments).list())); });
}

QJSValue ProgramEngine::openForm(const QString& name, const QJSValue& arguments) {
    return shield_(
        [&] { return values_.toScript(host_.forms.call(name, ScriptValues::fromScript(arguments).list())); });
}

QJSValue ProgramEngine::member(const QJSValue& handle, const QString& name) {
    return shield_([&] {
        QObject& object = objectOf(handle);
        if (QObject* found = findMember(object, name)) return values_.toScript(Value(found));
        const auto property = readProperty(object, name);
        return property ? values_.toScript(*property) : QJSValue();
    });
}

QJSValue ProgramEngine::setProperty(const QJSValue& handle, const QString& name, const QJSValue& value) {
    return shield_([&] {
        writeProperty(objectOf(handle), name, ScriptValues::fromScript(value));
        return QJSValue();
    });
}

QJSValue ProgramEngine::use(const QString& name) {
    return shield_([&] {
        host_.workspace().select(&host_.workspace().use(name));
        return selected();
    });
}

QJSValue ProgramEngine::selected() {
    return values_.toScript(Value(host_.workspace().selected()));
}

QJSValue ProgramEngine::createCursor(const QString& alias, const QString& fields) {
    return shield_([&] {
        host_.workspace().select(&host_.workspace().adopt(alias, memoryCursor(parseFields(fields))));
        return selected();
    });
}

QJSValue ProgramEngine::onCursor(QObject* cursor, int operation, const QJSValue& arguments) {
    return shield_([&] {
        auto& table = dynamic_cast<Cursor&>(openObject(cursor));
        return cursorOperation(operation).run(
            {table, host_.workspace(), values_, ScriptValues::fromScript(arguments).list()});
    });
}

QStringList ProgramEngine::cursorMethods() const {
    return namesOf(qm::cursorMethods());
}

QStringList ProgramEngine::cursorProperties() const {
    return namesOf(qm::cursorProperties());
}

QJSValue ProgramEngine::beginTransaction() {
    return shield_([&] {
        // The outermost one is a program's function, which can run again.
        transactions_.emplace_front(host_.workspace(),
                                    transactions_.empty() ? xbase::Session::Rerun::yes : xbase::Session::Rerun::no);
        return QJSValue();
    });
}

QJSValue ProgramEngine::endTransaction(bool commit) {
    return shield_([&] {
        const auto end = qScopeGuard([this] { transactions_.pop_front(); });
        if (commit) transactions_.front().commit();
        return QJSValue();
    });
}

bool ProgramEngine::mayTryAgain() {
    return transactions_.empty() && host_.workspace().session().mayTryAgain();
}

void ProgramEngine::print(const QString& line) {
    std::puts(line.toUtf8().constData());
    std::fflush(stdout);
}

void ProgramEngine::quit() {
    endApplicationNow(0);
}

}  // namespace qm
