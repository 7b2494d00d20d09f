#pragma once
// What the tests of the year-grid screens (the budget and the leave trackers) share: a stand-in
// for the work area that calls them, opening a screen over it, and driving the grid's cells as
// the grid's editor reports them, checking what typed cells take.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <initializer_list>

#include "budget/yeargridworkbook.h"
#include "frame/programstate.h"
#include "frame/screenfixture.h"
#include "platform/grid/gridcontrol.h"

namespace qm::test {

class YearGridTest : public ScreenTest {
 public:
  // The calling screen, standing in for the work area. Unlike the tab-screen fixture's, it keeps
  // the work area's row of the hand-over table, so the Start Screen is loaded behind it.
  class WorkAreaStandIn : public Screen {
   public:
    static constexpr const char* kName = "WorkArea1";
    static WorkAreaStandIn* instance() { return instanceOf<WorkAreaStandIn>(); }
    WorkAreaStandIn() : Screen(QString::fromLatin1(kName), {}) {}
  };

 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    registerForTest<WorkAreaStandIn>();
  }
  // The display mode the Start Screen, loaded as the work area's caller, reads.
  DisplaySize displayMode_ = DisplaySize::Smaller;
  WorkAreaStandIn* workArea() {
    WorkAreaStandIn* w = WorkAreaStandIn::instance();
    if (!w->isVisible()) {
      w->setGeometry(40, 60, 1100, 800);
      w->show();
    }
    return w;
  }
  // Shows the year-grid screen T over the visible work area, active.
  template <class T>
  T* openOverWorkArea() {
    workArea();
    programState().DisplayMode = displayMode_;
    T* t = T::instance();
    t->showModeless();
    QApplication::setActiveWindow(t);
    activate(t);
    settle();
    return t;
  }
  // Types a text into a cell through its editor, as the end of an edit reports it.
  static void editCell(YearGridWorkbook* g, int row, int col, const QString& text) {
    g->VSGd1->setCurrentCell(row, col);
    emit g->VSGd1->currentCellChanged(0, 0, row, col, true);
    emit g->VSGd1->editTextChanged(text);
    g->VSGd1->setCellText(row, col, text);
    emit g->VSGd1->editEnded(row, col);
  }
  static void clickCell(YearGridWorkbook* g, int row, int col) {
    g->VSGd1->setCurrentCell(row, col);
    emit g->VSGd1->currentCellChanged(0, 0, row, col, true);
    emit g->VSGd1->clicked();
  }
  const DialogRecord& lastAsked() const { return dialogs_.asked().last(); }
  // A text typed into a cell of row 3: what the cell then holds and the message it gives, if any.
  struct TypedCell {
    int col;
    const char* typed;
    const char* cell;
    const char* message;
  };
  // Types each text in turn: the cell holds what it should, a refused or capped text gives its
  // one message, and the edited cell is current again.
  void checkTypedCells(YearGridWorkbook* g, std::initializer_list<TypedCell> cases) {
    for (const TypedCell& c : cases) {
      SCOPED_TRACE(c.typed);
      dialogs_.clear();
      editCell(g, 3, c.col, QString::fromLatin1(c.typed));
      EXPECT_EQ(g->cell(3, c.col), c.cell);
      if (c.message) {
        ASSERT_EQ(dialogs_.asked().size(), 1);
        EXPECT_EQ(lastAsked().text, c.message);
        EXPECT_EQ(lastAsked().title, "Invalid Cell Entry");
      } else {
        EXPECT_TRUE(dialogs_.asked().isEmpty());
      }
      EXPECT_EQ(g->VSGd1->row(), 3);
      EXPECT_EQ(g->VSGd1->col(), c.col) << "the edited cell is current again";
    }
  }
  // A folder in the file's place: no write can replace it, for any user.
  void blockFile(const QString& name) {
    QFile::remove(path(name));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(name));
  }
};

}  // namespace qm::test
