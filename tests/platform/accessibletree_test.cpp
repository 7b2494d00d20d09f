// What a screen reader finds of a window: a control that a panel in front covers is not
// reported as showing, and decoration is not in the tree.
#include <QAccessible>
#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QTableWidget>

#include "platform/accessibletree.h"
#include "platform/controls.h"
#include "support/fixture.h"

namespace qm {
namespace {

QAccessibleInterface* of(QObject* o) { return QAccessible::queryAccessibleInterface(o); }

// Shown as a screen reader is told: visible and not offscreen.
bool showing(QAccessibleInterface* a) { return a && !a->state().invisible && !a->state().offscreen; }

class AccessibleTreeTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    ui::installAccessibility();
    window_.resize(400, 300);
    back_ = new ui::Panel3D(&window_);
    back_->setGeometry(0, 0, 300, 200);
    box_ = new QLineEdit(back_);
    box_->setGeometry(10, 10, 100, 20);
    box_->setText(QStringLiteral("Acme Supply"));
    label_ = new ui::Label(back_);
    label_->setCaption(QStringLiteral("Name:"));
    label_->setGeometry(120, 10, 80, 20);
    table_ = new QTableWidget(2, 2, back_);
    table_->setGeometry(10, 40, 200, 100);
    table_->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Oil change")));
  }

  QAccessibleInterface* cell() { return of(table_)->tableInterface()->cellAt(0, 0); }

  QWidget window_;
  ui::Panel3D* back_ = nullptr;
  QLineEdit* box_ = nullptr;
  ui::Label* label_ = nullptr;
  QTableWidget* table_ = nullptr;
};

