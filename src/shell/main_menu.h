#pragma once

#include "framework/screen_base.h"
#include "shell/menu_entries.h"

namespace qm {

class LoginPanel;
class slabel;

/// The main menu's caption, which is never shown. It names the main manual.
inline const QString mainMenuCaption = u"澄岳耘松管理系統(嵐石版)"_s;

/// The main menu, opened with the main window's width and height. Every working screen opens from it, and when it
/// closes the application ends: its exits clear `lReadok`, and set `_xBackmk` when the user wants a backup.
/// Its own texts are Chinese in either interface; only its message boxes take their titles from the language setting.
class funlabel : public stdforms {
    Q_OBJECT

public:
    explicit funlabel(Context& context);

    void refresh() override;

protected:
    void init(const Values& arguments) override;

    bool eventFilter(QObject* window, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* makeTitleBar();
    QWidget* makeStrip();
    QWidget* makeTilePanel();
    QLayout* makeTiles(const TileGroup& group);
    QLayout* makeCredits();
    QWidget* makeButton(const MenuButton& button);

    void placePanels();
    void setAnchors();
    void showLogin(bool shown);

    void choose(const MenuEntry& entry);
    void askForBackup();
    void leave();

    QPixmap background_;
    slabel* company_;
    QWidget* restingPlace_;  // holds the focus, so that a stray key or scan opens nothing
    LoginPanel* login_;
    QWidget* tiles_;
};

}  // namespace qm
