/*
 * Drives the document image screen as a user would, with key and mouse events sent to its own
 * widgets. SetUp registers the screen classes, which open() then reaches by name; it shows the
 * calling screen before the screen under test and returns the pointer that the typing and list
 * helpers take. Each store() call builds a new record store on folder_, so storeTitles and a test
 * share only the files there.
 */
#pragma once
// The fixture of the document image screen tests: a stand-in "WorkArea1" as the calling
// screen, the backup screen's stand-in, and helpers that open the
// screen, type, click list entries and fill the two files.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

#include "docimages/documentimagesscreen.h"
#include "records/recordscreenfixture.h"

namespace qm::test {

class PhotoScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    registerForTest<StandInWorkArea>();
    registerForTest<BackupStandIn>();
    registerForTest<DocumentImagesScreen>();
    BackupStandIn::reset();
    programState().DisplayMode = DisplaySize::Smaller;
  }
  void TearDown() override {
    BackupStandIn::reset();
    ScreenTest::TearDown();
  }

  PhotoRecordStore store() const { return PhotoRecordStore(folder_.path()); }
  void storeTitles(const QStringList& titles, const QString& picture = QStringLiteral("**")) {
    for (const QString& t : titles) EXPECT_EQ(store().saveNew(t, "Date of " + t, picture).outcome, PhotoSave::Saved);
  }

  DocumentImagesScreen* open() {
    Screen* caller = screenInstance(QStringLiteral("WorkArea1"));
    caller->setNormalState();
    caller->move(40, 30);
    caller->resize(1000, 740);
    caller->showModeless();
    showScreen(QStringLiteral("PhotoVIEW1"), ShowMode::Modeless);
    auto* s = static_cast<DocumentImagesScreen*>(Screen::find(QStringLiteral("PhotoVIEW1")));
    if (s) activate(s);
    settle();
    return s;
  }
  DocumentImagesScreen* openView() {
    DocumentImagesScreen* s = open();
    s->Command4->press();
    return s;
  }

  static void typeInto(QWidget* w, const QString& text) {
    for (QChar c : text) {
      // ASCII letters and digits carry the upper-case character as key code, so 'a' gives 65 and
      // '7' gives 55. A blank or an accented letter goes out with key 0 and its text alone.
      QKeyEvent press(QEvent::KeyPress, c.isLetterOrNumber() && c.unicode() < 128 ? int(c.toUpper().unicode()) : 0,
                      Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    }
  }
  static void type(DocumentImagesScreen* s, int box, const QString& text) {
    s->Text1(box)->setFocus();
    typeInto(s->Text1(box), text);
  }
  static int rowOf(DocumentImagesScreen* s, const QString& start) {
    for (int i = 0; i < s->List1->count(); ++i)
      if (s->List1->item(i)->text().startsWith(start)) return i;
    return -1;
  }
  static void clickRow(DocumentImagesScreen* s, int row) {
    QWidget* vp = s->List1->viewport();
    // Scrolling comes first because visualItemRect measures in the viewport as it is scrolled now;
    // the centre of a row out of view would lie outside it.
    s->List1->scrollToItem(s->List1->item(row));
    QTest::mouseClick(vp, Qt::LeftButton, {}, s->List1->visualItemRect(s->List1->item(row)).center());
  }
  void show(DocumentImagesScreen* s, const QString& start) {
    const int row = rowOf(s, start);
    // A missing entry ends only this helper, without a click; the calling test goes on.
    ASSERT_GE(row, 0) << start.toStdString();
    clickRow(s, row);
  }
  // The visible captions of the Options pop-up, then closes it.
  static void readPopup(QStringList* out) {
    // Call this before the step that opens the menu: the timer fires when events are next
    // processed, while the menu is open. The list behind out must still exist then.
    QTimer::singleShot(0, [out] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator()) out->append(a->text());
      menu->close();
    });
  }
  static QString entry(const QString& title, int n, bool modified = false) {
    return modified ? PhotoRecordStore::modifiedEntryText(title, n) : PhotoRecordStore::newEntryText(title, n);
  }
};

}  // namespace qm::test
