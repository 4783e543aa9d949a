#include "shell/data_maintenance.h"

#include <QPainter>

#include "core/desktop_services.h"
#include "framework/panels.h"
#include "framework/text_fields.h"
#include "shell/database_panel.h"
#include "shell/database_upkeep.h"
#include "shell/menu_art.h"

namespace qm {
namespace {

const ButtonFace structureFace{u"stru", u"database-gear", {u"結構更新", u"Data update"}, Role::primary};
const ButtonFace maintainFace{u"maintain", u"tools", {u"執行維護", u"Maintain"}, Role::primary};
const ButtonFace quitFace{u"quitbtn", u"box-arrow-right", {u"離     開", u"Quit"}};
const ButtonFace keyboardFace{u"keyboardbtn", u"keyboard", {u"鍵盤", u"Keyboard"}, Role::plain, u"keyboard"};

const Text noTouchKeyboard = u"S無法啟動WINDOWS鍵盤!";

}  // namespace

autondx::autondx(Context& context)
    : stdforms(context, u"autondx", u"系統資料索引管理系統", u"tools"),
      background_(installedPixmap(context, u"autondx")),
      panel_(new gendbc(*this)) {
    pcondflag = EditState::editing;
    panel_->maintainAction = [this] { maintain(); };
    panel_->updateAction = [this] { updateStructure(); };
    // The picture buttons press the panel's own, which programs may press too.
    for (QAbstractButton* hidden : {&panel_->maintainButton(), &panel_->updateButton(), &panel_->exitButton()})
        hidden->hide();
    panel_->box().label1->hide();
    body().addWidget(panel_);
    // The installation's picture takes the place of the panel's notice; without one, the notice stands in for it.
    if (const QPixmap picture = installedPixmap(context, u"autondxh"); !picture.isNull()) {
        auto* shown = new slabel(*this, u"autondxh");
        shown->setPixmap(picture.scaledToHeight(2 * touchSize, Qt::SmoothTransformation));
        shown->setAlignment(Qt::AlignCenter);
        body().addWidget(shown);
        panel_->notice().hide();
    }
    body().addWidget(makeButtons());
    // The desktop's own touch keyboard, which types into the box as into any other.
    titleRow().addWidget(button(keyboardFace, [this] {
        constexpr int highestFailure = 32;
        if (ShellExecute(this->context(), 0, u"open"_s, u"tabtip.exe"_s, {}, {}, 0) <= highestFailure)
            msgbox(this->context(), noTouchKeyboard);
    }));
    setMinimumWidth(720);
}

QWidget* autondx::makeButtons() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->setSpacing(gap);
    layout->addWidget(button(structureFace, [this] { panel_->updateButton().click(); }));
    layout->addWidget(button(maintainFace, [this] { panel_->maintainButton().click(); }));
    layout->addStretch();
    PictureButton* quit = button(quitFace, [this] { panel_->exitButton().click(); });
    layout->addWidget(quit);
    pressOnEscape(quit);
    return row;
}

void autondx::maintain() {
    const BoxText box(panel_->box().value().text());
    if (!panel_->runTypedCommand(box, Language::chinese))
        panel_->runMaintenance(u"ST"_s, maintainedTables(), box, Language::chinese);
}

/// A typed "@" command is for the maintain action only: here the box names the source.
void autondx::updateStructure() {
    panel_->runStructureUpdate(BoxText(panel_->box().value().text()), Language::chinese);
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
