#pragma once

#include "framework/button_bar.h"

namespace qm {

/// The record navigator: first, previous, next and last record of the master, with the details brought along.
class fpointer : public RecordBar {
    Q_OBJECT
    Q_PROPERTY(QString pmainkey MEMBER pmainkey)
    Q_PROPERTY(QString psqlpkobj MEMBER psqlpkobj)
    Q_PROPERTY(QString pformname MEMBER pformname)
    Q_PROPERTY(QString pgridname MEMBER pgridname)
    Q_PROPERTY(QString pgridname2 MEMBER pgridname2)
    Q_PROPERTY(QString pgridname3 MEMBER pgridname3)
    Q_PROPERTY(QString pgridname4 MEMBER pgridname4)
    Q_PROPERTY(QString pgridname5 MEMBER pgridname5)
    Q_PROPERTY(QString pgridname6 MEMBER pgridname6)
    Q_PROPERTY(QString pgridname7 MEMBER pgridname7)
    Q_PROPERTY(QString pgridname8 MEMBER pgridname8)
    Q_PROPERTY(QString pgridname9 MEMBER pgridname9)
    Q_PROPERTY(QString pgridnamea MEMBER pgridnamea)

public:
    enum class Move { first, previous, next, last };

    /// Where the master stands, numbered as `onoffbtn` takes it.
    enum Place { atFirst = 1, atLast, inBetween };

    explicit fpointer(stdforms& form, QStringView name = u"fpointer1");

    /// What the four buttons do. It tells the user when there is nowhere to go.
    void go(Move move);

    /// Switches the four buttons for that Place; any other number changes nothing.
    Q_INVOKABLE virtual void onoffbtn(int mode);

    /// Adds a button of the screen's own, which is on and off with `browbtn`.
    void addExtraButton(PictureButton* button);

    void setAllOn(bool on);
    void setBrowseOn(bool on);

    QString pmainkey = u"ctmno"_s;                  ///< the master's key field
    QString psqlpkobj = u"Form1.fgetkey1.text1"_s;  ///< the control in which the key modes read the current key

    // These describe the screen for its own code.
    QString pformname = u"Form1"_s;
    QString pgridname = u"Form1.xbrowse1"_s;
    QString pgridname2, pgridname3, pgridname4, pgridname5, pgridname6, pgridname7, pgridname8, pgridname9, pgridnamea;

    // What a click does; a screen may assign its own.
    stdforms::Action onTop = [this] { go(Move::first); };
    stdforms::Action onBack = [this] { go(Move::previous); };
    stdforms::Action onNext = [this] { go(Move::next); };
    stdforms::Action onEnd = [this] { go(Move::last); };
    stdforms::Action onBrowse;

    PictureButton* const topbtn;
    PictureButton* const backbtn;
    PictureButton* const nextbtn;
    PictureButton* const endbtn;
    PictureButton* const browbtn;

private:
    // Each gives false when the move stops early.
    bool goToEnd(bool first);
    bool step(int direction);
    bool goToEndKey(bool first);
    bool stepKey(int direction);
    bool moveMaster(Move move);

    void findAgain();
    KeySource keys() const;
    Value currentKey() const;

    std::vector<PictureButton*> extras_;
};

}  // namespace qm
