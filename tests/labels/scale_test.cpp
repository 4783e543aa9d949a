/*
 * Checks how a weight is read out of the bytes a scale sends, first as plain data and then through
 * a serial port. The first two tests hand bytes straight to weightIn. The Scale fixture plugs a
 * pseudo terminal in as port 2, and readweight opens that port, reads from it and closes it again.
 * A reading that fails comes back as a weight of 0.
 */
#include "labels/scale.h"

#include "core/settings_marks.h"
#include "support/pseudo_terminal.h"
#include "support/workstation.h"

namespace qm {
namespace {

TEST(ScaleReading, IsConvertedByUnitAndModel) {
    using enum ScaleUnit;
    using enum ScaleModel;
    // A catty has 16 taels, so 1 and 8 read as 1 + 8/16 = 1.5. A unit that the model or the enum
    // does not have gives 0.
    const std::vector<std::tuple<QByteArray, ScaleUnit, ScaleModel, Decimal>> cases{
        {"  1.250kg", kilogram, appII, 1.25_d},
        {"  1.250kg", gram, ae330, 1250},
        {"  1.250kg", hundredGrams, ae330, 12.5_d},
        {"   1   8", catty, ae330, 1.5_d},
        {"  12509", gram, appII, 1250},
        {"  1250 g", hundredGrams, appII, 12.5_d},
        {"  2.755lb", pound, appII, 2.755_d},
        {"  44.10oz", ounce, appII, 44.1_d},
        {"  2.755lb", pound, ae330, 0},
        {"  1.250kg", ScaleUnit(7), ae330, 0},
    };
    // The line is repeated because a line that came once gives 0.
    for (const auto& [value, unit, model, weight] : cases)
        EXPECT_EQ(weightIn(("ST,GS,+" + value + "\r\n").repeated(2), unit, model), weight) << value.toStdString();
}

TEST(ScaleReading, IsTheNewestStableLineThatCameTwice) {
    const auto weigh = [](const QByteArrayList& lines) {
        return weightIn(lines.join("\r\n"), ScaleUnit::kilogram, ScaleModel::ae330);
    };
    const QByteArray one = "ST,GS,+  1.000kg";
    const QByteArray two = "ST,GS,+  2.000kg";
    const QByteArray moving = "US,GS,+  3.000kg";
    EXPECT_EQ(weigh({one, one, two, two, "ST,GS,+  2"}), 2);
    EXPECT_EQ(weigh({one, " " + one, moving, moving}), 1);
    EXPECT_EQ(weigh({one, two, one}), 0);
    // The two lines differ only after their 30th character, and still count as the same line come
    // twice.
    EXPECT_EQ(weigh({one.leftJustified(30) + "a", one.leftJustified(30) + "b"}), 1);
}

class Scale : public WorkstationTest {
protected:
    Scale() { scale.plugInto(folder.path(), 2); }

    PseudoTerminal scale;
    SerialPort control{context.paths()};
};

TEST_F(Scale, IsReadInTheUnitOfTheSettingsAndItsPortClosedAgain) {
    scale.keepSending("ST,GS,+  1.250kg\r\n");
    EXPECT_EQ(readweight(context, control, 2), 1.25_d);
    EXPECT_FALSE(control.portOpen());
    EXPECT_THAT(messages.statuses, testing::IsEmpty());

    scale.keepSending("ST,GS,+  0.500kg\r\n");
    context.setMark(marks::scaleUnit, u"2"_s);
    context.setMark(marks::scaleWaitSeconds, u"99"_s);
    messages.keys = {Qt::Key_Space};
    addScale(context);
    // 0.500 kg comes back as 500, since the unit mark now asks for grams.
    EXPECT_EQ(context.procedures().call(u"readweight", {&control, scale.path()}), Value(500));
    EXPECT_EQ(messages.statuses, QStringList{u"秤重讀取中"_s});
}

TEST_F(Scale, GivesZeroWithoutAMessageWhenNothingCanBeRead) {
    EXPECT_EQ(readweight(context, control, 0), 0);
    EXPECT_EQ(control.commPort(), 1);
    EXPECT_EQ(readweight(context, control, 99), 0);
    // Port 2 does exist, but the scale has sent nothing, so the wait ends with 0.
    EXPECT_EQ(readweight(context, control, 2), 0);
    EXPECT_FALSE(control.portOpen());
    EXPECT_THAT(messages.take(), testing::IsEmpty());
}

}  // namespace
}  // namespace qm
