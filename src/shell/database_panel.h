#pragma once

// `gendbc`, the database-maintenance panel: a command box, a progress bar, the notice that asks for the other users to
// leave, and the maintain, structure-update and exit buttons.

#include "framework/screen_base.h"

class QProgressBar;

namespace qm {

class Card;
class getkey;
class stextbox;
struct BoxText;

/// A screen that keeps the panel's own actions fills, in `ptablelist`, the public `cDbcname` with the database's name
/// and `cTable1` onward (`ptablecount` of them) with its tables. Or it replaces the actions, as the data maintenance
/// does. The exit button releases those publics and closes the screen, whose answer the actions have set.
class gendbc : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int ptablecount MEMBER ptablecount)

public:
    explicit gendbc(stdforms& form);

    int ptablecount = 0;
    std::function<void()> ptablelist;

    /// '1' when a table of the list is open in this workstation's workspace, else '0'.
    Q_INVOKABLE QString pcheckdbf() const;

    /// In place of the panel's own actions, when set.
    std::function<void()> maintainAction;
    std::function<void()> updateAction;

    getkey& box() const { return *box_; }
    Card& notice() const { return *notice_; }

    /// The buttons `Scmdbtn1`, `Scmdbtn3` and `Scmdbtn4`.
    QAbstractButton& maintainButton() const { return *maintainButton_; }
    QAbstractButton& updateButton() const { return *updateButton_; }
    QAbstractButton& exitButton() const { return *exitButton_; }

    /// Fills the bar and writes the percentage into its box.
    void showProgress(int done, int total);

    /// Runs the "@" command of the box; false when it holds none. A failure has been shown, and the box keeps it.
    bool runTypedCommand(const BoxText& box, Language language);

    // The two actions, telling the user in that language. Each closes the screen when it is done or refused. The screen
    // answers true after one that is complete and false, however it is left, after one that failed part-way: what an
    // action did before it failed is not a maintenance done. A screen left without either, or after a refusal, which
    // changes nothing, answers an empty text.

    /// Packs and re-indexes the tables of the database.
    void runMaintenance(const QString& database, const QStringList& tables, const BoxText& box, Language language);

    /// Updates the structure of ST.
    void runStructureUpdate(const BoxText& box, Language language);

    /// The progress as its box shows it: "  20%" after one table of five, "100%" at the end.
    static QString progressText(int done, int total);

private:
    QWidget* makeProgress();
    QStringList listedTables() const;
    bool isRefused();
    void maintain();
    void update();
    void leave();

    stdforms& form_;
    getkey* box_;
    stextbox* percentage_ = nullptr;
    QProgressBar* bar_ = nullptr;
    Card* notice_;
    QAbstractButton* maintainButton_;
    QAbstractButton* updateButton_;
    QAbstractButton* exitButton_;
};

}  // namespace qm
