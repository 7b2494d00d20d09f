/*
 * Adds a birthday-month selection to the employees' picture pages. A change of a detail switch
 * enables or disables the criteria controls by the state of Birthdate, and unticking Birthdate
 * rebuilds the list. Choosing all birthdates rebuilds it at once, while choosing a month waits for
 * UpdateData, which reads the month box and keeps the matching people of List1. detailLines turns
 * one record into the text lines of its cell, following the switches.
 */
#include "picturepages/employeepicturepage.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "panels/printpreviewpanel.h"
#include "picturepages/birthmonth.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/twips.h"

namespace qm {

namespace {

// The place of "Birthdate" in detailCaptions, counted from 0. detailLines uses the same number for
// field 8, so moving the caption means changing both.
constexpr int kBirthdateSwitch = 3;

PicturePageScreen::Config employeeConfig() {
  PicturePageScreen::Config c;
  c.kind = RecordKind::Employee;
  c.caption = QStringLiteral("Employee Data - Employee Pictures Display");
  c.titleText = QStringLiteral("Address Book Pictures - Page No. ");
  c.onlyPicturesCaption = QStringLiteral("Only People w/Pictures");
  c.totalText = QStringLiteral(" Employee... ");
  c.detailCaptions = {QStringLiteral("Address"),   QStringLiteral("City, St, Zip"), QStringLiteral("Telephone Number"),
                      QStringLiteral("Birthdate"), QStringLiteral("Anniversary"),   QStringLiteral("Email Address")};
  c.textTops = {1.4, 3.9, 6.4, 8.9};
  c.helpTopic = 4646;
  c.displayFrameCaption = QStringLiteral("Display Options");
  c.detailFrameHeight = 2200;
  c.printPanelSize = QSize(11370, 7615);
  c.statusBar = true;
  c.pauseTicks = 1;
  c.emptyIndexEndsRebuild = false;
  c.emptyPathGivesCellAway = true;
  return c;
}

}  // namespace

EmployeePicturePage::EmployeePicturePage() : PicturePageScreen(QString::fromLatin1(kName), employeeConfig()) {
  auto px = [](const QRect& t) { return twipsToPixels(t); };
  // Only the size is taken; the 0, 0 does not move the switch.
  SSCheck1[kBirthdateSwitch]->resize(px(QRect(0, 0, 1215, 255)).size());

  SSFrame4->show();
  const QString options[2] = {QStringLiteral("Find All Birthdates"), QStringLiteral("Birthday Month")};
  for (int i = 0; i < 2; ++i) {
    SSOption1[size_t(i)] = new QRadioButton(options[i], SSFrame4);
    SSOption1[size_t(i)]->setObjectName(QStringLiteral("SSOption1(%1)").arg(i));
    SSOption1[size_t(i)]->setGeometry(px(QRect(200, 260 + 240 * i, 1935, 300)));
    // clicked comes from the user, not from setChecked, so ticking the first option below builds
    // no list during construction.
    connect(SSOption1[size_t(i)], &QRadioButton::clicked, this, [this, i] { BirthdayCriteriaClicked(i); });
  }
  SSOption1[0]->setChecked(true);
  Label6 = new QLabel(QStringLiteral("Enter Month:"), SSFrame4);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setGeometry(px(QRect(120, 800, 975, 255)));
  text1_ = new QLineEdit(SSFrame4);
  text1_->setObjectName(QStringLiteral("Text1(2)"));
  text1_->setGeometry(px(QRect(1175, 830, 1000, 300)));
  text1_->installEventFilter(this);
  Label1 = new QLabel(QStringLiteral("(Jan,Feb, etc.)"), SSFrame4);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(px(QRect(120, 960, 1095, 255)));
  SSCommand4 = new ui::CommandButton(SSFrame4);
  SSCommand4->setObjectName(QStringLiteral("SSCommand4"));
  SSCommand4->setCaption(QStringLiteral("Update Data"));
  SSCommand4->setGeometry(px(QRect(120, 1200, 2055, 390)));
  connect(SSCommand4, &ui::CommandButton::clicked, this, &EmployeePicturePage::UpdateData);
}

QList<PicturePageScreen::CellLine> EmployeePicturePage::detailLines(const QByteArray& record) const {
  const RecordLayout& rl = files_.layout();
  auto field = [&](int n) { return rl.boxText(record, n).trimmed(); };
  auto ticked = [&](int i) { return i < SSCheck1.size() && SSCheck1[i]->isChecked(); };
  QList<CellLine> lines;
  lines << field(0) + QStringLiteral(", ") + field(1);
  if (ticked(0) && !field(2).isEmpty()) {
    lines << field(2);
    if (!field(3).isEmpty()) lines << field(3);
  }
  // The city line's column is as wide as its parts cut to 14, 2 and 5 characters (up to 25).
  const QString comma = QStringLiteral(", ");
  if (ticked(1) && !field(4).isEmpty())
    lines << CellLine(field(4) + comma + field(5) + comma + field(6),
                      field(4).left(14) + comma + field(5).left(2) + comma + field(6).left(5));
  if (ticked(2) && !field(7).isEmpty()) lines << field(7);
  if (ticked(3) && !field(8).isEmpty()) lines << field(8);
  if (ticked(4) && !field(9).isEmpty()) lines << field(9);
  if (ticked(5) && !field(10).isEmpty()) lines << field(10);
  return lines;
}

void EmployeePicturePage::enableBirthdayCriteria(bool on) {
  SSFrame4->setEnabled(on);
  for (QRadioButton* o : SSOption1) o->setEnabled(on);
  text1_->setEnabled(on);
  SSCommand4->setEnabled(on);
  Label1->setEnabled(on);
  Label6->setEnabled(on);
}

// index tells which switch changed. The criteria follow Birthdate whichever it was, but the list
// is rebuilt only when Birthdate itself was unticked.
void EmployeePicturePage::detailSwitched(int index) {
  const bool birthdate = SSCheck1[kBirthdateSwitch]->isChecked();
  enableBirthdayCriteria(birthdate);
  // Unticking "Birthdate" ends a month selection.
  if (index == kBirthdateSwitch && !birthdate) LoadPicturePageList();
  // BirthdayCriteriaClicked turns this button off for a month selection; a change of switch turns
  // it on again.
  SSCommand3->setEnabled(true);
}

// With List1 empty the month box is neither read nor corrected, and an empty list is set.
// Otherwise a typed 15 is put back as 12 and the people born in "Dec" are kept.
void EmployeePicturePage::FilterBirthdayMonth() {
  QStringList kept;
  if (!List1().isEmpty()) {
    const MonthSought sought = MonthFromBox(text1_->text());
    if (sought.boxText) text1_->setText(*sought.boxText);
    kept = PeopleBornIn(files_, List1(), sought.month, today());
  }
  setPeople(std::move(kept));
}

void EmployeePicturePage::UpdateData() {
  clearPreview();
  SSPanel80->command(4)->setEnabled(false);
  if (SSOption1[0]->isChecked()) LoadPicturePageList();
  else FilterBirthdayMonth();
  // Comes after the list is made, as it counts List2: 12 people give " Total = 12 Employee... ".
  FlatScrollBar1->setToolTip(QStringLiteral(" Total = %1").arg(List2().size()) + config().totalText);
}

void EmployeePicturePage::BirthdayCriteriaClicked(int index) {
  clearPreview();
  // Choosing the month option only prepares: no new list is made until UpdateData runs, and
  // SSCommand3 is off meanwhile.
  SSCommand3->setEnabled(index == 0);
  if (index == 0) LoadPicturePageList();
  SSPanel80->command(4)->setEnabled(false);
}

void EmployeePicturePage::MonthBoxKey() {
  if (!text1_->text().trimmed().isEmpty()) SSCommand4->setEnabled(true);
}

bool EmployeePicturePage::eventFilter(QObject* watched, QEvent* e) {
  // A key press is seen here before the box takes the character and the release after it, so the
  // first character typed counts at the release. Returning false lets the box handle the key as
  // usual.
  if (watched == text1_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
    MonthBoxKey();
    return false;
  }
  return PicturePageScreen::eventFilter(watched, e);
}

}  // namespace qm
