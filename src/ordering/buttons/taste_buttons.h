#pragma once

// The tastes that a restaurant screen adds to an order: a fixed grid of toggles, and the quick series' paged row that
// works on the order's current line.

#include "ordering/buttons/button_rows.h"

namespace qm::ordering {

/// A list of tastes: an entry "," + the taste's code in 10 for each, in the order of choosing.
namespace tastes {

QString codeOf(QStringView taste);
bool holds(QStringView list, QStringView taste);
QString toggled(const QString& list, QStringView taste, bool chosen);

/// The names, joined by ",", and the add prices of the listed tastes, in the order of their codes.
struct Chosen {
    QString names;
    Decimal price;
};
Chosen chosenIn(const Source& source, QStringView list);

}  // namespace tastes

/// One taste of the host's 35 taste buttons `gflavbtn1` to `gflavbtn35`. The form set keeps the choice in `pmemo`,
/// its names in `prem` and its add price in `paddprice`.
class gflavbtn : public TouchControl {
    Q_OBJECT
    Q_PROPERTY(QString ptasteno MEMBER ptasteno)
    Q_PROPERTY(QString pshowname MEMBER pshowname)
    Q_PROPERTY(qm::Decimal paddprice MEMBER paddprice)
    Q_PROPERTY(bool pselect MEMBER pselect)
    Q_PROPERTY(bool pselmk MEMBER pselmk)
    Q_PROPERTY(bool pimgmk MEMBER pimgmk)

public:
    static constexpr int count = 35;

    gflavbtn(stdforms& form, QStringView name);

    QString ptasteno;
    QString pshowname;
    Decimal paddprice;
    bool pselect = false;
    bool pselmk = false;  ///< carried for the host
    bool pimgmk = false;

    Q_INVOKABLE void refresh() override;

protected:
    QSize sizeHint() const override { return {110, 64}; }
    void resizeEvent(QResizeEvent* event) override;

private:
    void touch();

    Picture* selimg_;
    slabel* gname_;
    DisplayBox* gprice_;
};

}  // namespace qm::ordering
