/*
 * Shows the advanced settings screen, whose eight tab pages all carry the same card saying that
 * the page is reserved. OK in the title bar and the hidden `Command1` both end in `confirm`, which
 * shows a message and closes the screen. Cancel and Escape close it without that message.
 */
#include "shell/advanced_settings.h"

#include <QTabBar>

#include "framework/panels.h"
#include "framework/simple_controls.h"
#include "products/screen_parts.h"
#include "shell/menu_art.h"

namespace qm {
namespace {

const Text updated = u"S進階參數更新完成,請關閉本系統,重新進入";
const ButtonFace helpFace{u"help", u"question-circle", u"說明"};
// Sets both the number of tabs and the number of pages filled, which have to agree.
constexpr int pageCount = 8;
constexpr int noteWidth = 560;

/// What each reserved page shows: a card in its middle that says why it is empty.
void fillReservedPage(stdforms& form, QVBoxLayout& page) {
    auto* card = new Card(form);
    card->setFixedWidth(noteWidth);
    auto* picture = new QLabel(card);
    picture->setPixmap(emblem(form.context(), u"reserved", u"sliders", coloursOf(form.context()).accent).pixmap(72));
    picture->setAlignment(Qt::AlignCenter);
    auto* heading = new slabel(form, {}, u"預留精靈", Role::heading);
    heading->setAlignment(Qt::AlignCenter);
    auto* note = new slabel(form, {}, u"此頁保留給日後增加的進階設定，目前沒有可調整的項目。", Role::hint);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    // The list type is spelled out because the pointers are of different classes, from which the
    // compiler could not deduce a common one.
    for (QWidget* shown : std::initializer_list<QWidget*>{picture, heading, note}) card->body().addWidget(shown);
    // The stretches of 1 above and 2 below leave a third of the spare height over the card, so it
    // sits somewhat above the middle.
    page.addStretch(1);
    page.addLayout(rowOf({nullptr, card, nullptr}));
    page.addStretch(2);
}

}  // namespace

advmark::advmark(Context& context) : stdforms(context, u"advmark", advancedSettingsCaption, u"sliders") {
    pcondflag = EditState::editing;
    placeUnderMainMenu(*this);

    auto* pages = new stdpage(*this, u"Pageframe1", std::vector<Text>(pageCount, u"預留精靈"));
    // Pages are counted from 1 here, not from 0.
    for (int page = 1; page <= pageCount; ++page) fillReservedPage(*this, pages->page(page));
    pages->tabBar()->setStyleSheet(u"QTabBar::tab { padding: 0 12px; }"_s);  // or the eighth would not be seen
    body().addWidget(pages, 1);

    // Without a caption, as it has always been; adjustment programs reach it by its name.
    auto* command = new scmdbtn(*this, u"Command1", u"");
    // A hidden button still emits `clicked` when its `click()` is called, so `confirm` stays
    // reachable through it.
    command->hide();
    on(command, &QPushButton::clicked, [this] { confirm(); });

    // The screen's caption goes along as the argument of `ebook`, the same text that the
    // constructor gives to the window.
    titleRow().addWidget(button(helpFace, [this] { this->context().openForm(u"ebook", {advancedSettingsCaption}); }));
    titleRow().addWidget(keyboardButton());
    titleRow().addWidget(button(faces::ok, [this] { confirm(); }));
    PictureButton* cancel = closeButton(faces::cancel);
    titleRow().addWidget(cancel);
    pressOnEscape(cancel);
}

void advmark::init(const Values&) {
    puserright = u"1111111111"_s;
}

void advmark::confirm() {
    msgbox(context(), updated);
    release();
}

}  // namespace qm
