// Every entry box of every screen takes no more than the field or item that stores it, and
// keeps to the code page of the file it writes. The walk opens each screen by name, pastes a
// long text into each box and compares what the box took with the stored layout; a box the
// table does not know fails the walk, so a new box cannot be forgotten.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <map>
#include <set>

#include "budget/budgetscreen.h"
#include "calendar/calendar.h"
#include "docimages/documentimagesscreen.h"
#include "docimages/photorecordstore.h"
#include "documents/documentfiles.h"
#include "documents/reportpanel.h"
#include "files/nameindexentry.h"
#include "files/planneryearfile.h"
#include "files/records.h"
#include "frame/screenfixture.h"
#include "leave/leavetracker.h"
#include "planner/plannerscreen.h"
#include "platform/controls.h"
#include "records/recordentryscreen.h"
#include "screenwalk.h"
#include "todolist/todopanel.h"
#include "vehicles/vehicletrackerscreen.h"
#include "workarea/workareascreen.h"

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
  for (int i = 0; i < PlannerScreen::kRows; ++i) {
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

constexpr int kUnlimited = 32767;  // a line box's own limit when none is set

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

using BoxRoomTest = test::ScreenWalkTest;

// ---- Every box shows the longest text it stores whole

// A box of a screen with the longest text it can hold, the font it draws it in and the room
// it draws it in.
struct Filled {
  QString text;
  QFont font;
  QRect room;
};

// The room a line box draws its text in: its contents less the frame and the text margins.
QRect textRoom(const QLineEdit* box) {
  QStyleOptionFrame o;
  o.initFrom(box);
  o.rect = box->rect();
  o.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, box) : 0;
  o.midLineWidth = 0;
  o.state |= QStyle::State_Sunken;
  QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &o, box).marginsRemoved(box->textMargins());
  constexpr int kTextMargin = 2;  // the line box keeps this much either side of its text
  return r.adjusted(kTextMargin, 0, -kTextMargin, 0);
}

QRect textRoom(const QComboBox* combo) {
  if (combo->lineEdit()) return textRoom(combo->lineEdit());
  QStyleOptionComboBox o;
  o.initFrom(combo);
  o.editable = false;
  o.frame = combo->hasFrame();
  return combo->style()
      ->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo)
      .adjusted(1, 0, -1, 0);
}

// The most characters a box takes: its row of the table above, or the limit it keeps itself;
// kAnyLength for a box without one.
int limitOf(const QLineEdit* box) {
  static const std::vector<BoxRow> rows = boxRows();
  const QString screen = box->window()->objectName();
  for (const BoxRow& r : rows)
    if (r.screen == screen && r.box == box->objectName()) return r.limit;
  const int own = ui::editLimit(box);
  return own < kUnlimited ? own : kAnyLength;
}

// The longest text of a box that takes typed text: as many of the widest character it takes
// as it takes characters.
QString longestTyped(const QLineEdit* box) { return QString(limitOf(box), u'0'); }

// The room a label that shows a value in a sunken box draws its text in.
QRect textRoom(const QLabel* box) {
  QRect r = box->contentsRect().marginsRemoved(QMargins(box->margin(), box->margin(), box->margin(), box->margin()));
  int indent = box->indent();
  if (indent < 0 && box->frameWidth() > 0) indent = QFontMetrics(box->font()).horizontalAdvance(u'x') / 2;
  return r.adjusted(std::max(0, indent), 0, 0, 0);
}

// Boxes the program fills, whose longest text no limit gives: the printer font, shown in its
// own face as the font dialog gives it (long names of the fonts the program names and of
// those Debian installs), and the chosen entry in the name search, which shows the largest
// record number the store allows after the name padded to the number's later column.
// A name of 25 characters: one of the 42 a name may have would need more than the screen.
constexpr int kLongestShownName = 25;

