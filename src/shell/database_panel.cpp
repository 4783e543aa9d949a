#include "shell/database_panel.h"

#include <QProgressBar>

#include "core/marks.h"
#include "framework/panels.h"
#include "framework/text_fields.h"
#include "platform/programs/program_runner.h"
#include "platform/xbase/errors.h"
#include "shell/database_upkeep.h"

namespace qm {
namespace {

const Text boxCaption{u"暫存目錄", u"Temp path"};
const Text noticeHeading{u"注   意", u"NOTE"};
const std::array<Text, 3> noticeLines{{
    {u"執行本功能,系統必需於專用狀況下,", u"run the function,need for Exclusive"},
    {u"請確認無使用者,進入本系統,否則會", u"please check no user enter the system"},
    {u"造成資料遺失,產生系統程式錯誤.", u"Cause loss of data,result system errors"},
}};

const Text maintainCaption{u"執行維護", u"Maintain"};
const Text updateCaption{u"結構更新", u"Data update"};
const Text exitCaption{u"離     開", u"Quit"};

const Text quitCommands{u"S結束資料維護", u"SComplete the data maintenance"};
const Text commandDone{u"S完成%1指令,請繼續<@QUIT結束>", u"SComplete %1 command,please continue<@QUIT>"};
const Text inUseHere{u"W本系統目前有使用使用中,請使用者離線後,再執行",
                     u"WThis system users, the user is offline, and then perform"};
const Text indexed{u"S資料索引完成", u"SCompletion of the data index"};
const Text updated{u"S資料結構更新完成", u"SData structure update is complete"};
const Text tidying{u"C資料整理中,請稍後!", u"CData compilation, please wait!"};
const Text inUse{u"W資料庫:ST使用中,請離線後,確認無使用者正在使用",
                 u"WThe database ST is in use. Please make sure that every user has left"};
const Text noSource{u"W來源目錄沒有資料庫的資料表,或就是資料目錄,資料結構未更新",
                    u"WThe source holds none of the database's tables, or is the data folder itself; nothing has been "
                    u"updated"};

const Text unfinishedGone{u"S上次中斷的結構更新留下未完成的備份,已刪除: %1",
                          u"SAn earlier structure update that was cut off left unfinished backups; removed: %1"};

const QString databaseName = u"cDbcname"_s;

QString tableVariable(int number) {
    return u"cTable%1"_s.arg(number);
}

}  // namespace

gendbc::gendbc(stdforms& form)
    : QWidget(&form),
      form_(form),
      box_(new getkey(form, u"getkey1", boxCaption)),
      notice_(new Card(form, noticeHeading)),
      maintainButton_(new scmdbtn(form, u"Scmdbtn1", maintainCaption)),
      updateButton_(new scmdbtn(form, u"Scmdbtn3", updateCaption)),
      exitButton_(new scmdbtn(form, u"Scmdbtn4", exitCaption)) {
    setObjectName(u"gendbc"_s);
    form.context().variables().set(databaseName, QString());
    box_->setValue(uR"(BAK\)"_s);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(gap);
    auto* card = new Card(form);
    card->body().addWidget(box_);
    card->body().addWidget(makeProgress());
    layout->addWidget(card);
    for (int line = 0; const Text& text : noticeLines)
        notice_->body().addWidget(new slabel(form, u"Slabel%1"_s.arg(++line), text, Role::hint));
    layout->addWidget(notice_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(gap);
    for (QAbstractButton* button : {maintainButton_, updateButton_}) {
        button->setMinimumHeight(touchSize);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    exitButton_->setMinimumHeight(touchSize);
    buttons->addWidget(exitButton_);
    layout->addLayout(buttons);

    form.on(maintainButton_, &QAbstractButton::clicked, [this] { maintainAction ? maintainAction() : maintain(); });
    form.on(updateButton_, &QAbstractButton::clicked, [this] { updateAction ? updateAction() : update(); });
    form.on(exitButton_, &QAbstractButton::clicked, [this] { leave(); });
}

QWidget* gendbc::makeProgress() {
    percentage_ = new stextbox(form_, u"Stextbox1");
    percentage_->setDisplayOnly();
    percentage_->setColumns(5);
    bar_ = new QProgressBar;
    bar_->setObjectName(u"Shape2"_s);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    bar_->setMinimumHeight(touchSize / 2);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(percentage_);
    layout->addWidget(bar_, 1);
    return row;
}

QString gendbc::progressText(int done, int total) {
    if (done >= total) return u"100%"_s;
    return QString::number(done * 100 / total).rightJustified(4) + u'%';
}

void gendbc::showProgress(int done, int total) {
    bar_->setRange(0, total);
    bar_->setValue(done);
    percentage_->setValue(progressText(done, total));
    form_.context().messages().keepPainted();
}

QStringList gendbc::listedTables() const {
    QStringList tables;
    for (int number = 1; number <= ptablecount; ++number)
        if (const Value* table = form_.context().variables().find(tableVariable(number)); table && table->isText())
            tables << trim(table->text());
    return tables;
}

QString gendbc::pcheckdbf() const {
    const Workspace& workspace = form_.workspace();
    const QStringList tables = listedTables();
    return std::ranges::any_of(tables, [&](const QString& table) { return workspace.find(table) != nullptr; }) ? u"1"_s
                                                                                                               : u"0"_s;
}

bool gendbc::runTypedCommand(const BoxText& box, Language language) {
    const std::optional<QString> command = box.command();
    if (!command) return false;
    Context& context = form_.context();
    if (box.isQuit()) {
        msgbox(context, Text(quitCommands.in(language)));
        return true;
    }
    if (guarded(context, [&] { context.programs().runCommand(*command); }))
        msgbox(context, Text(commandDone.in(language)).arg(*command));
    form_.refresh();
    box_->text1->setFocus();
    return true;
}

bool gendbc::isRefused() {
    if (pcheckdbf() != u"1") return false;
    msgbox(form_.context(), inUseHere);
    form_.workspace().closeAll();
    return true;
}

void gendbc::runMaintenance(const QString& database, const QStringList& tables, const BoxText& box, Language language) {
    Context& context = form_.context();
    const auto say = [&](const Text& text) { msgbox(context, Text(text.in(language))); };
    const Value before = form_.pkeyvalue;
    // Until it is complete, the screen answers that a maintenance failed, however it is left.
    form_.pkeyvalue = false;
    int tablesDone = 0;
    try {
        maintainDatabase(
            context, database, tables, box,
            [&](int done, int total) {
                tablesDone = done;
                showProgress(done, total);
            },
            [&](const QString& command) { context.programs().runCommand(command); });
    } catch (const InUseError&) {
        // Refused before it began, it has failed at nothing.
        if (tablesDone == 0) form_.pkeyvalue = before;
        return say(inUse);
    }
    showProgress(1, 1);
    say(indexed);
    form_.releaseWith(true);
}

void gendbc::runStructureUpdate(const BoxText& box, Language language) {
    Context& context = form_.context();
    const auto say = [&](const Text& text) { msgbox(context, Text(text.in(language))); };
    say(tidying);
    form_.workspace().closeAll();
    const Value before = form_.pkeyvalue;
    form_.pkeyvalue = false;
    const UpdateEnd end = updateStructure({
        .programFolder = context.paths().programFolder(),
        .boxText = box.text,
        .now = context.now(),
        .engine = {.whileWaiting = [&context] { context.messages().keepPainted(); }},
        .status = [&context](const QString& status) { context.messages().showStatus(status); },
        .unfinishedRemoved =
            [&](const QStringList& folders) {
                QStringList shown;
                for (const QString& name : folders) shown << uR"(bak\)"_s + name;
                say(unfinishedGone.arg(shown.join(u", "_s)));
            },
        .progress = [this](int done, int total) { showProgress(done, total); },
        .keepPainted = [&context] { context.messages().keepPainted(); },
    });
    context.messages().clearStatus();
    // Both refusals come before anything is changed.
    if (end != UpdateEnd::done) form_.pkeyvalue = before;
    if (end == UpdateEnd::inUse) {
        say(inUse);
        return form_.release();
    }
    // The screen stays, for a source to be named that holds the tables.
    if (end == UpdateEnd::noSourceTables) return say(noSource);
    showProgress(1, 1);
    say(updated);
    form_.releaseWith(true);
}

void gendbc::maintain() {
    Context& context = form_.context();
    if (ptablelist) ptablelist();
    const BoxText box(box_->value().text());
    if (runTypedCommand(box, context.language()) || isRefused()) return;
    const Value* database = context.variables().find(databaseName);
    runMaintenance(database ? database->toString() : QString(), listedTables(), box, context.language());
}

void gendbc::update() {
    if (ptablelist) ptablelist();
    if (isRefused()) return;
    runStructureUpdate(BoxText(box_->value().text()), form_.context().language());
}

void gendbc::leave() {
    auto& globals = form_.context().variables().globals();
    globals.erase(databaseName);
    for (int number = 1; number <= ptablecount; ++number) globals.erase(tableVariable(number));
    form_.release();
}

}  // namespace qm
