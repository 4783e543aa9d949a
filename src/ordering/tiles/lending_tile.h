#pragma once

#include "ordering/tiles/image_tile.h"

namespace qm::ordering {

/// `mgobj`: one lendable goods of a lending screen. A touch on a free one opens the host's `borrowadd`, on a lent one
/// `retboradd`; each leaves the goods' status in `lChkmark`, true for free.
class mgobj : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(QString pgoodno MEMBER pgoodno)
    Q_PROPERTY(QString pgoodname MEMBER pgoodname)
    Q_PROPERTY(QString pctmno MEMBER pctmno)
    Q_PROPERTY(QString pctmname MEMBER pctmname)
    Q_PROPERTY(QDate pbedate MEMBER pbedate)
    Q_PROPERTY(QString ptradeno MEMBER ptradeno)
    Q_PROPERTY(QString prgb MEMBER prgb)
    Q_PROPERTY(bool pgstatus MEMBER pgstatus)
    Q_PROPERTY(bool pshow MEMBER pshow)

public:
    mgobj(stdforms& form, QStringView name);

    void refresh() override;

    QString pgoodno;  ///< blank for an empty place
    QString pgoodname;
    QString pctmno;  ///< who borrowed it
    QString pctmname;
    QDate pbedate;                    ///< when it is to come back
    QString ptradeno;                 ///< the borrow document
    QString prgb = u"255,255,255"_s;  ///< red, green and blue
    bool pgstatus = false;            ///< true when it is free
    bool pshow = false;               ///< a plain goods place, without the lending rows

protected:
    QSize sizeHint() const override { return {200, 128}; }
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void touch();
    void takeLoan();

    struct Row {
        slabel* caption;
        DisplayBox* value;
    };
    std::array<Row, 4> rows_;
};

/// The colour of "255,128,0"; a part that is no number counts as 0, and one beyond 0 to 255 is held to it.
QColor colourOfRgb(QStringView text);

/// `txtobj`: a framed text field, a text box on a shape.
class txtobj : public TouchControl {
    Q_OBJECT

public:
    txtobj(stdforms& form, QStringView name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QFrame* shape_;
    stextbox* box_;
};

}  // namespace qm::ordering
