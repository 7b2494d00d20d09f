#pragma once
// The fixture of the record screen tests: stand-in calling screens under the names
// "ToolsandInfo1" and "WorkArea1", the backup screen's stand-in, and helpers that open a record screen, type and fill
// the record files.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "files/nameindexentry.h"
#include "frame/screenfixture.h"
#include "records/recordentryscreen.h"
#include "support/backupstandin.h"

namespace qm::test {

template <class Tag>
class StandInScreen : public Screen {
 public:
  static constexpr const char* kName = Tag::name;
  static StandInScreen* instance() { return instanceOf<StandInScreen>(); }
  StandInScreen() : Screen(QString::fromLatin1(kName), QSize(15015, 10425)) {}
  std::optional<HandoverRow> handover() const override { return std::nullopt; }
};
struct ToolsTag {
  static constexpr const char* name = "ToolsandInfo1";
};
struct WorkAreaTag {
  static constexpr const char* name = "WorkArea1";
};
using StandInTools = StandInScreen<ToolsTag>;
using StandInWorkArea = StandInScreen<WorkAreaTag>;

class RecordScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    registerForTest<StandInTools>();
    registerForTest<StandInWorkArea>();
    registerForTest<BackupStandIn>();
    registerForTest<ContactEntryScreen>();
    registerForTest<EmployeeEntryScreen>();
    BackupStandIn::reset();
    programState().DisplayMode = DisplaySize::Smaller;
  }
  void TearDown() override {
    BackupStandIn::reset();
    ScreenTest::TearDown();
  }

  static const char* nameOf(RecordKind k) { return k == RecordKind::Contact ? "ADDBKVIEW1" : "FView"; }
  static const char* callerOf(RecordKind k) { return k == RecordKind::Contact ? "ToolsandInfo1" : "WorkArea1"; }

  // Shows the calling screen, then the record screen from it, and activates it.
  RecordEntryScreen* open(RecordKind kind) {
    Screen* caller = screenInstance(QString::fromLatin1(callerOf(kind)));
    caller->setNormalState();
    caller->move(40, 30);
    caller->resize(1000, 740);
    caller->showModeless();
    if (kind == RecordKind::Contact) programState().EntryViewMode = 0;
    showScreen(QString::fromLatin1(nameOf(kind)), ShowMode::Modeless);
    auto* s = static_cast<RecordEntryScreen*>(Screen::find(QString::fromLatin1(nameOf(kind))));
    if (s) activate(s);
    settle();
    return s;
  }

  // Opens the screen and switches it to view mode.
  RecordEntryScreen* openView(RecordKind kind) {
    RecordEntryScreen* s = open(kind);
    s->Command4->press();
    return s;
  }

  RecordFileSet files(RecordKind kind) const { return RecordFileSet(kind, folder_.path()); }

  // Stores entries with the given first boxes (the employee's first name from a "Last|First" text).
  void store(RecordKind kind, const QStringList& names) {
    const RecordFileSet set = files(kind);
    for (const QString& n : names) {
      QStringList boxes(RecordLayout::of(kind).boxCount);
      const QStringList parts = n.split(u'|');
      boxes[0] = parts[0];
      if (parts.size() > 1) boxes[1] = parts[1];
      boxes[2] = QStringLiteral("Address of ") + parts[0];
      QByteArray buffer;
      EXPECT_EQ(set.saveNewEntry(boxes, QString(), buffer).outcome, EntrySave::Saved);
    }
  }

  static QLineEdit* line(RecordEntryScreen* s, int box) { return qobject_cast<QLineEdit*>(s->Text1(box)); }
  static QPlainTextEdit* comments(RecordEntryScreen* s) {
    return qobject_cast<QPlainTextEdit*>(s->Text1(s->boxCount() - 1));
  }
  static void type(RecordEntryScreen* s, int box, const QString& text) {
    QWidget* w = s->Text1(box);
    w->setFocus();
    typeInto(w, text);
  }
  // Key presses carrying each character, as a keyboard of any layout gives them.
  static void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() && c.unicode() < 128 ? int(c.toUpper().unicode()) : 0,
                      Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    }
  }
  static void key(QWidget* w, int k) { QTest::keyClick(w, Qt::Key(k)); }

  static int rowOf(RecordEntryScreen* s, const QString& start) {
    for (int i = 0; i < s->List1->count(); ++i)
      if (s->List1->item(i)->text().startsWith(start)) return i;
    return -1;
  }
  static void clickRow(RecordEntryScreen* s, int row) {
    QWidget* vp = s->List1->viewport();
    const QPoint at = s->List1->visualItemRect(s->List1->item(row)).center();
    QTest::mouseClick(vp, Qt::LeftButton, {}, at);
  }
  static void doubleClickRow(RecordEntryScreen* s, int row) {
    QWidget* vp = s->List1->viewport();
    const QPoint at = s->List1->visualItemRect(s->List1->item(row)).center();
    QTest::mouseClick(vp, Qt::LeftButton, {}, at);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
  }
  // Chooses and opens the first name beginning with start.
  void show(RecordEntryScreen* s, const QString& start) {
    const int row = rowOf(s, start);
    ASSERT_GE(row, 0) << start.toStdString();
    s->List1->scrollToItem(s->List1->item(row));
    doubleClickRow(s, row);
  }

  // Chooses the item caption of the Options pop-up once it shows.
  static void chooseInPopup(const QString& caption) {
    QTimer::singleShot(0, [caption] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions()) {
        if (a->text() == caption && a->isVisible()) {
          menu->setActiveAction(a);
          QTest::keyClick(menu, Qt::Key_Return);
          return;
        }
      }
      menu->close();
    });
  }
  // The visible captions of the Options pop-up, then closes it.
  static void readPopup(QStringList* out) {
    QTimer::singleShot(0, [out] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) out->append(a->text());
      menu->close();
    });
  }
};

}  // namespace qm::test
