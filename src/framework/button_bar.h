#pragma once

// What the two toolbars and the navigator have in common.

#include <QFrame>

#include <set>

#include "framework/control.h"
#include "framework/key_queries.h"
#include "framework/record_writes.h"
#include "framework/screen_base.h"

namespace qm {

/// A button of a bar. The key in its caption is bound to Alt.
struct BarButton {
    ButtonFace face;
    Text tip;
    std::optional<Right> right = {};  ///< the one that it needs while the login is on
};

/// The buttons that both toolbars have.
namespace commands {
extern const BarButton search, edit, save, undo, print, adjust, close;
}

/// A row of picture buttons that work on one cursor of their screen.
class ButtonBar : public QFrame, public Control {
    Q_OBJECT
    Q_PROPERTY(QString ptablename MEMBER ptablename)
    Q_PROPERTY(bool pviewdbf MEMBER pviewdbf)
    Q_PROPERTY(bool psqlview MEMBER psqlview)

public:
    void applyRights() override;

    QString ptablename;     ///< the alias of the master cursor
    bool pviewdbf = false;  ///< the cursors are views, which are requeried
    bool psqlview = false;  ///< they are views on the server

protected:
    ButtonBar(stdforms& form, QStringView name, QString table);

    /// The button runs whatever `action` holds when it is pressed.
    PictureButton* addButton(const BarButton& button, const stdforms::Action& action);

    /// The same for the adjust button, which the settings may hide.
    PictureButton* addAdjustButton(const stdforms::Action& action);

    void place(PictureButton* button);

    /// A button that the rights or the settings have taken away stays off.
    void setOn(PictureButton* button, bool on);

    Cursor& master() const;
    void setState(EditState state, bool isNew = false);
    void openAdjustmentForm();
    void log(const QString& key, const PictureButton& button);

private:
    void withdraw(PictureButton* button);

    std::vector<std::pair<PictureButton*, Right>> rights_;
    std::set<PictureButton*> withdrawn_;
};

/// A bar for a master with its details, in one of three modes. In the cursor mode the master holds all the records.
/// With `psqlview`, or the screen's `pcsview` for local tables, it is a view of the one whose key is `pdispkey`.
class RecordBar : public ButtonBar {
    Q_OBJECT
    Q_PROPERTY(bool potom MEMBER potom)
    Q_PROPERTY(QString pitemtable MEMBER pitemtable)
    Q_PROPERTY(QString pitemtable2 MEMBER pitemtable2)
    Q_PROPERTY(QString pitemtable3 MEMBER pitemtable3)
    Q_PROPERTY(QString pitemtable4 MEMBER pitemtable4)
    Q_PROPERTY(QString pitemtable5 MEMBER pitemtable5)
    Q_PROPERTY(QString pitemtable6 MEMBER pitemtable6)
    Q_PROPERTY(QString pitemtable7 MEMBER pitemtable7)
    Q_PROPERTY(QString pitemtable8 MEMBER pitemtable8)
    Q_PROPERTY(QString pitemtable9 MEMBER pitemtable9)
    Q_PROPERTY(QString pitemtablea MEMBER pitemtablea)
    Q_PROPERTY(QString psqlmaindbf MEMBER psqlmaindbf)
    Q_PROPERTY(QString psqlwhere MEMBER psqlwhere)

public:
    bool potom = false;  ///< one to many: the master has details

    // The aliases of the details; an empty one is skipped.
    QString pitemtable = u"opitem_v"_s;
    QString pitemtable2, pitemtable3, pitemtable4, pitemtable5, pitemtable6, pitemtable7, pitemtable8, pitemtable9;
    QString pitemtablea;

    QString psqlmaindbf = u"outp"_s;  ///< the table in which the key modes look for keys
    QString psqlwhere;                ///< their condition, beginning with "where"

protected:
    RecordBar(stdforms& form, QStringView name) : ButtonBar(form, name, u"outp_v"_s) {}

    RecordCursors cursors(bool withDetails) const;

    /// Makes the master view show the record of that key.
    void showKey(const Value& key);
};

}  // namespace qm
