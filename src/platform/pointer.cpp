/*
 * Pairs one flag with one wait cursor; without a QGuiApplication only the flag changes.
 */
#include "platform/pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace qm {
namespace {
bool g_busy = false;
}

void showBusyPointer() {
  if (g_busy || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    g_busy = true;
    return;
  }
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  g_busy = true;
}

void showDefaultPointer() {
  if (!g_busy) return;
  g_busy = false;
  // Unwinds the whole override stack, so cursors other code has pushed go with it.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  }
}

bool busyPointerShown() { return g_busy; }

}  // namespace qm
