#pragma once
// The employees' picture pages: eight employees a page in alphabetical order (all, only
// those with a picture, or those born in a chosen month), each with the employee's picture
// and the detail lines of the six switches.
#include "picturepages/picturepagescreen.h"

class QLineEdit;

namespace qm {

class EmployeePicturePage : public PicturePageScreen {
  Q_OBJECT

 public:
  static constexpr const char* kName = "ADDBKDISPLAY3";
  static EmployeePicturePage* instance() { return instanceOf<EmployeePicturePage>(); }
  EmployeePicturePage();

  // ---- The birthday criteria, inside SSFrame4.
  std::array<QRadioButton*, 2> SSOption1{};  // 0 "Find All Birthdates", 1 "Birthday Month"
  QLabel* Label6 = nullptr;
  QLabel* Label1 = nullptr;
  ui::CommandButton* SSCommand4 = nullptr;  // "Update Data"
  // The month box: element 2 of the control array Text1, its only element.
  QLineEdit* Text1(int index) const { return index == 2 ? text1_ : nullptr; }

  void LoadPicturePageList() { BuildPeopleList(); }
  void FilterBirthdayMonth();
  void UpdateData();                        // SSCommand4
  void BirthdayCriteriaClicked(int index);  // SSOption1
  void MonthBoxKey();                       // a key pressed or released in the month box

  QList<CellLine> detailLines(const QByteArray& record) const override;

 protected:
  void detailSwitched(int index) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void enableBirthdayCriteria(bool on);
  QLineEdit* text1_ = nullptr;
};

}  // namespace qm
