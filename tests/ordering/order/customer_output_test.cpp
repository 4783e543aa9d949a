/*
 * Checks what a customer sees when an order line and its total are shown: Big5 text on a pole
 * display, escape sequences on another, or tables for a second screen. The fixture enters one line
 * of goods A, 2 at 45, and show() hands over the total 986, so the expected texts carry 90 and
 * 986. Marks choose the device and the layout and must be set before show(). Reading what a pole
 * received also empties it, so a test that needs the bytes twice keeps them in a variable.
 */
#include "ordering/order/customer_output.h"

#include "ordering/order/marks.h"
#include "platform/desktop/serial_port.h"
#include "platform/values/big5.h"
#include "support/ordering_host.h"

namespace qm::ordering {
namespace {

using testing::ElementsAre;

QString blanks(int count) {
    return QString(count, u' ');
}

// An ideographic space takes two bytes in Big5, so a count here fills twice as many display
// columns as the same count in blanks().
QString wideBlanks(int count) {
    return QString(count, u'\u3000');
}

class CustomerOutputs : public OnLocalTables {
protected:
    // The two names differ on purpose: 紅茶L stands in the goods record and 奶茶 in the order line, so
    // an expected text reveals which of them a control reads. With these decimals a unit price
    // prints as 45.0 and an amount as 90.
    CustomerOutputs() {
        setDecimals(0, 1, 0);
        add(tables::goods, {{u"goodno", u"A"}, {u"goodname", u"紅茶L"}});
        enter({{u"goodno", u"A"}, {u"goodname2", u"奶茶"}, {u"rem", u"少冰"}, {u"tradeqty", 2}, {u"saleprice", 45}});
    }

    // The Order is built anew for each call, so lines and marks changed since the last call are
    // taken into account.
    void show(const OutputProfile& profile) {
        const Order order(host);
        CustomerOutput(order, host.source(), profile).show(986);
    }

