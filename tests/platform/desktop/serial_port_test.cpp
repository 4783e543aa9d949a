/*
 * Plugs a pseudo terminal into a scratch folder as port 3 and talks to it through SerialPort, once
 * by property names and once by methods.
 */
#include "platform/desktop/serial_port.h"

#include <QTest>

#include "platform/desktop/serial_device.h"
#include "platform/values/error.h"
#include "support/pseudo_terminal.h"
#include "support/testing.h"

namespace qm {
namespace {

class Serial : public testing::Test {
protected:
    Serial() { device.plugInto(folder.path(), 3); }

    ScratchFolder folder;
    PseudoTerminal device;
    SerialPort port{Paths(folder.path())};
};

TEST_F(Serial, AProgramTalksThroughItsProperties) {
    // Sent before the port opens; the count of exactly 5 further down shows that these bytes are
    // dropped.
    device.send("stale");
    port.setProperty("CommPort", 3);
    port.setProperty("Settings", u"2400,n,8,1"_s);
    port.setProperty("PortOpen", true);
    port.setProperty("Output", u"\x1b@合計\n"_s);
    // The two Chinese characters leave as two bytes each, as in Big5, not as UTF-8.
    EXPECT_EQ(device.received(), "\x1b@\xa6\x58\xad\x70\n");

    device.send("12345");
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.property("InBufferCount") == 5; }));
    port.setProperty("InputLen", 2);
    EXPECT_EQ(port.property("Input").toString(), u"12");
    // A length of 2 took two characters and left the rest waiting; 0 takes all that is left.
    port.setProperty("InputLen", 0);
    EXPECT_EQ(port.property("Input").toString(), u"345");
}

TEST_F(Serial, WhatCannotBeUsedIsNamed) {
    EXPECT_THROW(port.setSettings(u"9600,X,8,1"_s), ValueError);
    EXPECT_THAT(errorOf([&] { port.output("x"); }), Mentions(u"not open"));
    port.setCommPort(99);
    EXPECT_THAT(errorOf([&] { port.setPortOpen(true); }), Mentions(serialDevice(99)));

    port.setCommPort(device.path());
    port.setPortOpen(true);
    SerialPort second{Paths(folder.path())};
    // The name com3 leads to the device that the first port already holds by its path.
    second.setCommPort(u"com3"_s);
    EXPECT_THAT(errorOf([&] { second.setPortOpen(true); }), Mentions(device.path()));
}

}  // namespace
}  // namespace qm
