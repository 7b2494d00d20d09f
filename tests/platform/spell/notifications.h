/*
 * Connects to a spell checker's signals and appends one line of text for each, so a test can
 * compare the order of a whole check with an expected list. It must be made before the check it
 * records.
 */
#pragma once
// Records a checker's notifications as readable lines, in the order they come.
#include <QObject>
#include <QStringList>

#include "platform/spell/spellchecker.h"

namespace qm::test {

class Notifications {
 public:
  explicit Notifications(SpellChecker& checker) {
    QObject::connect(&checker, &SpellChecker::wordFound, &context_, [this](int start, int length) {
      events << QStringLiteral("word found %1 %2").arg(start).arg(length);
    });
    QObject::connect(&checker, &SpellChecker::dialogClosed, &context_, [this] { events << "dialog closed"; });
    QObject::connect(&checker, &SpellChecker::textFinished, &context_, [this] { events << "text finished"; });
    QObject::connect(&checker, &SpellChecker::checkEnded, &context_,
                     [this](bool cancelled) { events << (cancelled ? "check ended cancelled" : "check ended"); });
    QObject::connect(&checker, &SpellChecker::userAction, &context_,
                     [this](int code) { events << QStringLiteral("user action %1").arg(code); });
    QObject::connect(&checker, &SpellChecker::helpRequested, &context_, [this] { events << "help"; });
  }

  QStringList events;

 private:
  // The receiver of the connections: when it is destroyed they end, so no lambda runs with a
  // dangling this. Being a QObject, it also keeps the recorder from being copied.
  QObject context_;
};

}  // namespace qm::test
