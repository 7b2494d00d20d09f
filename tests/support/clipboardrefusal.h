#pragma once
// While one lives, another program takes the clipboard as soon as anything is put there: the
// clipboard then holds "taken", never what the program copied.
#include <QClipboard>
#include <QGuiApplication>
#include <QObject>

namespace qm::test {

class ClipboardRefusal {
 public:
  ClipboardRefusal() {
    QClipboard* cb = QGuiApplication::clipboard();
    connection_ = QObject::connect(cb, &QClipboard::dataChanged, cb, [cb] {
      if (cb->text() != QLatin1String("taken")) cb->setText(QStringLiteral("taken"));
    });
  }
  ~ClipboardRefusal() { QObject::disconnect(connection_); }
  ClipboardRefusal(const ClipboardRefusal&) = delete;
  ClipboardRefusal& operator=(const ClipboardRefusal&) = delete;

 private:
  QMetaObject::Connection connection_;
};

}  // namespace qm::test
