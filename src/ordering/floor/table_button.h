#pragma once

#include "ordering/controls/touch_control.h"
#include "ordering/floor/floor_plan.h"

namespace qm::ordering {

/// A plain shape of the floor plan: a coloured body with rounded corners.
class FloorShape : public QFrame {
    Q_OBJECT
    Q_PROPERTY(int BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(int Curvature READ curvature WRITE setCurvature)

public:
    FloorShape(QStringView name, QWidget* parent);

    int backColor() const { return numberOf(colour_); }
    void setBackColor(int number);

    /// 0 square corners, 99 round as far as the shape allows.
    int curvature() const { return curvature_; }
    void setCurvature(int curvature);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_ = Qt::white;
    int curvature_ = 0;
};

/// How a table is marked on the floor plan: by the border of its touch surface.
enum class Choice { none, layout, chosen, further };

/// The touch surface of a table, whose border shows a choice.
class TableSurface : public TouchSurface {
    Q_OBJECT
    Q_PROPERTY(int BorderColor READ borderColor)
    Q_PROPERTY(int BorderStyle READ borderStyle)
    Q_PROPERTY(int BorderWidth READ borderWidth)

public:
    TableSurface(QWidget& control, QStringView name) : TouchSurface(control, name) {}

    Choice choice() const { return choice_; }
    void setChoice(Choice choice);

    int borderColor() const;
    int borderStyle() const { return choice_ == Choice::none ? 0 : 1; }
    int borderWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Choice choice_ = Choice::none;
};

/// What both table buttons are: a table of the floor plan in the host's container `tablectn`, named `Tablebtn` and
/// its key, whose touch runs the host's command `pcmdtype`. The host sets the properties and the place.
class TableButton : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(int ppkno MEMBER ppkno)
    Q_PROPERTY(int prunmode MEMBER prunmode)
    Q_PROPERTY(QString pnowtableno MEMBER pnowtableno)
    Q_PROPERTY(QString pnowcond MEMBER pnowcond)
    Q_PROPERTY(int pusetime MEMBER pusetime)

public:
    int ppkno = 0;     ///< the table's key, or its slot in its area's row
    int prunmode = 0;  ///< 1 or more while the floor plan is laid out
    QString pnowtableno;
    QString pnowcond;  ///< the status
    int pusetime = 0;

    void setChoice(Choice choice) { execbtn->setChoice(choice); }
    Choice choice() const { return execbtn->choice(); }

    /// The button of that key on the floor plan, or null.
    TableButton* neighbour(int key) const;

    /// Shows the status in the box and the body's colour.
    void showStatus(QStringView status, int colour);
    void showDiners(const QString& text) { tbinpno->setValue(text); }
    void showSeated(QStringView time) { tbintime->setValue(trim(time)); }

    /// The bar's length and the warnings; they stay as they are for a table without a dining time.
    void showDiningTime(const std::optional<DiningTime>& time);
    /// A table joined to another shows the main table's bar, at the main table's length, and its warnings.
    void showDiningTimeOf(int mainBar, const DiningTime& time);
    void clearDiningTime();
    void showPrinted(bool printed);

    /// Where `tbname` stands, and which boxes show, for a table drawn small.
    void setCompact(bool compact);
    void setCaption(const QString& caption, QStringView font = {});

    // The commands that the host's `pcmdtype` chooses
    enum Command { ordering, clearing, reserving, changing, splitting, joining, joiningForOneBill };

protected:
    /// Which members a kind of button has beyond the common ones.
    struct Members {
        bool warnings = true;      ///< the two dining-time warnings, the printed mark and `tbnowlock`
        bool spareImages = false;  ///< two hidden pictures that the class never uses
    };
    TableButton(stdforms& form, QStringView name, Members members);

    /// The command of `pcmdtype`, with the host's timer off.
    virtual void run(int command) = 0;

    /// What the button itself does at a touch, before the paid check.
    virtual void pressed() {}

    /// A touch while the floor plan is laid out: the previous choice has lost its red mark, this one is to gain it.
    virtual void selectForLayout() {}

    int command() const { return host().property(u"pcmdtype").integer(); }
    void setCommand(int command) const { host().setProperty(u"pcmdtype", command); }
    /// Says why the command cannot go on, and takes the plan back to ordering with its refresh running again.
    void refuse(const Text& message) const;
    QString area() const { return trim(host().property(u"pnowareano").text()); }
    QString number() const { return trim(pnowtableno); }

    /// The first click of a change of table: this table, with its open order `header`, is the one to leave.
    void chooseAsSource(const FieldReader& header);
    /// The end of the second click, whatever the answer: no source, and the plan back to ordering with its refresh on.
    void endChange() const;

    /// Adds the key to the host's list `pPklist`; `once`, false and no change when it is there already.
    bool list(int key, bool once = true) const;

    QSize sizeHint() const override { return {120, 96}; }
    void resizeEvent(QResizeEvent* event) override;

    FloorShape* tableform;
    slabel* tbname;
    DisplayBox* tbintime;
    DisplayBox* tbinpno;
    DisplayBox* tbnowcond;
    TableSurface* execbtn;
    Picture* notelight = nullptr;
    FloorShape* timebar;
    Picture* prnlight = nullptr;
    Picture* notelight2 = nullptr;
    DisplayBox* tbnowlock = nullptr;

private:
    void touched();
    void arrange();

    Decimal barFraction_;
    std::optional<int> mainBar_;  ///< the length of the main table's bar, for a joined table
    bool compact_ = false;
};

}  // namespace qm::ordering
