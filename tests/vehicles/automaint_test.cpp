#include "vehicles/automaint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include "filesizelimit.h"
#include "frame/screenfixture.h"
#include "frame/settingsstore.h"
#include "platform/calendar/monthcalendar.h"
#include "platform/grid/gridcontrol.h"
#include "workarea/gridbackgroundselector.h"
#include "workarea/printpreviewpanel.h"

namespace qm {
namespace {

using vehicles::VehicleInfo;
using vehicles::VehicleInfoFile;
using vehicles::VehicleListFile;

class WorkAreaStandIn : public Screen {
 public:
  static constexpr const char* kName = "WorkArea1";
  static WorkAreaStandIn* instance() { return instanceOf<WorkAreaStandIn>(); }
  WorkAreaStandIn() : Screen(QString::fromLatin1(kName), {}) {}
};

// The backup screen: records the hand-over it was given and what a restore leaves.
class BackupStandIn : public Screen {
 public:
  static constexpr const char* kName = "Backup1";
  static BackupStandIn* instance() { return instanceOf<BackupStandIn>(); }
  BackupStandIn() : Screen(QString::fromLatin1(kName), {}) {}
  static inline QList<QPair<int, int>> handed;
  static inline std::function<void()> onShow;

 protected:
  void onLoad() override {
    handed.append({programState().BackupCategoryCode, programState().BackupMode});
    if (onShow) onShow();
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
  }
  void onUnload() override {
    programState().BackupCategoryCode = 0;
    programState().BackupMode = 0;
  }
};

class AutoMaintTest : public test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    clock_.set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
    registerForTest<WorkAreaStandIn>();
    registerForTest<AutoMaint>();
    BackupStandIn::handed.clear();
    BackupStandIn::onShow = {};
  }
  AutoMaint* open() {
    WorkAreaStandIn* w = WorkAreaStandIn::instance();
    w->setGeometry(40, 60, 1100, 800);
    w->show();
    AutoMaint* a = AutoMaint::instance();
    a->showModeless();
    activate(a);
    settle();
    return a;
  }
  // A vehicle in slot n: its list record and information file.
  void store(int slot, const QString& name, const VehicleInfo& info) {
    ASSERT_TRUE(VehicleListFile::writeRecord(slot, VehicleListFile::buildEntry(name, slot)));
    ASSERT_TRUE(VehicleInfoFile::save(slot, info).ok);
  }
  static VehicleInfo van() {
    VehicleInfo v;
    v.fields[1] = QStringLiteral("2010");
    v.fields[2] = QStringLiteral("Ford");
    v.fields[3] = QStringLiteral("Econoline E150");
    v.fields[4] = QStringLiteral("45,000");
    v.fields[7] = QStringLiteral("Jun");
    for (int r = 0; r < 7; ++r) v.actions[size_t(r)] = vehicles::presetActionNames()[size_t(r)];
    v.schedule[0] = {QStringLiteral("3,000"), QStringLiteral("3"), QStringLiteral("42,000"), QStringLiteral("3/1/2026"),
                     QStringLiteral("$25.00")};
    v.schedule[1] = {QStringLiteral("6,000"), QStringLiteral("6"), QStringLiteral("44,000"), QStringLiteral("2/1/2026"),
                     QString()};
    return v;
  }
  static int indexOf(AutoMaint* a, const QString& name) { return a->Combo1->findText(name); }
  void choose(AutoMaint* a, const QString& name) {
    ASSERT_TRUE(a->OpenVehicleList());
    const int i = indexOf(a, name);
    ASSERT_GE(i, 0) << name.toStdString();
    a->Combo1->setCurrentIndex(i);
    emit a->Combo1->activated(i);
  }
  // An edit of a cell as its end reports it: the editor opened, the text typed, the edit ended.
  static void editCell(AutoMaint* a, int row, int col, const QString& text) {
    a->Grid4->setCurrentCell(row, col);
    emit a->Grid4->editStarted(row, col);
    emit a->Grid4->editTextChanged(text);
    a->Grid4->setCellText(row, col, text);
    emit a->Grid4->editEnded(row, col);
  }
  static void type(QLineEdit* box, const QString& text) {
    for (QChar c : text) QTest::keyClicks(box, QString(c));
  }
  const DialogRecord& lastAsked() const { return dialogs_.asked().last(); }
  QStringList askedTitles() const {
    QStringList out;
    for (const DialogRecord& r : dialogs_.asked()) out << r.title;
    return out;
  }
};

TEST_F(AutoMaintTest, OpensWithTheListOrTheNoFilesMessage) {
  AutoMaint* a = open();
  EXPECT_EQ(a->windowTitle(), QStringLiteral("Company Data - Company Vehicle Maintenance Tracker"));
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(lastAsked().title, QStringLiteral("No Files Found"));
  EXPECT_EQ(lastAsked().text, QStringLiteral("Currently there are no Auto Files to view,\rplease use the Create New "
                                             "File Button\rto enter new auto information!"));
  EXPECT_EQ(a->Label4->caption(), QStringLiteral("Today's Date: 3/15/2026"));
  EXPECT_EQ(a->Combo6->count(), 91);
  EXPECT_EQ(a->Combo6->itemText(0), QStringLiteral("2050"));
  EXPECT_EQ(a->Combo7->count(), 43);
  a->RefreshUtilitiesMenu();
  EXPECT_FALSE(a->mUB->isEnabled());
}

}  // namespace
}  // namespace qm