TEST_F(AccessibleTreeTest, AControlAnOpaquePanelInFrontHoldsIsNotShowing) {
  enum class Front {
    OverAll,
    AllButASliver,
    Hidden,
    Behind,
    OverPartOfTheBox,
    NotOpaque,
    PaintedInside,
    OverTheBoxInItsPanel
  };
  struct Case {
    const char* name;
    Front front;
    bool panelShows, boxShows, labelShows, cellShows;
  };
  const Case cases[] = {
      {"a panel in front over the whole panel", Front::OverAll, false, false, false, false},
      // A pixel's column of the panel beside the one in front shows nothing to read.
      {"a panel in front over all but a sliver", Front::AllButASliver, false, false, false, false},
      {"the panel hidden", Front::Hidden, true, true, true, true},
      {"the panel behind", Front::Behind, true, true, true, true},
      {"a panel in front over part of the box", Front::OverPartOfTheBox, true, true, true, true},
      {"a frame that does not fill its background", Front::NotOpaque, true, true, true, true},
      {"a frame that holds a panel over all of it", Front::PaintedInside, false, false, false, false},
      {"a panel in front of the box in the box's own panel", Front::OverTheBoxInItsPanel, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* front = nullptr;
    switch (c.front) {
      case Front::NotOpaque: front = new QFrame(&window_); break;
      case Front::PaintedInside:
        front = new QFrame(&window_);
        (new ui::Panel3D(front))->setGeometry(0, 0, 320, 220);
        break;
      case Front::OverTheBoxInItsPanel: front = new ui::Panel3D(back_); break;
      default: front = new ui::Panel3D(&window_); break;
    }
    QRect place(0, 0, 320, 220);
    if (c.front == Front::AllButASliver) place = QRect(1, 0, 320, 220);
    if (c.front == Front::OverPartOfTheBox) place = QRect(0, 0, 50, 200);
    if (c.front == Front::OverTheBoxInItsPanel) place = QRect(5, 5, 110, 30);
    front->setGeometry(place);
    auto* own = new ui::CommandButton(front);
    own->setCaption(QStringLiteral("Exit"));
    own->setGeometry(2, 2, 40, 20);
    window_.show();
    if (c.front == Front::Hidden) front->hide();
    if (c.front == Front::Behind) front->lower();
    EXPECT_EQ(showing(of(back_)), c.panelShows);
    EXPECT_EQ(showing(of(box_)), c.boxShows);
    EXPECT_EQ(showing(of(label_)), c.labelShows);
    EXPECT_EQ(showing(cell()), c.cellShows);
    // Behind, the panel's own button is covered by the panel now in front of it.
    EXPECT_EQ(showing(of(own)), c.front != Front::Hidden && c.front != Front::Behind);
    // Covered, a control is still visible: only its showing on screen is denied.
    EXPECT_FALSE(of(box_)->state().invisible);
    window_.hide();
    delete front;
  }
  // Qt's own control still reads as itself, in its place in the tree.
  QAccessibleInterface* box = of(box_);
  EXPECT_EQ(box->role(), QAccessible::EditableText);
  ASSERT_NE(box->textInterface(), nullptr);
  EXPECT_EQ(box->textInterface()->text(0, box->textInterface()->characterCount()), QStringLiteral("Acme Supply"));
  EXPECT_EQ(box->parent(), of(back_));
  EXPECT_EQ(of(back_)->child(of(back_)->indexOfChild(box)), box);
}

TEST_F(AccessibleTreeTest, DecorationIsNotInThePanelsChildrenAndReadsNothing) {
  auto* shadow = new ui::Label(back_);
  shadow->setCaption(QStringLiteral("Name:"));
  shadow->setGeometry(122, 12, 80, 20);
  ui::setDecorative(shadow);
  window_.show();
  QAccessibleInterface* panel = of(back_);
  QStringList read;
  for (int i = 0; i < panel->childCount(); ++i) {
    QAccessibleInterface* c = panel->child(i);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(panel->indexOfChild(c), i);
    read << c->object()->metaObject()->className() + QStringLiteral(" ") + c->text(QAccessible::Name);
  }
  EXPECT_EQ(read, (QStringList{"QLineEdit ", "qm::ui::Label Name:", "QTableWidget "}));
  EXPECT_EQ(panel->indexOfChild(of(shadow)), -1);
  // A point on the decoration reads the label under it.
  const QPoint onShadow = shadow->mapToGlobal(QPoint(70, 15));
  EXPECT_EQ(panel->childAt(onShadow.x(), onShadow.y()), of(label_));
  EXPECT_EQ(of(shadow)->text(QAccessible::Name), QString());
  EXPECT_EQ(of(shadow)->textInterface(), nullptr);
}

// The state changes a screen reader would be sent, by the object's name.
QStringList& sent() {
  static QStringList s;
  return s;
}

void record(QAccessibleEvent* e) {
  QString what = QString::number(int(e->type()));
  if (e->type() == QAccessible::StateChanged)
    what = static_cast<QAccessibleStateChangeEvent*>(e)->changedStates().offscreen ? "offscreen" : "other state";
  if (e->type() == QAccessible::ObjectHide) what = QStringLiteral("hide");
  if (e->type() == QAccessible::ObjectShow) what = QStringLiteral("show");
  sent().append(e->object()->objectName() + u' ' + what);
}

// A panel shown, hidden or raised over controls whose states the reader read tells it that
// they stopped or started showing, once the events have run; a control it never read, and
// a net change of nothing, send nothing.
TEST_F(AccessibleTreeTest, APanelShownHiddenOrRaisedTellsTheReaderOfTheControlsItCovers) {
  ui::setShowingChangeHandler(record);
  sent().clear();
  back_->setObjectName(QStringLiteral("back"));
  box_->setObjectName(QStringLiteral("box"));
  label_->setObjectName(QStringLiteral("label"));
  table_->setObjectName(QStringLiteral("table"));
  auto* front = new ui::Panel3D(&window_);
  front->setObjectName(QStringLiteral("front"));
  front->setGeometry(0, 0, 320, 220);
  front->hide();
  window_.show();
  QCoreApplication::processEvents();
  // The reader reads the panel, the box and the label, not the table.
  for (QWidget* w : {static_cast<QWidget*>(back_), static_cast<QWidget*>(box_), static_cast<QWidget*>(label_)})
    ASSERT_TRUE(showing(of(w)));
  const QStringList covered{"back hide",     "back offscreen", "box hide",
                            "box offscreen", "label hide",     "label offscreen"};
  const QStringList uncovered{"back offscreen", "back show",       "box offscreen",
                              "box show",       "label offscreen", "label show"};
  const auto changes = [] {
    QCoreApplication::processEvents();
    QStringList s = std::exchange(sent(), {});
    s.sort();
    return s;
  };
  ASSERT_TRUE(changes().isEmpty());

  front->show();
  EXPECT_TRUE(sent().isEmpty()) << "sent once the events have run, not at each";
  EXPECT_EQ(changes(), covered) << "shown";
  front->hide();
  EXPECT_EQ(changes(), uncovered) << "hidden";
  front->show();
  front->lower();
  EXPECT_EQ(changes(), QStringList()) << "shown and lowered at once";
  front->raise();
  EXPECT_EQ(changes(), covered) << "raised";
  // A reader that reads again is told nothing new.
  EXPECT_FALSE(showing(of(box_)));
  front->raise();
  EXPECT_EQ(changes(), QStringList());

  ui::setShowingChangeHandler(nullptr);
  window_.hide();
}

}  // namespace
}  // namespace qm
