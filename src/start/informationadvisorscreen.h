#pragma once
// The Information Advisor: the first tab screen of the work area. Three sections: "Getting
// Started" (a general text, six texts on forms of ownership and an address box that opens
// a web page or a PDF document), seven federal web links, and a choice of 52 states and
// districts, each with four links to its business resources.
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <array>

#include "frame/tabscreen.h"
#include "platform/controls.h"
#include "platform/richtext/richtextbox.h"
#include "start/businessresources.h"

namespace qm {

class InformationAdvisorScreen : public TabScreen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "InfoAdv";
  static InformationAdvisorScreen* instance() { return instanceOf<InformationAdvisorScreen>(); }
  static constexpr int kOwnTab = 2;
  static constexpr int kNoSection = 99;

  InformationAdvisorScreen();

  // ---- Controls (arrays indexed as designed; element() gives nullptr outside them)
  std::array<ui::CommandButton*, 3> SSCommand11{};
  ui::Panel3D* SSPanel1;
  RichTextBox* RText1;
  std::array<ui::CommandButton*, 9> SSCommand1{};
  QGroupBox* SSFrame1;
  QGroupBox* SSFrame3;
  ui::Label* Label4;
  ui::Label* Label5;
  QLineEdit* Text1;
  ui::Panel3D* SSPanel4;
  ui::Panel3D* SSPanel6;
  std::array<ui::CommandButton*, kFederalLinkCount> SSCommand6{};
  ui::Panel3D* SSPanel3;
  QGroupBox* SSFrame2;
  std::array<QRadioButton*, kStateOptionCount> SSOption1{};
  ui::Panel3D* SSPanel5;
  std::array<ui::CommandButton*, kStateLinkButtons> SSCommand5{};

  QMenu* mO;
  std::array<QAction*, kTabCount> mOTab{};  // no item for the own tab
  QMenu* mU;
  QAction* mUBack;
  QAction* mURestore;
  QMenu* mH;
  QAction* mHI;
  QAction* mHScreen;
  QAction* mHA;

  int CurrentInfoSection = kNoSection;
  std::array<QString, kStateLinkButtons> StateLinkAddress;

  int helpTopic() const override { return 3066; }

  // ---- Procedures
  void LoadInfoAdvisor();
  void ShowInfoSection(int index);
  void ShowOwnershipDocument(int index);
  void EnableAddressLauncher();
  void LaunchTypedAddress();
  void ClearTypedAddress();
  void OpenFederalLink(int index);
  void SelectStateResources(int index);
  void OpenStateLink(int index);

  // The file each document button shows; empty for the launcher and "Clear Entry".
  static QString ownershipFile(int index);

 protected:
  void onLoad() override;
  void onActivate() override;

 private:
  void createControls();
  void createMenus();
  void connectHandlers();
  void pressDocumentButton(int index);
};

}  // namespace qm
