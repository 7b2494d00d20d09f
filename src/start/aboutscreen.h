#pragma once
// "About Quillmere": the program's name and version, its maker, the credit for the grid
// and print components, the maker's web site and the terms of passing copies on. F9 on
// the "OK" button asks for a code word and shows the program's authorship in a long or a
// short form.
#include <QMenu>
#include <QString>
#include <array>

#include "frame/screen.h"
#include "frame/settingsstore.h"
#include "platform/controls.h"

namespace qm {

// The code words of the hidden information box when their settings records are empty.
inline constexpr std::array<const char*, 3> kDefaultAboutCodeWords{"KELP", "GLINTS", "MARBLEY"};

// The maker's details and the two link targets.
struct AboutDetails {
  static constexpr const char* kMakerName = "Quillmere Project";
  static constexpr const char* kAuthorName = "the Quillmere developers";
  static constexpr const char* kStreetAddress = "1 Quillmere Lane";
  static constexpr const char* kTownStatePostcode = "Quillmere, QM 00000";
  static constexpr const char* kYears = "2013 - 2014";
  static constexpr const char* kComponentsCredit = "Grid and print: Quillmere Platform Group";
  static constexpr const char* kComponentsRights = "Copyright \u00A9 Quillmere Platform Group 2013 - 2014";
  static constexpr const char* kMakerWebSite = "https://quillmere.example.org/";
  static constexpr const char* kComponentsWebSite = "https://quillmere.example.org/platform/";
};

// The code words as the box compares them, upper case.
std::array<QString, 3> aboutCodeWords();

class AboutScreen : public Screen {
  Q_OBJECT
 public:
  static constexpr const char* kName = "About1";
  static AboutScreen* instance() { return instanceOf<AboutScreen>(); }

  AboutScreen();

  // The eight information lines, separated by a carriage return.
  static QString informationLines();
  // The hidden box's text for a typed answer; empty when the answer is no code word.
  static QString softwareInformation(const QString& answer);

  ui::Panel3D* SSPanel1;
  ui::Picture* Image2;
  ui::Label* Label1;
  ui::Picture* Image3;
  ui::Label* Label4;
  ui::Label* Label5;
  ui::CommandButton* Command1;
  ui::Picture* Image1;
  ui::Label* Label6;
  QMenu* mO;
  QAction* mOOK;

  void CloseAbout();
  void ShowSoftwareInformation();
  void OpenMakerWebSite();
  void OpenComponentsWebSite();

 protected:
  void onLoad() override;
  void onActivate() override;
  bool escapePressed() override;
  bool previewKey(QKeyEvent* e) override;

 private:
  void PlaceOnStartScreen();
};

}  // namespace qm
