#pragma once
// The fixture of the employee picture-page tests: a stand-in employee viewer under
// "FDisplay1" and employee files written through the record file classes.
#include "picturepagefixture.h"
#include "picturepages/employeepicturepage.h"

namespace qm::test {

class StandInEmployeeViewer : public Screen {
 public:
  static constexpr const char* kName = "FDisplay1";
  static StandInEmployeeViewer* instance() { return instanceOf<StandInEmployeeViewer>(); }
  StandInEmployeeViewer() : Screen(QString::fromLatin1(kName), QSize(15015, 10425)) {}
  std::optional<HandoverRow> handover() const override { return std::nullopt; }
};

// One employee: the boxes that matter (box n = field n: 0 last name, 1 first name, 2 and 3
// address, 4 city, 5 state, 6 zip, 7 telephone, 8 birthdate, 9 anniversary, 10 email).
struct Employee {
  int number;
  QStringList boxes;
  QString picture;
};

class EmployeePageTest : public PicturePageTest {
 protected:
  void SetUp() override {
    PicturePageTest::SetUp();
    registerForTest<StandInEmployeeViewer>();
    registerForTest<EmployeePicturePage>();
  }

  RecordFileSet employees() const { return RecordFileSet(RecordKind::Employee, folder_.path()); }

  void storeEmployees(const QList<Employee>& list) const {
    const RecordFileSet set = employees();
    const RecordLayout& rl = set.layout();
    for (const Employee& e : list) {
      QStringList boxes = e.boxes;
      while (boxes.size() < rl.boxCount) boxes.append(QString());
      QByteArray buffer = rl.emptyRecord();
      rl.screenToRecord(boxes, buffer);
      ASSERT_TRUE(set.writeEntry(e.number, buffer, e.picture));
      ASSERT_TRUE(set.writeIndexEntry(e.number, NameIndexEntry::composeNew(rl.displayName(boxes, false), e.number)));
    }
  }
  // n employees "Emp 001, F" ... in record order 2, 3, ...
  void storeManyEmployees(int n, const QString& picture = {}) const {
    QList<Employee> list;
    for (int i = 0; i < n; ++i)
      list.append(
          {i + 2, {QStringLiteral("Emp %1").arg(i + 1, 3, 10, QLatin1Char('0')), QStringLiteral("F")}, picture});
    storeEmployees(list);
  }

  EmployeePicturePage* openEmployees() {
    StandInEmployeeViewer::instance()->showModeless();
    EmployeePicturePage* s = EmployeePicturePage::instance();
    s->showModeless();
    activate(s);
    return s;
  }

  static QStringList texts(PicturePageScreen* s) {
    QStringList out;
    const auto doc = s->SSPanel80->layout().document();
    if (doc->pageCount() == 0) return out;
    for (const TextRun* r : doc->textRuns(0)) out.append(r->text);
    return out;
  }
  // The cell lines of the page: title, date line and "No Picture" left out.
  static QStringList cellTexts(PicturePageScreen* s) {
    QStringList out = texts(s).mid(2);
    out.removeAll(PicturePageScreen::NoPictureText);
    return out;
  }
  static const TextRun* textRun(PicturePageScreen* s, const QString& text) {
    return s->SSPanel80->layout().document()->findTextRun(0, text);
  }
};

}  // namespace qm::test
