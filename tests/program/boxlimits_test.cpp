// Every entry box of every screen takes no more than the field or item that stores it, and
// keeps to the code page of the file it writes. The walk opens each screen by name, pastes a
// long text into each box and compares what the box took with the stored layout; a box the
// table does not know fails the walk, so a new box cannot be forgotten.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <map>
#include <set>

#include "budget/budget1a.h"
#include "calendar/calendar.h"
#include "docimages/photorecordstore.h"
#include "docimages/photoview1.h"
#include "documents/documentfiles.h"
#include "documents/reportpanel.h"
#include "files/planneryearfile.h"
#include "files/records.h"
#include "frame/screenfixture.h"
#include "leave/leavetracker.h"
#include "planner/zcalandar1.h"
#include "platform/controls.h"
#include "records/recordentryscreen.h"
#include "todolist/todopanel.h"
#include "vehicles/automaint.h"
#include "workarea/workarea1.h"

namespace qm {
namespace {

constexpr int kNoWidth = -1;    // an item of a text file: any length is stored
constexpr int kAnyLength = -1;  // a box without a limit of its own

struct BoxRow {
  QString screen;
  QString box;  // the box's object name
  int limit;    // the most characters the user can put in
  int stored;   // the width of the field that stores it, or kNoWidth
};

std::vector<BoxRow> recordRows(const QString& screen, const RecordLayout& layout) {
  std::vector<BoxRow> rows;
  for (int b = 0; b < layout.boxCount; ++b) {
    if (b == layout.commentsBox) continue;  // a multi-line box, tested with its screen
    rows.push_back({screen, QStringLiteral("Text1_%1").arg(b), layout.boxLimit(b), layout.fieldForBox(b)->width});
  }
  return rows;
}

std::vector<BoxRow> boxRows() {
  std::vector<BoxRow> rows = recordRows(QStringLiteral("ADDBKVIEW1"), RecordLayout::of(RecordKind::Contact));
  for (const BoxRow& r : recordRows(QStringLiteral("FView"), RecordLayout::of(RecordKind::Employee))) rows.push_back(r);
  rows.push_back({"PhotoVIEW1", "Text1_0", 40, PhotoRecord::kTitleWidth});
  rows.push_back({"PhotoVIEW1", "Text1_1", 30, PhotoRecord::kDateWidth});
  for (int i = 0; i < Zcalandar1::kRows; ++i) {
    rows.push_back({"Zcalandar1", QStringLiteral("Text1(%1)").arg(i), 8, kPlannerTimeWidth});
    rows.push_back({"Zcalandar1", QStringLiteral("Text2(%1)").arg(i), 45, kPlannerAppointmentWidth});
  }
  // A calendar line is an item of the month file: the box takes any length.
  for (int i = 0; i < kCalendarLines; ++i)
    rows.push_back({"Calendar", QStringLiteral("Text1(%1)").arg(i), kAnyLength, kNoWidth});
  rows.push_back({"Budget1a", "Text1", 18, kNoWidth});
  rows.push_back({"SICKLEAVE1", "Text1", 30, kNoWidth});
  rows.push_back({"Vacation1", "Text1", 30, kNoWidth});
  // The vehicle's name, then its 22 information boxes.
  const int vehicleLimits[] = {25, 5, 15, 20, 9, 20, 15, 3, 15, 15, 30, 35, 25, 35, 20, 15, 15, 15, 15, 15, 15, 10, 55};
  for (int i = 0; i < 23; ++i)
    rows.push_back({"AutoMaint", QStringLiteral("Text1(%1)").arg(i), vehicleLimits[i], kNoWidth});
  rows.push_back({"WorkArea1", "Text1_0", ToDoPanel::ItemLength, kNoWidth});
  rows.push_back({"WorkArea1", "Text5", ReportPanel::NameLength, kNoWidth});
  // A title is stored in a record of 20 bytes: a count and at most 18 characters.
  for (int i = 0; i < AdditionalDocumentCount; ++i)
    rows.push_back({"WorkArea1", QStringLiteral("Text3_%1").arg(i), 17, TextRecordLength - 2});
  return rows;
}

// Boxes that write no file: what they hold is never stored.
const std::set<std::pair<QString, QString>>& notStored() {
  static const std::set<std::pair<QString, QString>> s = {
      {"ADDBKVIEW1", "Text2"},
      {"FView", "Text2"},  // the name search
      // The spreadsheet export's file name.
      {"Budget1a", "Text4"},
      {"SICKLEAVE1", "Text4"},
      {"Vacation1", "Text4"},
      {"WorkArea1", "Text4"},
      // The recurrence's counts, numbers of two digits, and a hidden working box.
      {"Zcalandar1", "Text4"},
      {"Zcalandar1", "Text5"},
      {"Zcalandar1", "Text6(0)"},
      {"Zcalandar1", "Text6(1)"},
      {"Zcalandar1", "Text8"},
      {"Zcalandar1", "Text9"},
      {"Zcalandar1", "Text11"},
      {"Zcalandar1", "Text12"},
      // The mileage calculator's figures, and a working box.
      {"AutoMaint", "Text15(0)"},
      {"AutoMaint", "Text15(1)"},
      {"AutoMaint", "Text16"},
      {"AutoMaint", "Text17"},
      {"AutoMaint", "Text2"},
  };
  return s;
}

class BoxLimitTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    registerWorkAreaScreens();
    registerPlannerScreens();
    registerCalendarScreens();
    registerRecordScreens();
    registerBudgetScreens();
    registerLeaveScreens();
    registerVehicleScreens();
    registerDocumentImageScreens();
  }
};

TEST_F(BoxLimitTest, EveryBoxTakesNoMoreThanItsStoreKeeps) {
  const QString longText(300, u'1');  // digits, which the number boxes take too
  std::map<QString, std::vector<BoxRow>> byScreen;
  for (const BoxRow& r : boxRows()) byScreen[r.screen].push_back(r);
  for (const auto& [name, rows] : byScreen) {
    SCOPED_TRACE(name.toStdString());
    Screen* s = screenInstance(name);
    ASSERT_NE(s, nullptr);
    std::set<QString> known;
    for (const BoxRow& r : rows) {
      SCOPED_TRACE(r.box.toStdString());
      known.insert(r.box);
      auto* box = s->findChild<QLineEdit*>(r.box);
      ASSERT_NE(box, nullptr);
      if (r.stored != kNoWidth) {
        EXPECT_LE(r.limit, r.stored);
      }
      EXPECT_TRUE(ui::keepsTo1252(box));
      box->setText(QString());
      QGuiApplication::clipboard()->setText(longText);
      box->paste();
      EXPECT_EQ(box->text().size(), r.limit == kAnyLength ? longText.size() : r.limit)
          << name.toStdString() << " " << r.box.toStdString();
      box->setText(QString());
    }
    // Every other box of the screen is one the table knows to store nothing.
    for (QLineEdit* box : s->findChildren<QLineEdit*>()) {
      // Drop-down lists, number spinners and hidden working boxes hold no typed entry.
      QWidget* owner = box->parentWidget();
      if (qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner) || box->isReadOnly() ||
          box->geometry().isEmpty())
        continue;
      const QString boxName = box->objectName();
      if (known.count(boxName) || notStored().count({name, boxName})) continue;
      ADD_FAILURE() << name.toStdString() << ": a box the table does not know: " << boxName.toStdString();
    }
    Screen::destroyAll();
    settle();
  }
}

}  // namespace
}  // namespace qm
