#pragma once

#include "ordering/buttons/restaurant_buttons.h"
#include "support/ordering_host.h"

namespace qm::ordering {

/// A restaurant's ordering screen: four menu buttons, four kind buttons and five goods buttons, each row with its
/// pager, over the menu, kind and goods rows of the tables.
class Restaurant : public OrderingHost {
protected:
    explicit Restaurant(Source::Mode mode) : OrderingHost(mode) {
        table(tables::menus, u"tsmno C(10), tsmname C(40), tsmcolor I, tsmbcolor I, tsmfont C(40)");
        table(tables::menuKinds,
              u"tsmno C(10), pkno I, mkdname C(40), line_no I, tskcolor I, tskbcolor I, tskfont C(40), tstqty I");
        table(tables::menuGoods,
              u"tsmno C(10), kpkno I, pkno I, goodno C(20), goodname2 C(60), listprice N(14,4), line_no I, "
              u"tsgcolor I, tsgbcolor I, tsgfont C(40), pakmark I, tstqty I, sizeqty I, pakqty I, stopmark I, "
              u"kbmark I, nosmark I, cost N(14,4), notdis I");
        for (int i = 1; i <= 4; ++i) screen.place<mmenubtn>(numbered(u"mbtn", i), u"menuctn");
        screen.place<pointbtn>(u"point1", u"menuctn");
        for (int i = 1; i <= 4; ++i) screen.place<kmenubtn>(numbered(u"kbtn", i), u"kindctn");
        screen.place<pointbtn>(u"point1", u"kindctn");
        for (int i = 1; i <= 5; ++i) screen.place<gmenubtn>(numbered(u"gbtn", i), u"goodctn");
        screen.place<pointbtn>(u"point1", u"goodctn");
        host.setProperty(u"pmtotbtn", 4);
        host.setProperty(u"pktotbtn", 4);
        host.setProperty(u"pgtotbtn", 5);
        host.member<pointbtn>(u"menuctn.point1").ppmode = 1;
    }

    /// A menu and its kind, as the host shows it in the menu row.
    void addMenu(QStringView code, QStringView name) {
        add(tables::menus, {{u"tsmno", code.toString()}, {u"tsmname", name.toString()}});
        auto& button = *buttons<mmenubtn>(u"menuctn.mbtn").at(menusShown++);
        button.ptsmenuno = code.toString();
        button.gname().setText(name.toString());
    }

    void addKind(QStringView menu, int kind, QStringView name, const Row& more = {}) {
        Row row{{u"tsmno", menu.toString()}, {u"pkno", kind}, {u"mkdname", name.toString()}, {u"line_no", kind}};
        for (const auto& [field, value] : more) row.set(field, value);
        add(tables::menuKinds, row);
    }

    /// Goods entry `entry` of the kind, which is also its place in the row.
    void addGoods(QStringView menu, int kind, int entry, QStringView goodno, QStringView name, Decimal price,
                  const Row& more = {}) {
        Row row{
            {u"tsmno", menu.toString()},     {u"kpkno", kind},      {u"pkno", entry},   {u"goodno", goodno.toString()},
            {u"goodname2", name.toString()}, {u"listprice", price}, {u"line_no", entry}};
        for (const auto& [field, value] : more) row.set(field, value);
        add(tables::menuGoods, row);
    }

    template <class Button>
    std::vector<Button*> all(QStringView prefix, int count) {
        std::vector<Button*> found;
        for (int i = 1; i <= count; ++i) found.push_back(&host.member<Button>(numbered(prefix, i)));
        return found;
    }

    template <class Button>
    std::vector<Button*> buttons(QStringView prefix) {
        std::vector<Button*> found;
        for (int i = 1; Button* button = host.find<Button>(numbered(prefix, i)); ++i) found.push_back(button);
        return found;
    }

    /// The captions of the buttons on show in a row, joined by '|'.
    QString shown(QStringView prefix) {
        QStringList captions;
        for (RowButton* button : buttons<RowButton>(prefix))
            if (!button->isHidden()) captions << button->gname().text();
        return captions.join(u'|');
    }

    /// The prices on the goods buttons on show.
    QString prices() {
        QStringList texts;
        for (gmenubtn* button : buttons<gmenubtn>(u"goodctn.gbtn"))
            if (!button->isHidden()) texts << button->gprice().value().toString();
        return texts.join(u'|');
    }

    bool pagerShown(QStringView row) { return !host.member<QWidget>(row.toString() + u".point1"_s).isHidden(); }
    void page(QStringView row, QStringView button) {
        QCoreApplication::processEvents();
        QTest::mouseClick(&host.member<QWidget>(row.toString() + u".point1."_s + button.toString()), Qt::LeftButton);
    }

    int menusShown = 0;
};

}  // namespace qm::ordering
