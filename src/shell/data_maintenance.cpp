#include "shell/data_maintenance.h"

#include <QPainter>
#include <QProgressBar>

#include "core/marks.h"
#include "framework/panels.h"
#include "framework/text_fields.h"
#include "platform/programs/program_runner.h"
#include "platform/xbase/errors.h"
#include "shell/database_upkeep.h"
#include "shell/menu_art.h"

namespace qm {
namespace {

const Text boxCaption{u"暫存目錄", u"Temp path"};
const Text noticeHeading{u"注   意", u"NOTE"};
const std::array<Text, 3> noticeLines{{
    {u"執行本功能,系統必需於專用狀況下,", u"run the function,need for Exclusive"},
    {u"請確認無使用者,進入本系統,否則會", u"please check no user enter the system"},
    {u"造成資料遺失,產生系統程式錯誤.", u"Cause loss of data,result system errors"},
}};

const ButtonFace structureFace{u"stru", u"database-gear", {u"結構更新", u"Data update"}, Role::primary};
const ButtonFace maintainFace{u"maintain", u"tools", {u"執行維護", u"Maintain"}, Role::primary};
const ButtonFace quitFace{u"quitbtn", u"box-arrow-right", {u"離     開", u"Quit"}};

const Text quitCommands = u"S結束資料維護";
const Text commandDone = u"S完成%1指令,請繼續<@QUIT結束>";
const Text indexed = u"S資料索引完成";
const Text updated = u"S資料結構更新完成";
const Text inUse = u"W資料庫:ST使用中,請離線後,確認無使用者正在使用";
const Text noSource{u"W來源目錄沒有資料庫的資料表,或就是資料目錄,資料結構未更新",
                    u"WThe source holds none of the database's tables, or is the data folder itself; nothing has been "
                    u"updated"};
const Text tidying = u"資料整理中,請稍後!";

constexpr int progressSteps = 5;

}  // namespace

autondx::autondx(Context& context)
    : stdforms(context, u"autondx", u"系統資料索引管理系統", u"tools"),
      background_(installedPixmap(context, u"autondx")),
      box_(new getkey(*this, u"getkey1", boxCaption)) {
    pcondflag = EditState::editing;
    box_->setValue(uR"(BAK\)"_s);

    auto* card = new Card(*this);
    card->body().addWidget(box_);
    card->body().addWidget(makeProgress());
    body().addWidget(card);
    body().addWidget(makeNotice());
    body().addWidget(makeButtons());

    titleRow().addWidget(keyboardButton());
    setMinimumWidth(720);
}

QWidget* autondx::makeNotice() {
    auto* notice = new Card(*this, noticeHeading);
    if (const QPixmap picture = installedPixmap(context(), u"autondxh"); !picture.isNull()) {
        auto* shown = new slabel(*this, u"autondxh");
        shown->setPixmap(picture.scaledToHeight(2 * touchSize, Qt::SmoothTransformation));
        notice->body().addWidget(shown);
    }
    for (int line = 0; const Text& text : noticeLines)
        notice->body().addWidget(new slabel(*this, u"Slabel%1"_s.arg(++line), text, Role::hint));
    return notice;
}

QWidget* autondx::makeProgress() {
    percentage_ = new stextbox(*this, u"Stextbox1");
    percentage_->setDisplayOnly();
    percentage_->setColumns(5);
    bar_ = new QProgressBar;
    bar_->setObjectName(u"Shape2"_s);
    bar_->setRange(0, progressSteps);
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

QWidget* autondx::makeButtons() {
    // The panel's own buttons, which the picture buttons press; programs may press them too.
    auto* maintain = new scmdbtn(*this, u"Scmdbtn1", maintainFace.caption);
    auto* update = new scmdbtn(*this, u"Scmdbtn3", structureFace.caption);
    auto* leave = new scmdbtn(*this, u"Scmdbtn4", quitFace.caption);
    on(maintain, &QPushButton::clicked, [this] { this->maintain(); });
    on(update, &QPushButton::clicked, [this] { updateStructure(); });
    on(leave, &QPushButton::clicked, [this] { releaseWith(false); });

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->setSpacing(gap);
    for (QPushButton* hidden : {maintain, update, leave}) {
        hidden->setParent(row);
        hidden->hide();
    }
    layout->addWidget(button(structureFace, [update] { update->click(); }));
    layout->addWidget(button(maintainFace, [maintain] { maintain->click(); }));
    layout->addStretch();
    PictureButton* quit = button(quitFace, [leave] { leave->click(); });
    layout->addWidget(quit);
    pressOnEscape(quit);
    return row;
}

QString autondx::progressText(int done, int total) {
    if (done >= total) return u"100%"_s;
    return QString::number(done * 100 / total).rightJustified(4) + u'%';
}

void autondx::showProgress(int done, int total) {
    bar_->setRange(0, total);
    bar_->setValue(done);
    percentage_->setValue(progressText(done, total));
    context().messages().keepPainted();
}

void autondx::finish(const Text& message) {
    showProgress(progressSteps, progressSteps);
    msgbox(context(), message);
    context().workspace().closeAll();
    releaseWith(true);
}

bool autondx::runTypedCommand(const BoxText& box) {
    const std::optional<QString> command = box.command();
    if (!command) return false;
    if (box.isQuit()) {
        msgbox(context(), quitCommands);
        return true;
    }
    // A failure has been shown by the guard; the box keeps the command, to be mended.
    if (guarded(context(), [&] { context().programs().runCommand(*command); }))
        msgbox(context(), commandDone.arg(*command));
    refresh();
    box_->text1->setFocus();
    return true;
}

void autondx::maintain() {
    const BoxText box(box_->value().text());
    if (runTypedCommand(box)) return;
    try {
        maintainDatabase(
            context(), box, [this](int done, int total) { showProgress(done, total); },
            [this](const QString& command) { context().programs().runCommand(command); });
    } catch (const InUseError&) {
        context().workspace().closeAll();
        return void(msgbox(context(), inUse));
    }
    finish(indexed);
}

void autondx::updateStructure() {
    const BoxText box(box_->value().text());
    if (runTypedCommand(box)) return;
    msgbox(context(), Text(u"C") + tidying);
    context().workspace().closeAll();
    const UpdateEnd end = qm::updateStructure({
        .programFolder = context().paths().programFolder(),
        .boxText = box.text,
        .now = context().now(),
        .engine = {.whileWaiting = [this] { context().messages().keepPainted(); }},
        .status = [this](const QString& status) { context().messages().showStatus(status); },
        .progress = [this](int done, int total) { showProgress(done, total); },
    });
    context().messages().clearStatus();
    if (end == UpdateEnd::inUse) {
        msgbox(context(), inUse);
        return releaseWith(false);
    }
    if (end == UpdateEnd::noSourceTables) return void(msgbox(context(), noSource));
    finish(updated);
}

void autondx::paintEvent(QPaintEvent* event) {
    stdforms::paintEvent(event);
    if (background_.isNull()) return;
    QPainter painter(this);
    painter.setOpacity(0.15);
    painter.drawPixmap(rect(), background_);
}

void addDataMaintenance(Context& context) {
    addScreen<autondx>(context, u"autondx");
}

}  // namespace qm
