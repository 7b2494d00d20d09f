#pragma once
// A modem on a serial port, as the dialer uses it: the port opened by its number at
// 9600 baud, no parity, 8 data bits and 1 stop bit, what arrived discarded or taken as a
// whole, and a command sent. Dial commands are built only from dialling characters.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QSerialPort;

namespace qm {

// The device of port number n (from 1): the n-th serial port the system lists, in the
// order of their device paths; empty when there is none. Tests replace the rule; an empty
// function restores it.
QString SerialPortDevice(int portNumber);
void SetSerialPortResolver(std::function<QString(int portNumber)> resolver);

// The dial command for a telephone number: "ATDT ", the number, ";" and a carriage return;
// nothing when the number is not made of dialling characters (digits, blank, "-", "(",
// ")", ".", "+", "*", "#", ","), holds no digit or is longer than 40 characters.
std::optional<QByteArray> ModemDialCommand(const QString& number);
inline const QByteArray ModemHangUpCommand = QByteArrayLiteral("ATH\r");

class ModemPort : public QObject {
  Q_OBJECT
 public:
  explicit ModemPort(QObject* parent = nullptr);
  ~ModemPort() override;

  // Opens port number n (closing the one open before); false when it cannot be opened.
  bool open(int portNumber);
  bool isOpen() const;
  void close();
  // What has arrived so far is dropped.
  void discardInput();
  // Sent on an open port; on a closed one nothing happens.
  void send(const QByteArray& bytes);
  // Everything that has arrived since the last take.
  QByteArray takeInput();

 signals:
  void inputArrived();

 private:
  std::unique_ptr<QSerialPort> port_;
};

}  // namespace qm
