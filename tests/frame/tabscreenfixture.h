#pragma once
// The fixture of the tab-screen tests: the screen fixture with the shipped information
// texts in the program folder and a stand-in for the work area, the tab screens' calling
// screen, shown in the smaller display.
#include <QFile>

#include "platform/programfolder.h"
#include "screenfixture.h"

namespace qm::test {

class WorkAreaStandIn : public Screen {
 public:
  static constexpr const char* kName = "WorkArea1";
  static WorkAreaStandIn* instance() { return instanceOf<WorkAreaStandIn>(); }
  WorkAreaStandIn() : Screen(QString::fromLatin1(kName), {}) {}
  // It stands alone: no Start Screen behind it.
  std::optional<HandoverRow> handover() const override { return std::nullopt; }
};

inline const QStringList kShippedTexts = {"Misc1.Fl1",  "Misc2.Fl1",  "Misc8.Fl1",  "Misc9a.Fl1", "Misc9b.Fl1",
                                          "Misc9c.Fl1", "Misc9e.Fl1", "Misc9f.Fl1", "Misc9g.Fl1"};

inline QString shippedText(const QString& name) {
  return ProgramFolder::findInFolder(ProgramFolder::shippedFolder(), name);
}

class TabScreenTestBase : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    for (const QString& name : kShippedTexts) QFile::copy(shippedText(name), path(name));
    registerForTest<WorkAreaStandIn>();
    programState().DisplayMode = DisplaySize::Smaller;
    workArea_ = WorkAreaStandIn::instance();
    workArea_->setGeometry(QRect(40, 30, 1007, 747));
    workArea_->show();
  }

  // The first line of a text box's text.
  template <class Box>
  static QString firstLine(const Box* box) {
    return box->text().section(u'\n', 0, 0);
  }
  static bool lightBlue(const ui::CommandButton* b) { return b->foreColour() == ui::kCurrentCaptionColour; }

  WorkAreaStandIn* workArea_ = nullptr;
};

}  // namespace qm::test
