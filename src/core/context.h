#pragma once

#include <functional>
#include <memory>
#include <set>

#include "core/mark.h"
#include "core/messages.h"
#include "platform/data/workspace.h"
#include "platform/programs/program_runner.h"
#include "platform/programs/registry.h"
#include "platform/programs/variables.h"

namespace qm {

class Connections;

/// One running workstation: its globals, clock, tables, messages and whatever can be reached by name.
/// There is no other shared state, so a test makes its own over a temporary folder.
class Context final : private Scope {
public:
    using Clock = std::function<QDateTime()>;

    /// `messages` must outlive the context. Without a clock it is the computer's.
    Context(const QString& programFolder, Messages& messages, Clock clock = {});
    ~Context() override;
    Q_DISABLE_COPY_MOVE(Context)

    // ---- Variables; the globals are named in core/globals.h

    Variables& variables() { return variables_; }
    const Variables& variables() const { return variables_; }

    /// A variable that does not exist, or has no value yet, reads as the empty value of its type.
    template <class T>
    T get(Variable<T> variable) const {
        return valueAs<T>(valueOf(variable.name, std::same_as<T, Value>));
    }

    template <class T>
    void set(Variable<T> variable, const std::type_identity_t<T>& value) {
        variables_.set(variable.name, toValue(value));
    }

    // ---- Settings; the positions are named in core/marks.h

    /// The characters at the mark's positions; fewer when its string ends before them.
    QString mark(Mark mark) const;
    bool markIs(Mark mark, char16_t flag) const;

    /// The number that the run begins with; 0 for blanks.
    int markNumber(Mark mark) const;

    /// Writes the trimmed text, cut or filled to the run. In memory only, until the settings file is saved.
    void setMark(Mark mark, const QString& text);

    /// The same without trimming, for a run whose blanks mean something (" 1", a right-aligned number).
    void setMarkRun(Mark mark, const QString& run);

    Language language() const;
    bool isEnglish() const { return language() == Language::english; }
    QString tr(const Text& text) const { return text.in(language()); }

    /// The format that `Init` applied last.
    DateFormat dateFormat() const override { return dateFormat_; }
    void setDateFormat(DateFormat format) { dateFormat_ = format; }

    /// How a field without a value shows: empty, or ".NULL.", as the start chose by the marks.
    const QString& nullText() const { return nullText_; }
    void setNullText(const QString& text) { nullText_ = text; }

    /// The computer's clock, as opposed to the working date `_xToday`.
    QDateTime now() const override { return clock_(); }
    QDate today() const { return now().date(); }

    // ---- Data

    Environment& environment() { return environment_; }
    Paths& paths() { return environment_.paths; }
    const Paths& paths() const { return environment_.paths; }

    /// The newest PrivateWorkspace, or the shared one when there is none.
    Workspace& workspace() { return *workspaces_.back(); }
    Connections& connections() { return *connections_; }

    // ---- The user, programs and forms

    Messages& messages() { return messages_; }
    ProgramRunner& programs() { return *programs_; }
    Registry& procedures() { return procedures_; }
    Registry& forms() { return forms_; }

    /// Makes a library procedure callable from programs and expressions; see Registry::addTyped.
    /// A first parameter `Context&` gets this context.
    template <class Result, class... Parameters>
    void addProcedure(QStringView name, Result (*procedure)(Parameters...)) {
        procedures_.addTyped(name, procedure);
    }
    template <class Result, class Self, class... Parameters>
    requires std::same_as<const Self, const Context>
    void addProcedure(QStringView name, Result (*procedure)(Self&, Parameters...)) {
        procedures_.addTyped(name,
                             [this, procedure](Parameters... arguments) { return procedure(*this, arguments...); });
    }

    /// The names that `tempfile` made in this run, which it never gives again.
    void noteTemporaryName(const QString& name) { temporaryNames_.insert(name); }
    bool madeTemporaryName(const QString& name) const { return temporaryNames_.contains(name); }

    /// Opens the form of that name modally and gives its answer.
    Value openForm(QStringView name, const Values& arguments = {}) { return forms_.call(name, arguments); }

    // ---- The end

    /// Ends the application at once with that exit status, 0 for success, as a program's quit() does: no screen and
    /// no shutdown step runs after it. A test puts a stand-in in its place, which returns.
    void endApplication(int status) { ending_(status); }
    void setEnding(std::function<void(int status)> ending) { ending_ = std::move(ending); }

private:
    friend class PrivateWorkspace;

    Value valueOf(QStringView name, bool keepFalse) const;
    std::optional<Value> lookUp(QStringView alias, QStringView name) const override;
    std::optional<Value> call(QStringView function, const Values& arguments) const override;

    Messages& messages_;
    Clock clock_;
    DateFormat dateFormat_ = DateFormat::taiwan;
    QString nullText_;
    Variables variables_;
    Environment environment_;
    std::unique_ptr<Connections> connections_;
    Workspace sharedWorkspace_;
    std::vector<Workspace*> workspaces_;
    Registry procedures_;
    Registry forms_;
    std::unique_ptr<ProgramRunner> programs_;
    std::set<QString> temporaryNames_;
    std::function<void(int status)> ending_ = endApplicationNow;
};

/// A workspace of a screen's own. While it lives it is the context's, also for the forms that the screen opens.
class PrivateWorkspace {
public:
    explicit PrivateWorkspace(Context& context);
    ~PrivateWorkspace();
    Q_DISABLE_COPY_MOVE(PrivateWorkspace)

private:
    Context& context_;
    Workspace workspace_;
};

/// The global that holds a mark string.
QString nameOf(MarkString string);

}  // namespace qm
