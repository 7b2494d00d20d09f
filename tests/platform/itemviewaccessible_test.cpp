// What a screen reader reads of lists and tables: the cells, and the focus only on the
// current cell of the view that has the keyboard focus.
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/controls.h"
#include "support/fixture.h"

namespace qm {
namespace {

QList<QAccessibleInterface*> focusedBelow(QAccessibleInterface* a) {
  QList<QAccessibleInterface*> out;
  if (!a || !a->isValid()) return out;
  if (a->state().focused) out.append(a);
  for (int i = 0; i < a->childCount(); ++i) out += focusedBelow(a->child(i));
  return out;
}

QAccessibleInterface* of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

class ItemViewAccessibleTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    ui::installAccessibility();
    auto* layout = new QVBoxLayout(&window_);
    list_ = new QListWidget;
    list_->addItems({"Red", "Green", "Blue"});
    list_->setCurrentRow(1);
    hidden_ = new QListWidget;
    hidden_->addItems({"Kept", "Out of sight"});
    hidden_->setCurrentRow(0);
    table_ = new QTableWidget(3, 2);
    table_->setHorizontalHeaderLabels({"Item", "Due"});
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) table_->setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    table_->setCurrentCell(2, 1);
    // A plain control that gives its focus to the table, as the program's grid does.
    holder_ = new QWidget;
    auto* inner = new QVBoxLayout(holder_);
    inner->addWidget(table_);
    holder_->setFocusProxy(table_);
    button_ = new QPushButton(QStringLiteral("Save"));
    for (QWidget* w :
         {static_cast<QWidget*>(list_), static_cast<QWidget*>(hidden_), holder_, static_cast<QWidget*>(button_)})
      layout->addWidget(w);
    window_.resize(400, 500);
    window_.show();
    hidden_->hide();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  QStringList focusedNames() {
    QStringList out;
    for (QAccessibleInterface* a : focusedBelow(of(&window_)))
      out << (a->object() ? a->object()->metaObject()->className() : a->text(QAccessible::Name));
    return out;
  }

  QWidget window_;
  QListWidget* list_ = nullptr;
  QListWidget* hidden_ = nullptr;
  QTableWidget* table_ = nullptr;
  QWidget* holder_ = nullptr;
  QPushButton* button_ = nullptr;
};

TEST_F(ItemViewAccessibleTest, OnlyTheViewWithTheFocusHasAFocusedCell) {
  button_->setFocus();
  EXPECT_EQ(focusedNames(), QStringList{"QPushButton"});
  list_->setFocus();
  EXPECT_EQ(focusedNames(), (QStringList{"QListWidget", "Green"}));
  EXPECT_EQ(of(list_)->focusChild()->text(QAccessible::Name), QStringLiteral("Green"));
  // The grid's holder passes the focus on and does not report it itself.
  holder_->setFocus();
  EXPECT_EQ(focusedNames(), (QStringList{"QTableWidget", "r2c1"}));
  QTest::keyClick(table_, Qt::Key_Up);
  EXPECT_EQ(focusedNames(), (QStringList{"QTableWidget", "r1c1"}));
  button_->setFocus();
  EXPECT_EQ(of(table_)->focusChild(), nullptr);
  EXPECT_EQ(focusedNames(), QStringList{"QPushButton"});
}

TEST_F(ItemViewAccessibleTest, ATableReadsItsHeadingsAndCellsAndFollowsRowsThatGo) {
  QAccessibleTableInterface* t = of(table_)->tableInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rowCount(), 3);
  EXPECT_EQ(t->columnCount(), 2);
  QAccessibleInterface* cell = t->cellAt(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("r1c1"));
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->parent(), of(table_));
  EXPECT_EQ(of(table_)->child(of(table_)->indexOfChild(cell)), cell);
  QAccessibleTableCellInterface* c = cell->tableCellInterface();
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->columnHeaderCells().size(), 1);
  EXPECT_EQ(c->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("Due"));
  EXPECT_EQ(t->columnDescription(0), QStringLiteral("Item"));
  // A row taken out: the same place reads the row that moved up.
  table_->removeRow(0);
  EXPECT_EQ(t->rowCount(), 2);
  EXPECT_EQ(t->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("r2c1"));
  EXPECT_EQ(t->cellAt(2, 1), nullptr);
  // A screen reader's press makes a cell current, once the press has been answered.
  table_->setCurrentCell(1, 1);
  QAccessibleInterface* first = t->cellAt(0, 0);
  first->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(table_->currentRow(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(table_->currentRow(), 0);
  EXPECT_EQ(table_->currentColumn(), 0);
  EXPECT_EQ(of(list_)->child(2)->role(), QAccessible::ListItem);
}

}  // namespace
}  // namespace qm
