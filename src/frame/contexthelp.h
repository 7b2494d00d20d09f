#pragma once
// The program's help: one HTML page per numbered topic in the help folder of the program
// folder ("help/1000.html"), shipped with the program, shown in the program's own help
// window. A topic missing there is read from the shipped copy.
#include <QString>
#include <QWidget>

class QKeyEvent;
class QTextBrowser;
class QUrl;

namespace qm {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  void showTopic(int topic);
  // The topic shown, 0 for the contents or another page.
  int topic() const { return topic_; }
  QTextBrowser* browser() const { return browser_; }

 protected:
  // Esc closes the window, as it closes every other window of the program.
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void followLink(const QUrl& url);
  void showContents();

  QTextBrowser* browser_;
  int topic_ = 0;
};

class ContextHelp {
 public:
  // The help folder of the program folder.
  static QString helpFolder();
  // The page of a topic: the program folder's copy, else the shipped one; empty when
  // neither exists.
  static QString topicPath(int topic);
  // Opens a topic in the help window, creating and showing the window as needed. Without
  // takeFocus the window shows behind the active one's focus (an open menu stays open).
  static void open(int topic, QWidget* from = nullptr, bool takeFocus = true);
  // The help window, once opened.
  static HelpWindow* window();
  static void closeWindow();
};

}  // namespace qm
