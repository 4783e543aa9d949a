#pragma once

#include <QDialog>
#include <QProperty>

#include "core/context.h"

namespace qm {

enum class EditState { adding = 1, browsing = 2, editing = 3, deleting = 4, undoing = 7 };

/// What a screen shares with its controls and with programs. A property that names a control holds its path from
/// the screen (see findMember), which is resolved each time it is used.
class ScreenProperties : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int pcondflag READ stateNumber WRITE setStateNumber)
    Q_PROPERTY(bool pnewflag MEMBER pnewflag)
    Q_PROPERTY(QString puserright MEMBER puserright)
    Q_PROPERTY(QString pgetkey MEMBER pgetkey)
    Q_PROPERTY(QString ppointer MEMBER ppointer)
    Q_PROPERTY(QString pcmdmenu MEMBER pcmdmenu)
    Q_PROPERTY(QString pfocus_f5 MEMBER pfocus_f5)
    Q_PROPERTY(QString pfocus_f6 MEMBER pfocus_f6)
    Q_PROPERTY(QString pfocus_f7 MEMBER pfocus_f7)
    Q_PROPERTY(QString pfocus_f8 MEMBER pfocus_f8)
    Q_PROPERTY(QString pfocus_f9 MEMBER pfocus_f9)
    Q_PROPERTY(QString pfocus_f10 MEMBER pfocus_f10)
    Q_PROPERTY(QString pfocus_f11 MEMBER pfocus_f11)
    Q_PROPERTY(QString pfocus_f12 MEMBER pfocus_f12)
    Q_PROPERTY(qm::Value pkeyvalue MEMBER pkeyvalue)
    Q_PROPERTY(qm::Value pdispkey MEMBER pdispkey)
    Q_PROPERTY(QString pfuture1 MEMBER pfuture1)
    Q_PROPERTY(QString pfuture2 MEMBER pfuture2)
    Q_PROPERTY(bool psqlquery MEMBER psqlquery)
    Q_PROPERTY(QString psqlmainfield MEMBER psqlmainfield)
    Q_PROPERTY(QString psqlmaindbf MEMBER psqlmaindbf)
    Q_PROPERTY(QString psqlmaintable MEMBER psqlmaintable)
    Q_PROPERTY(QString psqlitemtable MEMBER psqlitemtable)
    Q_PROPERTY(QString psqlitem2table MEMBER psqlitem2table)
    Q_PROPERTY(QString psqlitem3table MEMBER psqlitem3table)
    Q_PROPERTY(QString psqlitem4table MEMBER psqlitem4table)
    Q_PROPERTY(QString psqlitem5table MEMBER psqlitem5table)
    Q_PROPERTY(QString psqlitem6table MEMBER psqlitem6table)
    Q_PROPERTY(QString psqlitem7table MEMBER psqlitem7table)
    Q_PROPERTY(QString psqlitem8table MEMBER psqlitem8table)
    Q_PROPERTY(QString psqlitem9table MEMBER psqlitem9table)
    Q_PROPERTY(QString psqlitematable MEMBER psqlitematable)
    Q_PROPERTY(QString psqlwhere MEMBER psqlwhere)
    Q_PROPERTY(bool pcsview MEMBER pcsview)
    Q_PROPERTY(int psetbackcolor MEMBER psetbackcolor)
    Q_PROPERTY(QString pscrprg MEMBER pscrprg)
    Q_PROPERTY(int pxytype MEMBER pxytype)
    Q_PROPERTY(QString pshortcut1 MEMBER pshortcut1)
    Q_PROPERTY(QString pshortcut2 MEMBER pshortcut2)
    Q_PROPERTY(QString pshortcut3 MEMBER pshortcut3)
    Q_PROPERTY(QString pshortcut4 MEMBER pshortcut4)
    Q_PROPERTY(QString pshortcut5 MEMBER pshortcut5)
    Q_PROPERTY(QString peoffile MEMBER peoffile)
    Q_PROPERTY(QString pobjname MEMBER pobjname)
    Q_PROPERTY(int pnowpos MEMBER pnowpos)
    Q_PROPERTY(bool pupdmode MEMBER pupdmode)
    Q_PROPERTY(bool pshowmark MEMBER pshowmark)
    Q_PROPERTY(int pshowfind MEMBER pshowfind)
    Q_PROPERTY(QString pmenucol MEMBER pmenucol)
    Q_PROPERTY(qm::Value pmenurow MEMBER pmenurow)

    // The screen's variables, which must exist before the two members that refer into them.
    Variables::Frame variables_;

