/*
 * Maps a port number to a device path, opens that device with fixed line settings and passes raw
 * bytes both ways. A resolver, when one is set, decides the path alone; otherwise the sorted list
 * of system ports does. port_ is null until an open succeeds and again after close, and sending,
 * taking and discarding do nothing then.
 */
#include "platform/serial/modemport.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

namespace qm {
namespace {

std::function<QString(int)>& resolver() {
  static std::function<QString(int)> r;
  return r;
}

}  // namespace

QString SerialPortDevice(int portNumber) {
  if (resolver()) return resolver()(portNumber);
  QStringList devices;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) devices.append(info.systemLocation());
  std::sort(devices.begin(), devices.end());
  // With two ports listed, 1 and 2 give a path, while 0 and 3 give an empty string, which open
  // takes as failure.
  return portNumber >= 1 && portNumber <= devices.size() ? devices[portNumber - 1] : QString();
}

void SetSerialPortResolver(std::function<QString(int)> r) { resolver() = std::move(r); }

std::optional<QByteArray> ModemDialCommand(const QString& number) {
  if (number.isEmpty() || number.size() > 40) return std::nullopt;
  bool digit = false;
  for (QChar c : number) {
    if (c >= u'0' && c <= u'9') digit = true;
    else if (!QStringLiteral(" -().+*#,").contains(c)) return std::nullopt;
  }
  // "555-0100" becomes "ATDT 555-0100;\r"; "+()" passes the character test but stops here.
  if (!digit) return std::nullopt;
  return QByteArrayLiteral("ATDT ") + number.toLatin1() + QByteArrayLiteral(";\r");
}

ModemPort::ModemPort(QObject* parent) : QObject(parent) {}

ModemPort::~ModemPort() { close(); }

bool ModemPort::open(int portNumber) {
  close();
  const QString device = SerialPortDevice(portNumber);
  if (device.isEmpty()) return false;
  auto port = std::make_unique<QSerialPort>();
  port->setPortName(device);
  if (!port->open(QIODevice::ReadWrite)) return false;
  port->setBaudRate(QSerialPort::Baud9600);
  port->setParity(QSerialPort::NoParity);
  port->setDataBits(QSerialPort::Data8);
  port->setStopBits(QSerialPort::OneStop);
  connect(port.get(), &QSerialPort::readyRead, this, &ModemPort::inputArrived);
  // Taken over only after a successful open, so a failed one leaves port_ null.
  port_ = std::move(port);
  return true;
}

bool ModemPort::isOpen() const { return port_ && port_->isOpen(); }

void ModemPort::close() {
  if (!port_) return;
  // Disconnected first, so closing cannot emit inputArrived.
  port_->disconnect(this);
  port_->close();
  port_.reset();
}

void ModemPort::discardInput() {
  if (!isOpen()) return;
  port_->clear(QSerialPort::Input);
  port_->readAll();
}

void ModemPort::send(const QByteArray& bytes) {
  if (!isOpen()) return;
  port_->write(bytes);
  // Blocks the caller for up to one second.
  port_->waitForBytesWritten(1000);
}

QByteArray ModemPort::takeInput() { return isOpen() ? port_->readAll() : QByteArray(); }

}  // namespace qm
