#pragma once
// A modem played on a pseudo-terminal: the program opens the terminal's device as its
// serial port; the test's end sees every byte sent and answers a dial command with the
// replies it is given (each written as a read of its own).
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

namespace qm::test {

class FakeModem {
 public:
  FakeModem() {
    char name[256] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
      master_ = slave_ = -1;
      return;
    }
    device_ = QString::fromLocal8Bit(name);
    // Raw, so that a carriage return arrives as it was sent.
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { readSome(); });
  }
  ~FakeModem() {
    delete notifier_;
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  FakeModem(const FakeModem&) = delete;
  FakeModem& operator=(const FakeModem&) = delete;

  bool ok() const { return master_ >= 0; }
  QString device() const { return device_; }
  // What the dial command is answered with, one write each.
  void answerDialWith(const QList<QByteArray>& parts) { replies_ = parts; }
  const QByteArray& received() const { return received_; }

 private:
  void readSome() {
    char buf[256];
    for (;;) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      received_.append(buf, int(n));
    }
    if (!answered_ && received_.contains("ATDT") && received_.endsWith('\r')) {
      answered_ = true;
      int delay = 0;
      for (const QByteArray& part : replies_) {
        QTimer::singleShot(delay, [this, part] {
          if (master_ >= 0) (void)::write(master_, part.constData(), size_t(part.size()));
        });
        delay += 5;
      }
    }
  }

  int master_ = -1;
  int slave_ = -1;
  QString device_;
  QSocketNotifier* notifier_ = nullptr;
  QByteArray received_;
  QList<QByteArray> replies_;
  bool answered_ = false;
};

}  // namespace qm::test