public:
    /// The edit state. Assigning it opens or shuts the input controls at once.
    QProperty<EditState> pcondflag{EditState::browsing};
    bool pnewflag = false;                   ///< the record in hand was added by the toolbar
    QString puserright = QString(10, u' ');  ///< the rights string; see stdforms::allows

    QString pgetkey = u"Form1.fgetkey1.text1"_s;  ///< gets the focus after new, edit and undo
    QString ppointer = u"Form1.fpointer1"_s;      ///< the navigator
    QString pcmdmenu = u"Form1.cmdmenu1"_s;       ///< the toolbar, whose save and undo F3 and F4 press

    // Where F5 to F12 move the focus
    QString pfocus_f5 = u"Form1.fgetkey1"_s;
    QString pfocus_f6 = u"Form1.xbrowse1.grid1"_s;
    QString pfocus_f7 = u"Form1.getkey1"_s;
    QString pfocus_f8, pfocus_f9, pfocus_f10, pfocus_f11, pfocus_f12;

    // These two are also variables while the screen lives, so that a view can take them as its parameter.
    Value& pkeyvalue;  ///< a lookup form's start key, and then its answer
    Value& pdispkey;   ///< the key of the record shown, in the remote-view and local-key modes

    QString pfuture1;  ///< spare
    QString pfuture2;  ///< "WINDOWS" after a pick: the next code check passes

    // With `psqlquery` the screen opens on the highest key that the server has.
    bool psqlquery = false;
    QString psqlmainfield = u"tradeno"_s;
    QString psqlmaindbf = u"outp"_s;                                                        ///< the server's table
    QString psqlmaintable = u"outp_v"_s;                                                    ///< the master view
    QString psqlitemtable, psqlitem2table, psqlitem3table, psqlitem4table, psqlitem5table;  ///< the detail views
    QString psqlitem6table, psqlitem7table, psqlitem8table, psqlitem9table, psqlitematable;
    QString psqlwhere;  ///< begins with "where"

    bool pcsview = false;   ///< local-key mode
    int psetbackcolor = 1;  ///< 0 keeps the screen's own colour
    QString pscrprg;        ///< the adjustment program and form; empty for Scr_NAME
    int pxytype = 0;        ///< 1 to 4: opens at that anchor of the main menu; 5: centred

    /// Entries of the right-click menu, each "caption@command"; the command is run as a typed one.
    QString pshortcut1, pshortcut2, pshortcut3, pshortcut4, pshortcut5;

    QString peoffile = u"@"_s;  ///< the table that must hold a record before editing starts; "@" for none
    QString pobjname;           ///< the box that last had the focus, which the on-screen keyboard edits

    // Kept up to date for programs
    int pnowpos = 0;         ///< the record at which the toolbar's last action began
    bool pupdmode = false;   ///< adding or editing
    bool pshowmark = false;  ///< the last lookup ended with a pick
    int pshowfind = 0;       ///< the selected record when a code was last found
    QString pmenucol;        ///< the menu cell or function number given at opening
    Value pmenurow;

protected:
    explicit ScreenProperties(Variables& variables);

private:
    int stateNumber() const { return static_cast<int>(pcondflag.value()); }
    void setStateNumber(int number) { pcondflag = static_cast<EditState>(number); }
};

}  // namespace qm
