#pragma once
// The fixture of the picture-page tests: a stand-in contact viewer under "ADDBKDISPLAY",
// contact files written through the record file classes, and small picture files.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QTimer>

#include "files/nameindexentry.h"
#include "files/recordfileset.h"
#include "frame/screenfixture.h"
#include "panels/printpreviewpanel.h"
#include "picturepages/contactpicturepage.h"

namespace qm::test {

class StandInViewer : public Screen {
 public:
  static constexpr const char* kName = "ADDBKDISPLAY";
  static StandInViewer* instance() { return instanceOf<StandInViewer>(); }
  StandInViewer() : Screen(QString::fromLatin1(kName), QSize(15015, 10425)) {}
  std::optional<HandoverRow> handover() const override { return std::nullopt; }
};

// One contact of a fixture: the boxes that matter, the record number and the picture path.
struct Contact {
  int number;
  QStringList boxes;  // box n = field n
  QString picture;
};

class PicturePageTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    registerForTest<StandInViewer>();
    registerForTest<ContactPicturePage>();
  }

  RecordFileSet files() const { return RecordFileSet(RecordKind::Contact, folder_.path()); }

  // Writes the contacts (data, picture path, index entry) through the file classes.
  void store(const QList<Contact>& contacts) const {
    const RecordFileSet set = files();
    const RecordLayout& rl = set.layout();
    for (const Contact& c : contacts) {
      QByteArray buffer = rl.emptyRecord();
      rl.screenToRecord(c.boxes, buffer);
      ASSERT_TRUE(set.writeEntry(c.number, buffer, c.picture));
      ASSERT_TRUE(set.writeIndexEntry(c.number, NameIndexEntry::composeNew(c.boxes.value(0), c.number)));
    }
  }
  // n contacts "Name 001" ... in record order 2, 3, ...
  void storeMany(int n, const QString& picture = {}) const {
    QList<Contact> cs;
    for (int i = 0; i < n; ++i)
      cs.append({i + 2, {QStringLiteral("Name %1").arg(i + 1, 3, 10, QLatin1Char('0')), QStringLiteral("F")}, picture});
    store(cs);
  }
  // A small picture file in the program folder.
  QString picture(const QString& name, QSize size, const char* format = "PNG") const {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(200, 40, 40));
    const QString p = path(name);
    EXPECT_TRUE(img.save(p, format));
    return p;
  }

  // Opens the screen over the viewer and activates it, as the viewer's picture option does.
  ContactPicturePage* open() {
    StandInViewer* viewer = StandInViewer::instance();
    viewer->showModeless();
    ContactPicturePage* s = ContactPicturePage::instance();
    s->showModeless();
    activate(s);
    return s;
  }

  // The texts of page 1 of the preview, in the order laid out.
  static QStringList pageTexts(ContactPicturePage* s) {
    QStringList out;
    const auto doc = s->SSPanel80->layout().document();
    for (const TextRun* r : doc->textRuns(0)) out.append(r->text);
    return out;
  }
  static const TextRun* run(ContactPicturePage* s, const QString& text) {
    return s->SSPanel80->layout().document()->findTextRun(0, text);
  }
  static std::vector<PictureOp> pictures(ContactPicturePage* s) {
    std::vector<PictureOp> out;
    const auto doc = s->SSPanel80->layout().document();
    if (doc->pageCount() == 0) return out;
    for (const PageOp& op : doc->page(0)->ops)
      if (const auto* p = std::get_if<PictureOp>(&op)) out.push_back(*p);
    return out;
  }
  static QString date() { return QStringLiteral("As of  "); }

  // The visible captions of the pop-up that the next release opens, then closes it.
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
