/*
 * Supplies the time through the installed clock or, when there is none, a default one reading the
 * system's time.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace qm {
namespace {

Clock& systemClock() {
  static Clock c;
  return c;
}

// Returned by reference so that install() can assign to it.
Clock*& installed() {
  static Clock* c = nullptr;
  return c;
}

}  // namespace

QDateTime Clock::now() const { return QDateTime::currentDateTime(); }

void Clock::pause(int ms) {
  if (ms <= 0) return;
  if (!QCoreApplication::instance()) return;
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  // Blocks here until the timer quits the loop.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

Clock& Clock::current() { return installed() ? *installed() : systemClock(); }
void Clock::install(Clock* clock) { installed() = clock; }

QDateTime now() { return Clock::current().now(); }
QDate today() { return now().date(); }

}  // namespace qm
