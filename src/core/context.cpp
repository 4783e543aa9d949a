#include "core/context.h"

#include "core/globals.h"
#include "core/marks.h"
#include "platform/programs/members.h"
#include "platform/programs/program_runner.h"
#include "platform/server/connection.h"
#include "platform/server/connections.h"
#include "platform/values/big5.h"

namespace qm {
namespace {

void rollBackServer(Context& context) {
    Connection* connection = context.connections().find(context.get(_xConnectionid));
    if (connection && connection->hasManualTransactions()) connection->setManualTransactions(false);
}

}  // namespace

Context::Context(const QString& programFolder, Messages& messages, Clock clock)
    : messages_(messages),
      clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }),
      environment_{.paths = Paths(programFolder), .scope = this, .whileWaiting = [this] { messages_.keepPainted(); }},
      connections_(std::make_unique<Connections>()),
      sharedWorkspace_(environment_),
      workspaces_{&sharedWorkspace_},
      procedures_({u"程序", u"procedure"}),
      forms_({u"表單", u"form"}),
      programs_(std::make_unique<ProgramRunner>(ProgramHost{
          .variables = variables_,
          .procedures = procedures_,
          .forms = forms_,
          .paths = environment_.paths,
          .workspace = [this]() -> Workspace& { return workspace(); },
          .language = [this] { return language(); },
          .afterFailure = [this] { rollBackServer(*this); },
      })) {}

Context::~Context() = default;

Value Context::valueOf(QStringView name, bool keepFalse) const {
    // A global that was declared and never given a value holds false, whatever its type is meant to be.
    const Value* value = variables_.find(name);
    return value && (keepFalse || *value != false) ? *value : Value();
}

QString Context::mark(Mark mark) const {
    return big5::mid(valueOf(nameOf(mark.string), false).text(), mark.position - 1, mark.length);
}

bool Context::markIs(Mark mark, char16_t flag) const {
    return this->mark(mark) == QChar(flag);
}

int Context::markNumber(Mark mark) const {
    return Decimal::leading(this->mark(mark)).toInt();
}

void Context::setMark(Mark mark, const QString& text) {
    setMarkRun(mark, trim(text));
}

void Context::setMarkRun(Mark mark, const QString& text) {
    const QString name = nameOf(mark.string);
    const QString marks = valueOf(name, false).text();
    const QString run = big5::padRight(text, mark.length);
    big5::encode(run);  // refuses a character that Big5 lacks
    const int before = mark.position - 1;
    variables_.set(name,
                   big5::padRight(marks, before) + run + big5::mid(marks, before + mark.length, big5::width(marks)));
}

Language Context::language() const {
    return markIs(marks::english, u'!') ? Language::english : Language::chinese;
}

std::optional<Value> Context::lookUp(QStringView alias, QStringView name) const {
    const bool isVariable = alias.isEmpty() || sameName(alias, u"m");
    const Value* value = variables_.find(isVariable ? name : alias);
    if (!value) return std::nullopt;
    if (isVariable) return *value;
    if (value->type() != Value::Type::object || !value->object()) return std::nullopt;
    return readProperty(*value->object(), name);
}

std::optional<Value> Context::call(QStringView function, const Values& arguments) const {
    if (!procedures_.has(function)) return std::nullopt;
    return procedures_.call(function, arguments);
}

PrivateWorkspace::PrivateWorkspace(Context& context) : context_(context), workspace_(context.environment()) {
    context_.workspaces_.push_back(&workspace_);
}

PrivateWorkspace::~PrivateWorkspace() {
    std::erase(context_.workspaces_, &workspace_);
}

QString nameOf(MarkString string) {
    return string == MarkString::main ? u"_xSysmark"_s : u"_xSysmark"_s + QLatin1Char(static_cast<char>(string));
}

}  // namespace qm