    QString sentBy(const OutputProfile& profile) {
        show(profile);
        return big5::decode(pole.received());
    }
};

struct PoleCase {
    QStringView type;
    QStringView mode;
    QStringView width;
    QString sent;
};

// Both wide texts are 15 characters, which makes 30 bytes in Big5 and so exactly one line of a
// display 30 wide: 1 + 4 + 1 + 7 + 2 for the figures and 3 + 9 + 3 for the total.
const QString wideFigures = u"Ｘ"_s + wideBlanks(4) + u"２"_s + wideBlanks(7) + u"９０"_s;
const QString wideTotal = u"小計："_s + wideBlanks(9) + u"９８６"_s;
const QString price20 = u"PRICE:"_s + blanks(12) + u"90"_s;
const QString total20 = u"TOTAL:"_s + blanks(11) + u"986"_s;

TEST_F(CustomerOutputs, ATileSendsEachTypeAndModeByteForByte) {
    set(marks::customerOutput, u"3");
    // The widths 00 and blank both give lines of 30 bytes. In mode 0 the figures take 14 bytes and
    // the name gets the rest, so width 17 leaves 3 bytes: 紅 and a blank. Mode 1 gives the name a
    // line of its own, mode 2 gives it two, and mode 3 sends nothing, not even the form feed. Type
    // 7 leaves its total unpadded.
    const std::vector<PoleCase> cases{
        {u"0", u"0", u"00", u"\f紅茶L"_s + blanks(11) + u"X    2      90小計:"_s + blanks(22) + u"986"_s},
        {u"0", u"0", u"17", u"\f紅 X    2      90小計:"_s + blanks(9) + u"986"_s},
        {u"0", u"1", u"  ", u"\f紅茶Ｌ"_s + wideBlanks(12) + wideFigures + wideTotal},
        {u"0", u"1", u"40",
         u"\f紅茶Ｌ"_s + wideBlanks(17) + u"Ｘ"_s + wideBlanks(4) + u"２"_s + wideBlanks(12) + u"９０小計："_s +
             wideBlanks(14) + u"９８６"_s},
        {u"0", u"2", u"30", u"\f紅茶Ｌ"_s + wideBlanks(27) + wideFigures + wideTotal},
        {u"1", u"0", u"20", u'\f' + price20 + total20},
        {u"7", u"1", u"20", u'\f' + price20 + u"TOTAL: 986"_s},
        {u"1", u"2", u"20", u'\f' + price20 + blanks(40) + total20},
        {u"0", u"3", u"30", {}},
    };
    // The handshaking is set beforehand to a value that the output must leave alone, and the port
    // has to be closed again after each show.
    auto& port = host.member<SerialPort>(members::polePort);
    port.setHandshaking(SerialPort::xonXoff);
    for (const PoleCase& c : cases) {
        set(marks::salesPoleType, c.type), set(marks::salesPoleMode, c.mode), set(marks::salesPoleWidth, c.width);
        EXPECT_EQ(sentBy(outputs::thobj()), c.sent);
        EXPECT_FALSE(port.portOpen());
        EXPECT_EQ(port.handshaking(), SerialPort::xonXoff);
    }
}

TEST_F(CustomerOutputs, ALongNameMakesRoomForTheFiguresWithoutSplittingACharacter) {
    set(marks::customerOutput);
    host.source().update(tables::goods, {{u"goodname", u"阿里山高山烏龍茶茶葉"}}, {{u"goodno", u"A"}});
    // The name is 20 bytes long. Width 30 leaves it 30 - 14 = 16 bytes, exactly eight characters;
    // width 29 leaves 15, so seven characters and a blank, since half a character would garble the
    // rest. At the odd width 31 a wide line holds 15 characters and ends in one narrow blank.
    const std::vector<PoleCase> cases{
        {u"0", u"0", u"30", u"\f阿里山高山烏龍茶X    2      90小計:"_s + blanks(22) + u"986"_s},
        {u"0", u"0", u"29", u"\f阿里山高山烏龍 X    2      90小計:"_s + blanks(21) + u"986"_s},
        {u"0", u"1", u"31", u"\f阿里山高山烏龍茶茶葉"_s + wideBlanks(5) + u' ' + wideFigures + u' ' + wideTotal + u' '},
    };
    for (const PoleCase& c : cases) {
        set(marks::salesPoleType, c.type), set(marks::salesPoleMode, c.mode), set(marks::salesPoleWidth, c.width);
        show(outputs::thobj());
        const QByteArray sent = pole.received();
        EXPECT_EQ(big5::decode(sent), c.sent);
        const int width = c.width.toInt();
        // The leading 1 is the form feed; mode 0 sends two lines of the given width and mode 1
        // three.
        EXPECT_EQ(sent.size(), 1 + (c.mode == u"0" ? 2 : 3) * width) << "width " << width;
    }
}

TEST_F(CustomerOutputs, AButtonSendsItsOwnLayout) {
    set(marks::customerOutput);
    // Unlike the tile, the button takes the name from the order line, pads it with narrow blanks
    // also in the wide modes, and puts the 40 blanks of type 1, mode 2 after the total instead of
    // between the two lines.
    const std::vector<PoleCase> cases{
        {u"0", u"0", u"30", u"\f奶茶"_s + blanks(12) + u"X    2      90小計:"_s + blanks(22) + u"986"_s},
        {u"0", u"1", u"30", u"\f奶茶"_s + blanks(26) + wideFigures + wideTotal},
        {u"0", u"2", u"30", u"\f奶茶"_s + blanks(56) + wideFigures + wideTotal},
        {u"1", u"2", u"20", u'\f' + price20 + total20 + blanks(40)},
    };
    for (const PoleCase& c : cases) {
        set(marks::restaurantPoleType, c.type), set(marks::restaurantPoleMode, c.mode),
            set(marks::restaurantPoleWidth, c.width);
        EXPECT_EQ(sentBy(outputs::gmenubtn()), c.sent);
    }
}

TEST_F(CustomerOutputs, TheOtherControlsHaveFixedFormats) {
    set(marks::rentalPole), set(marks::processPole), set(marks::counterPole);
    EXPECT_EQ(sentBy(outputs::thobjr()), u"\f紅茶Ｌ"_s + wideBlanks(12) + wideFigures + wideTotal);
    EXPECT_EQ(sentBy(outputs::tgmenubtn()), u"\f奶茶"_s + blanks(26) + wideFigures + wideTotal);
    set(marks::rentalPoleType, u"3"), set(marks::processPoleType, u"2");
    EXPECT_EQ(sentBy(outputs::thobjr()), u"");
    // Type 2 gives the price and total layout here, so a type's number does not mean the same for
    // all controls.
    EXPECT_EQ(sentBy(outputs::thobjpr()), u'\f' + price20 + total20);
}

TEST_F(CustomerOutputs, TheEscapeDisplayShowsTheLineOrTheTotal) {
    set(marks::serverPole), set(marks::serverPoleType, u"2"), set(marks::memberPole), set(marks::memberPoleType, u"2");
    show(outputs::thobjs());
    EXPECT_EQ(escapePole.received(), "\033QA45.0\r\033s1");
    set(marks::escapeShows);
    show(outputs::thobjs());
    EXPECT_EQ(escapePole.received(), "\033QA986\r\033s2");
    // This control sends the line's amount, 2 x 45 = 90, although the mark that made the previous
    // one send the total is still set.
    show(outputs::thobjmp());
    EXPECT_EQ(escapePole.received(), "\033QA90\r\033s1");

    // The restaurant's button tests the text display's port first unless the type is '2', also when another type
    // chooses the escape-sequence display
    set(marks::customerOutput), set(marks::restaurantPoleType, u"3");
    show(outputs::gmenubtn());
    EXPECT_EQ(escapePole.received(), "\033QA986\r\033s2");
    EXPECT_EQ(pole.received(), "");
    host.setProperty(u"pdispport", 77);
    show(outputs::gmenubtn());
    EXPECT_EQ(escapePole.received(), "");
    set(marks::restaurantPoleType, u"2");
    show(outputs::gmenubtn());
    EXPECT_EQ(escapePole.received(), "\033QA986\r\033s2");
}

TEST(PoleTexts, EveryCharacterOfANameReachesTheDisplay) {
    QString ascii;
    for (char16_t c = u' '; c <= u'~'; ++c) ascii += c;
    EXPECT_EQ(big5::encode(fullWidth(ascii)).size(), 2 * ascii.size());
    // The emoji is two UTF-16 units but must become a single box, so the replacement has to work
    // by code point.
    EXPECT_TRUE(poleTexts({.name = u"简😀茶"_s}, {})[1].startsWith(big5::encode(u"□□茶")));
}

TEST_F(CustomerOutputs, ANameCannotCommandTheDisplay) {
    // An escape that would reset the display, a carriage return, a form feed, a bell and a delete.
    const QString name = u"紅\x1B@茶\rL\f\x07\x7F"_s;
    host.source().update(tables::goods, {{u"goodname", name}}, {{u"goodno", u"A"}});
    lineCursor().set(u"goodname2", name);
    set(marks::customerOutput);
    // In both alphabets a control character inside the name becomes one blank of the matching
    // width, so the neighbouring characters stay apart and in order.
    for (const QStringView mode : {u"0", u"1", u"2"}) {
        set(marks::salesPoleType, u"0"), set(marks::salesPoleMode, mode), set(marks::salesPoleWidth, u"30");
        set(marks::restaurantPoleType, u"0"), set(marks::restaurantPoleMode, mode);
        set(marks::restaurantPoleWidth, u"30");
        for (const OutputProfile* profile : {&outputs::thobj(), &outputs::gmenubtn()}) {
            show(*profile);
            const QByteArray sent = pole.received();
            ASSERT_TRUE(sent.startsWith('\f'));
            // Only the form feed that starts the message is exempt. The cast matters because Big5
            // lead bytes are negative where char is signed and would fail the comparison with
            // 0x20.
            for (const char byte : sent.mid(1))
                EXPECT_TRUE(static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7F)
                    << "mode " << mode.toString().toStdString() << " sent control byte " << int(byte);
            const QString shown = big5::decode(sent);
            EXPECT_TRUE(shown.startsWith(mode == u"0" ? u"\f紅 @茶 L"_s : u"\f紅\u3000＠茶\u3000Ｌ"_s))
                << shown.toStdString();
        }
    }
}

TEST_F(CustomerOutputs, WhatCannotBeReachedIsSkippedInSilence) {
    set(marks::counterPole), set(marks::photoSecondScreen);
    host.setProperty(u"pdispport", 77);
    folder.write(u"scr2_datai.dbf"_s, "not a table");
    // touch() returns false when an error ends the action, so true together with an empty message
    // list shows that neither the port nor the broken table stopped the sale.
    EXPECT_TRUE(host.touch([&] { show(outputs::thobjp()); }));
    EXPECT_THAT(messages.take(), ElementsAre());
}

TEST_F(CustomerOutputs, TheSecondScreenMirrorsAWholeOrder) {
    makeSecondScreenFiles();
    set(marks::photoSecondScreen);
    host.setBox(members::quantity, 2);
    show(outputs::thobjp());
    // The removed line must still reach the second screen, marked with delmark 1, and the next
    // line keeps its own number 2.
    lineCursor().remove();
    enter({{u"goodno", u"A"}, {u"tradeqty", 3}, {u"saleprice", 1.5_d}, {u"okind", Value()}});
    show(outputs::thobjp());

    // 3 x 1.5 is 4.5, shown as 5 because amounts have no decimals here. The item count 2 comes
    // from the quantity box, not from the line's 3.
    EXPECT_THAT(
        secondScreen(u"scr2_data", u"scr_line1 scr_line2 scr_line3 itemcount tamount cashpay autoexit datadate"),
        ElementsAre(u"紅茶L|3 X 1.5=5||2|986|0|1|"));
    EXPECT_THAT(secondScreen(u"scr2_datai", u"pkno goodname2 rem tradeqty delmark"),
                ElementsAre(u"1|紅茶L|少冰|2|1", u"2|紅茶L||3|0"));
    // Mirroring goes through all lines, so the cursor has to be back on the current one
    // afterwards.
    EXPECT_EQ(lineCursor().integer(u"pkno"), 2);
}

TEST_F(CustomerOutputs, ACountWithAFractionIsStoredRounded) {
    makeSecondScreenFiles();
    set(marks::photoSecondScreen);
    // The photo tiles count the quantity, which a weighed line makes fractional.
    for (const auto& [quantity, count] : {std::pair{2.5_d, 3}, {2.49_d, 2}, {-1.5_d, -2}, {0.4_d, 0}}) {
        host.setBox(members::quantity, quantity);
        show(outputs::thobjp());
        EXPECT_THAT(secondScreen(u"scr2_data", u"itemcount"), ElementsAre(QString::number(count)))
            << quantity.toString().toStdString();
    }
}

TEST_F(CustomerOutputs, TheSecondScreensProgramIsStartedOnce) {
    const SecondScreen screenFiles(context);
    // The claim can be taken once. Taking it before the show means that the button finds it gone,
    // and it must still be gone afterwards.
    EXPECT_TRUE(screenFiles.claimStart());
    set(marks::customerOutput, u"2");
    show(outputs::gmenubtn());
    EXPECT_FALSE(screenFiles.claimStart());
    EXPECT_THAT(secondScreen(u"scr2_data", u"scr_line1 tamount autoexit"), ElementsAre(u"奶茶少冰|986|1"));
}

}  // namespace
}  // namespace qm::ordering
