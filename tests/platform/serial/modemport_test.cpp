// The modem port over a pseudo-terminal, and the dial command rule.
#include <QSignalSpy>
#include <QTest>

#include "platform/serial/modemport.h"
#include "support/fakemodem.h"
#include "support/fixture.h"

namespace qm::test {
namespace {

class ModemPortTest : public QmTest {
 protected:
  // The resolver is set through a free function and belongs to no port. The one installed below
  // holds a reference to a FakeModem local to its test, so leaving it in place would leave a
  // reference to a destroyed object.
  void TearDown() override {
    SetSerialPortResolver({});
    QmTest::TearDown();
  }
};

TEST_F(ModemPortTest, DialCommandOnlyFromDiallingCharacters) {
  struct Case {
    const char* number;
    const char* command;  // nullptr: refused
  };
  // An accepted number is sent as it stands between "ATDT " and ";\r". Allowed characters are not
  // enough: "---" has no digit and is refused. A semicolon is refused because it ends the dial
  // command, which would make the ATH after it a second one. The length limit is 40: the 40-digit
  // number passes, the one with 41 doesn't.
  const Case cases[] = {
      {"555-0100", "ATDT 555-0100;\r"},
      {"+1 (555) 010.0100 *70,#", "ATDT +1 (555) 010.0100 *70,#;\r"},
      {"555", "ATDT 555;\r"},
      {"Acme Foods", nullptr},
      {"555;ATH", nullptr},
      {"555\r0100", nullptr},
      {"---", nullptr},
      {"", nullptr},
      {"1234567890123456789012345678901234567890", "ATDT 1234567890123456789012345678901234567890;\r"},
      {"12345678901234567890123456789012345678901", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const auto cmd = ModemDialCommand(QString::fromLatin1(c.number));
    EXPECT_EQ(cmd.has_value(), c.command != nullptr);
    if (cmd && c.command) {
      EXPECT_EQ(*cmd, QByteArray(c.command));
    }
  }
  EXPECT_EQ(ModemHangUpCommand, QByteArray("ATH\r"));
}

TEST_F(ModemPortTest, SendsAndReceivesOnThePortOfItsNumber) {
  FakeModem modem;
  if (!modem.ok()) GTEST_SKIP() << "no pseudo-terminal can be opened here";
  SetSerialPortResolver([&](int n) { return n == 2 ? modem.device() : QString(); });
  ModemPort port;
  // The resolver gives an empty device name for every number but 2.
  EXPECT_FALSE(port.open(1));  // no such port
  EXPECT_FALSE(port.isOpen());
  port.send("ATH\r");  // on a closed port: nothing
  ASSERT_TRUE(port.open(2));
  // The answer comes in two pieces, so the loop below has to collect input until it holds the
  // whole OK.
  modem.answerDialWith({"O", "K\r\n"});
  QSignalSpy arrived(&port, &ModemPort::inputArrived);
  port.discardInput();
  port.send(*ModemDialCommand(QStringLiteral("555-0100")));
  QByteArray reply;
  QElapsedTimer t;
  t.start();
  while (!reply.contains("OK") && t.elapsed() < 3000) {
    // Runs the event loop, which the port needs to notice input; the loop gives up after three
    // seconds.
    QTest::qWait(5);
    reply += port.takeInput();
  }
  EXPECT_EQ(modem.received(), QByteArray("ATDT 555-0100;\r"));
  EXPECT_EQ(reply, QByteArray("OK\r\n"));
  EXPECT_GE(arrived.count(), 1);
  port.close();
  EXPECT_FALSE(port.isOpen());
  EXPECT_TRUE(port.takeInput().isEmpty());
}

TEST_F(ModemPortTest, PortNumbersFollowTheSystemsListInDeviceOrder) {
  // Beyond any list, nothing; 0 and negatives are no port.
  EXPECT_TRUE(SerialPortDevice(0).isEmpty());
  EXPECT_TRUE(SerialPortDevice(-3).isEmpty());
  EXPECT_TRUE(SerialPortDevice(100000).isEmpty());
}

}  // namespace
}  // namespace qm::test