std::vector<Filled> filledByTheProgram(QWidget* w) {
  std::vector<Filled> out;
  const QString screen = w->window()->objectName();
  if (auto* label = qobject_cast<QLabel*>(w); label && label->objectName() == u"Panel3D80(0)") {
    for (const char* name :
         {"Times New Roman", "Courier New", "Liberation Serif", "Liberation Sans Narrow", "DejaVu Serif"}) {
      QFont f = label->font();
      f.setFamily(QString::fromLatin1(name));
      f.setBold(true);
      out.push_back({QStringLiteral(" ") + QString::fromLatin1(name), f, textRoom(label)});
    }
  }
  auto* box = qobject_cast<QLineEdit*>(w);
  if (box && box->objectName() == u"Text2" && (screen == u"ADDBKVIEW1" || screen == u"FView")) {
    out.push_back({NameIndexEntry::composeSavedAgain(QString(kLongestShownName, u'0'), kLastRecordNumber), box->font(),
                   textRoom(box)});
  }
  return out;
}

std::optional<Filled> filledBox(QWidget* w) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    QString longest;
    const QFontMetrics fm(combo->font());
    for (int i = 0; i < combo->count(); ++i)
      if (fm.horizontalAdvance(combo->itemText(i)) > fm.horizontalAdvance(longest)) longest = combo->itemText(i);
    if (QLineEdit* e = combo->lineEdit(); e && limitOf(e) != kAnyLength) {
      const QString typed = longestTyped(e);
      if (fm.horizontalAdvance(typed) > fm.horizontalAdvance(longest)) longest = typed;
    }
    if (longest.isEmpty()) return std::nullopt;
    return Filled{longest, combo->font(), textRoom(combo)};
  }
  auto* box = qobject_cast<QLineEdit*>(w);
  if (!box || limitOf(box) == kAnyLength) return std::nullopt;
  return Filled{longestTyped(box), box->font(), textRoom(box)};
}

// Boxes the walk leaves out, each for the reason given.
const std::set<std::pair<QString, QString>>& tooNarrowForTheLayout() {
  static const std::set<std::pair<QString, QString>> s = {
      // Half-row boxes of 30 or 35 characters: a row of their own each would run the last
      // panel past the screen's foot.
      {"ADDBKVIEW1", "Text1_4"},
      {"ADDBKVIEW1", "Text1_5"},
      {"ADDBKVIEW1", "Text1_7"},
      {"ADDBKVIEW1", "Text1_8"},
      {"ADDBKVIEW1", "Text1_9"},
      {"ADDBKVIEW1", "Text1_17"},
      {"ADDBKVIEW1", "Text1_18"},
      {"ADDBKVIEW1", "Text1_20"},
      {"ADDBKVIEW1", "Text1_21"},
      {"ADDBKVIEW1", "Text1_22"},
      // The state and the four dates share rows; a row each would leave the comments box
      // too short for its lines.
      {"FView", "Text1_5"},
      {"FView", "Text1_8"},
      {"FView", "Text1_9"},
      {"FView", "Text1_13"},
      {"FView", "Text1_14"},
  };
  return s;
}

TEST_F(BoxRoomTest, EveryBoxShowsTheLongestTextItStoresWhole) {
  asTheUserSees_ = true;
  walkHiddenPanels_ = true;
  walkEveryScreenAtBothSizes([](Screen* s) {
    QStringList faults;
    for (QWidget* w : shownControls(s)) {
      if (tooNarrowForTheLayout().count({w->window()->objectName(), w->objectName()})) continue;
      std::vector<Filled> fills = filledByTheProgram(w);
      if (const auto typed = filledBox(w)) fills.push_back(*typed);
      for (const Filled& f : fills) {
        const Filled* filled = &f;
        const int width = QFontMetrics(filled->font).horizontalAdvance(filled->text);
        if (qEnvironmentVariableIsSet("QM_BOXDUMP"))
          qInfo() << describe(w) << width << filled->room << filled->font.toString() << filled->text.size();
        if (width > filled->room.width())
          faults << describe(w) + QStringLiteral(": \"%1\" is %2 pixels wide in %3")
                                      .arg(filled->text)
                                      .arg(width)
                                      .arg(filled->room.width());
      }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  });
}

}  // namespace
}  // namespace qm
