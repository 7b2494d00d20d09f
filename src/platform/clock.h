#pragma once
// The one clock of the program: today's date, the time, and short pauses. Tests install
// a clock whose time they set and whose pauses only move that time on.
#include <QDateTime>

namespace qm {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const;
  // Waits ms milliseconds on a monotonic clock, letting painting and timers run but no
  // user input, so the screen stays drawn and no second command starts meanwhile.
  virtual void pause(int ms);

  static Clock& current();
  // Installs a clock (not owned); nullptr restores the system clock.
  static void install(Clock* clock);
};

QDateTime now();
QDate today();

// A clock that stands still until a test moves it; pauses advance it.
class FixedClock : public Clock {
 public:
  explicit FixedClock(QDateTime start = QDateTime(QDate(2014, 1, 15), QTime(10, 30, 0))) : now_(start) {}
  QDateTime now() const override { return now_; }
  void pause(int ms) override {
    now_ = now_.addMSecs(ms);
    paused_ += ms;
  }
  void set(const QDateTime& t) { now_ = t; }
  // Total milliseconds spent in pauses.
  qint64 pausedMs() const { return paused_; }

 private:
  QDateTime now_;
  qint64 paused_ = 0;
};

}  // namespace qm
