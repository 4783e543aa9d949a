/*
 * Touches taste buttons on and off and checks the list of codes, the names and the extra price
 * that the host then holds. The fixture fills the taste table and gives four visible buttons their
 * code, name and price, and each touch changes the shared host properties and the text box that
 * choice() joins into one text.
 */
#include "ordering/buttons/taste_buttons.h"

#include "support/ordering_host.h"
#include "support/screen_driver.h"

namespace qm::ordering {
namespace {

using testing::IsEmpty;

/// The 35 taste buttons of a host, the first four for the tastes A, AB, C and a taste that the table lacks.
class TasteToggles : public testing::Test, public OrderingHost {
protected:
    // The table lists C before A and AB, so names that come out in code order cannot be owed to
    // the order of the rows.
    TasteToggles() {
        table(tables::tastes, u"tasteno C(10), taname C(20), taprice N(14,4)",
              {{{u"tasteno", u"C"}, {u"taname", u"去冰"}, {u"taprice", 0}},
               {{u"tasteno", u"A"}, {u"taname", u"加辣"}, {u"taprice", 5}},
               {{u"tasteno", u"AB"}, {u"taname", u"加大"}, {u"taprice", 10}}});
        // All the buttons are placed, since the host has the full set, but they are hidden until
        // one is given a taste.
        for (int number = 1; number <= gflavbtn::count; ++number) {
            auto& button = screen.place<gflavbtn>(numbered(u"gflavbtn", number), u"tastectn");
            button.hide();
        }
        int number = 0;
        for (const auto& [code, name, price] :
             {std::tuple{u"A", u"加辣", 5_d}, {u"AB", u"加大", 10_d}, {u"C", u"去冰", 0_d}, {u"GONE", u"已刪", 3_d}}) {
            auto& button = toggle(++number);
            button.ptasteno = QString::fromUtf16(code);
            button.pshowname = QString::fromUtf16(name);
            button.paddprice = price;
            button.show();
            button.refresh();
        }
    }

    gflavbtn& toggle(int number) { return host.member<gflavbtn>(numbered(u"tastectn.gflavbtn", number)); }
    QString choice() {
        return fieldsOf(Row{{u"a", host.property(u"pmemo")},
                            {u"b", host.property(u"prem")},
                            {u"c", host.property(u"paddprice")},
                            {u"d", host.box(u"stextbox2")}},
                        u"a b c d");
    }
};

TEST_F(TasteToggles, TastesAreListedInTheOrderOfChoosingAndNamedInTheOrderOfTheirCodes) {
    touch(toggle(3));
    touch(toggle(1));
    // The codes follow the touches, C before A, each after a comma and padded to ten characters.
    // The names follow the codes, A before C, and the price is 0 + 5.
    EXPECT_EQ(choice(), u",C         ,A         |加辣,去冰|5|加辣,去冰");
    EXPECT_FALSE(toggle(2).pselect);  // AB begins with A, but is another taste
    EXPECT_EQ(toggle(1).findChild<DisplayBox*>(u"gprice"_s)->value().toString(), u"+5.00");
    screenshot(screen, u"taste-toggles"_s);

    touch(toggle(4));
    touch(toggle(1));
    // GONE stays in the list of codes, but without a row in the table it adds neither its name nor
    // its price of 3. A is taken out, which leaves C and a price of 0.
    EXPECT_EQ(choice(), u",C         ,GONE      |去冰|0|去冰");
    EXPECT_TRUE(toggle(4).pselect);
    EXPECT_THAT(messages.take(), IsEmpty());
}

}  // namespace
}  // namespace qm::ordering
