#pragma once

#include <QFrame>

#include "framework/text_fields.h"

namespace qm {

/// One item of a lending screen: free, or lent to a member until a date. The screen sets the properties and refreshes
/// the panel. A click opens the form `borrowadd` or `retboradd`, which answer in `lChkmark` whether the item is free.
class LendingPanel : public QFrame, public Control {
    Q_OBJECT
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(bool pgstatus MEMBER pgstatus)
    Q_PROPERTY(QString pctmno MEMBER pctmno)
    Q_PROPERTY(QString pctmname MEMBER pctmname)
    Q_PROPERTY(QString ptradeno MEMBER ptradeno)
    Q_PROPERTY(qm::Value pbedate MEMBER pbedate)
    Q_PROPERTY(QString prgb MEMBER prgb)
    Q_PROPERTY(bool pshow MEMBER pshow)

public:
    Q_INVOKABLE void refresh() override;

    /// Lends the item or takes it back. False for an empty panel, and when the lending cannot be read.
    Q_INVOKABLE bool click();

    QString pgoodno;  ///< the item's code; empty for an empty panel
    QString pgoodname;
    bool pgstatus = false;  ///< the item is free
    QString pctmno;         ///< the member who holds it
    QString pctmname;
    QString ptradeno;                 ///< the lending document
    Value pbedate = QString();        ///< the lending's last day
    QString prgb = u"255,255,255"_s;  ///< the colour of a free item
    bool pshow = false;               ///< shows at most the code and the name

protected:
    LendingPanel(stdforms& form, QStringView name);

    /// The item's `ctmno`, `btradeno`, `bedate` and `goodname`; nothing when there is no such item.
    virtual std::optional<Row> readLending() = 0;
    virtual QString memberName() = 0;
    virtual QString nameAfterReturn() = 0;

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        slabel* label;
        stextbox* box;
        void show(const Value& value, bool visible) const;
    };

    Line addLine(const Text& caption);
    void askForm(QStringView name, const Values& arguments);
    bool lend();
    void takeBack();

    Line code_, name_, member_, date_;
    QAbstractButton* catcher_;
    std::optional<QColor> background_;
};

/// The panel over the local tables `goods` and `ctm`.
class gobj : public LendingPanel {
    Q_OBJECT

public:
    gobj(stdforms& form, QStringView name) : LendingPanel(form, name) {}

private:
    std::optional<Row> readLending() override;
    QString memberName() override;
    QString nameAfterReturn() override { return {}; }
};

/// The panel over the server's tables `st_goods` and `me_meb`.
class gobjs : public LendingPanel {
    Q_OBJECT

public:
    gobjs(stdforms& form, QStringView name) : LendingPanel(form, name) {}

private:
    std::optional<Row> readLending() override;
    QString memberName() override;
    QString nameAfterReturn() override;
};

}  // namespace qm
