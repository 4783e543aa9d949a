#include "shell/service_console.h"

#include <QGridLayout>

#include "core/globals.h"
#include "core/marks.h"
#include "core/settings_file.h"
#include "framework/panels.h"
#include "framework/text_fields.h"
#include "platform/programs/program_runner.h"
#include "platform/server/connections.h"
#include "platform/server/drivers.h"

namespace qm {
namespace {

constexpr int highestPosition = 400;
constexpr int boxColumns = 30;
constexpr int commandBytes = 250;
constexpr int connectionBytes = 40;

struct ConsoleOption {
    QChar key;
    Text label;
};

const std::array<ConsoleOption, 16> consoleOptions{{
    {u'1', {u"[1].設定參數", u"[1].set param"}},
    {u'2', {u"[2].設定參數2", u"[2].set param2"}},
    {u'3', {u"[3].設定參數3", u"[3].set param3"}},
    {u'4', {u"[4].設定參數4", u"[4].set param4"}},
    {u'5', {u"[5].設定參數5", u"[5].set param5"}},
    {u'6', {u"[6].設定參數6", u"[6].set param6"}},
    {u'7', {u"[7].設定參數7", u"[7].set param7"}},
    {u'8', {u"[8].設定參數8", u"[8].set param8"}},
    {u'9', {u"[9].設定參數9", u"[9].set param9"}},
    {u'A', {u"[A].設定參數0", u"[A].set param0"}},
    {u'B', {u"[B].設定變數", u"[B].set var"}},
    {u'C', {u"[C].執行指令", u"[C].run command"}},
    {u'G', {u"[G].暫存路徑", u"[G].temp path"}},
    {u'J', {u"[J ].Sql通道測試", u"[J].Sql conn test"}},
    {u'K', {u"[K].選擇頁數", u"[K].Select page"}},
    {u'0', {u"[0 ].結束作業", u"[0].quit"}},
}};

const Text consoleTitle{u"參數設定管理系統", u"Parameter settings management system"};
const Text promptText{u"功能選擇<0->K>:", u"function select<0->K>:"};
const Text clockText{u"系統日期:%1   時間:%2", u"System date:%1   time:%2"};
const Text positionText{u"輸入參數<1-400>:", u"Input parameters<1-400>:"};
const Text replacedText{u"改為:", u"Replaced:"};
const Text nameText{u"輸入變數名稱:", u"Enter variable name:"};
const Text commandText{u"指令:", u"Command:"};
const Text folderText{u"暫存檔案路徑改為:", u"Temp file path to:"};
const Text connecting{u"C連結登入SQL SERVER 中...........", u"CConnect SQL SERVER............"};

const Text markSet{u"參數設定完成"};
const Text variableSet{u"變數設定完成", u"Completion variable set"};
const Text folderSet{u"暫存檔路徑設定完成", u"Temp file path set complete"};
const Text connectionFailed{u"通道無法建立,測試失敗", u"connection can not be established,Test fails"};
const Text connected{u"通道測試成功", u"Connection test is successful"};
const Text pagesSet{u"頁數選擇設定完成", u"Pages to select settings to complete"};
const Text outOfRange{u"請輸入 1 到 400", u"Please enter 1 to 400"};
const Text noTextVariable{u"%1 不是文字變數", u"%1 is no text variable"};

}  // namespace

// ---- The rules

std::optional<MarkString> consoleMarkString(QChar key) {
    if (key == u'1') return MarkString::main;
    if (key >= u'2' && key <= u'9') return static_cast<MarkString>(key.toLatin1());
    if (key.toUpper() == u'A') return MarkString::zero;
    return std::nullopt;
}

void setMarkCharacter(Context& context, MarkString string, int position, QChar character) {
    if (position < 1 || position > highestPosition) throw Error(outOfRange);
    context.setMark({string, position}, QString(character));
    saveSettings(context);
}

bool isTextVariable(const Context& context, const QString& name) {
    const auto& globals = context.variables().globals();
    const auto found = globals.find(trim(name));
    // A global that was declared and never given a value holds false until it gets one.
    return found != globals.end() &&
           (found->second.isText() || (found->second.type() == Value::Type::logical && found->second.isEmpty()));
}

void setTextVariable(Context& context, const QString& name, const QString& value) {
    if (!isTextVariable(context, name)) throw Error(noTextVariable.arg(trim(name)));
    context.variables().globals()[trim(name)] = trim(value);
    saveSettings(context);
}

void setTemporaryFolder(Context& context, const QString& path) {
    QString folder = trim(path);
    if (!folder.endsWith(u'\\') && !folder.endsWith(u'/')) folder += u'\\';
    context.set(_xTemppath, folder);
    saveSettings(context);
}

QString sqlServerConnectionText(const QString& server, const QString& database, const QString& user,
                                const QString& password) {
    return connectionText({trim(server), trim(user), trim(password), trim(database)});
}

bool testConnection(Context& context, const QString& connectionText) {
    int handle = -1;
    try {
        handle = context.connections().open(connectionText);
    } catch (const Error&) {
        handle = -1;
    }
    context.set(_xConnectionid, handle);
    return handle > 0;
}

void askForPagesFirst(Context& context) {
    context.setMark(marks::askPageRange, u"1"_s);
    saveSettings(context);
}

// ---- The screen

ServiceConsole::ServiceConsole(Context& context) : stdforms(context, u"qmtool", consoleTitle, u"terminal") {
    pcondflag = EditState::editing;
    auto* columns = new QHBoxLayout;
    columns->setSpacing(gap);
    columns->addWidget(makeMenu(), 3);
    columns->addWidget(makePages(), 4);
    body().addLayout(columns, 1);
    drawMenu();
}

QWidget* ServiceConsole::makeMenu() {
    auto* card = new Card(*this);
    auto* grid = new QGridLayout;
    grid->setSpacing(margin);
    card->body().addLayout(grid);
    for (int at = 0; const ConsoleOption& option : consoleOptions) {
        auto* button = new scmdbtn(*this, u"option%1"_s.arg(option.key), option.label);
        button->setMinimumHeight(touchSize);
        on(button, &QPushButton::clicked, [this, key = option.key] { choose(QString(key)); });
        grid->addWidget(button, at % 8, at / 8);
        options_.push_back(button);
        ++at;
    }
    card->body().addSpacing(gap);
    prompt_ = new slabel(*this, u"prompt");
    choice_ = new stextbox(*this, u"choice");
    choice_->setMaxBytes(1);
    choice_->setColumns(2);
    choice_->setValue(u"0"_s);
    choice_->offersKeyboard = false;
    choice_->onEnter = [this] { choose(choice_->value().text()); };
    card->body().addLayout(rowOf({prompt_, choice_, nullptr}));
    clock_ = new slabel(*this, u"clock", {}, Role::hint);
    card->body().addWidget(clock_);
    return card;
}

QWidget* ServiceConsole::makePage(std::initializer_list<std::pair<slabel*, stextbox*>> rows) {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins({});
    grid->setVerticalSpacing(margin);
    grid->setColumnStretch(1, 1);
    for (const auto& [label, box] : rows) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        box->setMinimumHeight(touchSize);
    }
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

QWidget* ServiceConsole::makePages() {
    auto* card = new Card(*this);
    pages_ = new QStackedWidget;
    card->body().addWidget(pages_);
    empty_ = new QWidget;
    pages_->addWidget(empty_);

    positionLabel_ = new slabel(*this, u"positionLabel");
    position_ = new stextbox(*this, u"position");
    position_->setInputMask(u"999"_s);
    position_->setValue(1);
    position_->setColumns(4);
    position_->valid = [](const Value& value) -> std::optional<Text> {
        if (value.integer() < 1 || value.integer() > highestPosition) return outOfRange;
        return std::nullopt;
    };
    position_->onEnter = [this] { takePosition(); };
    characterLabel_ = new slabel(*this, u"characterLabel");
    character_ = new stextbox(*this, u"character");
    character_->setMaxBytes(1);
    character_->setColumns(2);
    character_->onEnter = [this] { setCharacter(); };
    markPage_ = makePage({{positionLabel_, position_}, {characterLabel_, character_}});

    nameLabel_ = new slabel(*this, u"nameLabel");
    name_ = new stextbox(*this, u"name");
    name_->setMaxBytes(boxColumns);
    name_->onEnter = [this] { takeName(); };
    valueLabel_ = new slabel(*this, u"valueLabel");
    value_ = new stextbox(*this, u"value");
    value_->onEnter = [this] { setVariable(); };
    variablePage_ = makePage({{nameLabel_, name_}, {valueLabel_, value_}});

    commandLabel_ = new slabel(*this, u"commandLabel");
    command_ = new stextbox(*this, u"command");
    command_->setMaxBytes(commandBytes);
    command_->onEnter = [this] { runCommand(); };
    commandPage_ = makePage({{commandLabel_, command_}});

    folderLabel_ = new slabel(*this, u"folderLabel");
    folder_ = new stextbox(*this, u"folder");
    folder_->onEnter = [this] { setFolder(); };
    folderPage_ = makePage({{folderLabel_, folder_}});

    const auto connectionBox = [this](QStringView name) {
        auto* box = new stextbox(*this, name);
        box->setMaxBytes(connectionBytes);
        box->onEnter = [this] { focusNextField(); };
        return box;
    };
    server_ = connectionBox(u"server");
    database_ = connectionBox(u"dbc");
    user_ = connectionBox(u"uid");
    password_ = connectionBox(u"pwd");
    password_->setPassword();
    password_->onEnter = [this] { connect(); };
    serverPage_ = makePage({{new slabel(*this, {}, u"Server:"), server_},
                            {new slabel(*this, {}, u"Dbc:"), database_},
                            {new slabel(*this, {}, u"Uid:"), user_},
                            {new slabel(*this, {}, u"Pwd:"), password_}});

    for (QWidget* page : {markPage_, variablePage_, commandPage_, folderPage_, serverPage_}) pages_->addWidget(page);
    return card;
}

void ServiceConsole::drawMenu() {
    const auto say = [this](slabel* label, const Text& text) { label->setText(context().tr(text)); };
    setTitle(consoleTitle);
    for (size_t at = 0; at < options_.size(); ++at) options_[at]->setText(context().tr(consoleOptions.at(at).label));
    say(prompt_, promptText);
    say(positionLabel_, positionText);
    say(characterLabel_, replacedText);
    say(nameLabel_, nameText);
    say(commandLabel_, commandText);
    say(folderLabel_, folderText);
    const QDateTime now = context().now();
    say(clock_, clockText.arg(now.toString(u"yyyyMMdd"_s), now.toString(u"HH:mm:ss"_s)));
}

void ServiceConsole::choose(const QString& typed) {
    const QString choice = trim(typed).toUpper();
    choice_->setValue(choice);
    if (choice == u"0") return release();
    if (const auto string = consoleMarkString(choice.isEmpty() ? QChar() : choice.at(0))) {
        string_ = string;
        position_->setValue(1);
        return showPage(markPage_, position_);
    }
    if (choice == u"B") {
        name_->setValue(QString());
        valueLabel_->setText(context().tr(replacedText));
        value_->setValue(QString());
        return showPage(variablePage_, name_);
    }
    if (choice == u"C") return showPage(commandPage_, command_);
    if (choice == u"G") {
        folder_->setValue(trim(context().get(_xTemppath)));
        return showPage(folderPage_, folder_);
    }
    if (choice == u"J") {
        for (stextbox* box : {server_, user_, password_}) box->setValue(QString());
        database_->setValue(defaultConsoleDatabase);
        return showPage(serverPage_, server_);
    }
    if (choice == u"K") {
        askForPagesFirst(context());
        tell(pagesSet);
        return backToMenu(choice);
    }
    backToMenu(choice);
}

void ServiceConsole::showPage(QWidget* page, stextbox* first) {
    pages_->setCurrentWidget(page);
    first->setFocus();
    first->selectAll();
}

void ServiceConsole::backToMenu(const QString& choice) {
    pages_->setCurrentWidget(empty_);
    drawMenu();
    choice_->setValue(choice);
    choice_->setFocus();
    choice_->selectAll();
}

void ServiceConsole::tell(const Text& message, bool alwaysChinese) {
    const Language language = alwaysChinese ? Language::chinese : context().language();
    context().messages().ask({messageTitle.in(language), message.in(language)});
}

void ServiceConsole::takePosition() {
    const int position = position_->value().integer();
    characterLabel_->setText(context().tr(replacedText));
    character_->setValue(context().mark({*string_, position}));
    showPage(markPage_, character_);
}

void ServiceConsole::setCharacter() {
    const QString typed = character_->text();
    setMarkCharacter(context(), *string_, position_->value().integer(), typed.isEmpty() ? u' ' : typed.at(0));
    tell(markSet, true);
    backToMenu(u"0"_s);
}

void ServiceConsole::takeName() {
    const QString name = trim(name_->value().text());
    if (name.isEmpty()) return release();
    if (!isTextVariable(context(), name)) return void(msgbox(context(), Text(u"W") + noTextVariable.arg(name)));
    valueLabel_->setText(name + context().tr(replacedText));
    value_->setValue(trim(context().variables().get(name).toString()));
    showPage(variablePage_, value_);
}

void ServiceConsole::setVariable() {
    setTextVariable(context(), name_->value().text(), value_->value().text());
    tell(variableSet);
    backToMenu(u"0"_s);
}

void ServiceConsole::runCommand() {
    const QString command = trim(command_->value().text());
    if (command.isEmpty()) return backToMenu(u"C"_s);
    // What the command leaves stays in the box, to be run again with Enter or edited; a failure has said why.
    guarded(context(), [&] { context().programs().runCommand(command); });
    showPage(commandPage_, command_);
}

void ServiceConsole::setFolder() {
    setTemporaryFolder(context(), folder_->value().text());
    tell(folderSet);
    backToMenu(u"0"_s);
}

void ServiceConsole::connect() {
    const QString server = trim(server_->value().text());
    if (server.isEmpty()) return release();
    msgbox(context(), connecting);
    const bool isConnected = testConnection(
        context(),
        sqlServerConnectionText(server, database_->value().text(), user_->value().text(), password_->value().text()));
    context().messages().clearStatus();
    tell(isConnected ? connected : connectionFailed);
    backToMenu(u"0"_s);
}

void qmtool(Context& context) {
    ServiceConsole console(context);
    console.start();
    console.run();
}

void addServiceConsole(Context& context) {
    context.addProcedure(u"qmtool", qmtool);
}

}  // namespace qm
