// The two tab screens as the user goes through them: the Information Advisor created and
// loaded with its general text, its three sections, each text on forms of ownership and
// each of the 52 states in turn; then Tools and Program Information with both its texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "frame/programstate.h"
#include "platform/programfolder.h"
#include "start/informationadvisorscreen.h"
#include "start/startscreen.h"
#include "start/toolsscreen.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_TabScreensThroughEverySectionTextAndState(benchmark::State& state) {
  QTemporaryDir dir;
  ProgramFolder::setPath(dir.path());
  for (const char* name : {"Misc1.Fl1", "Misc2.Fl1", "Misc8.Fl1", "Misc9a.Fl1", "Misc9b.Fl1", "Misc9c.Fl1",
                           "Misc9e.Fl1", "Misc9f.Fl1", "Misc9g.Fl1"}) {
    const QString shipped = ProgramFolder::findInFolder(ProgramFolder::shippedFolder(), QString::fromLatin1(name));
    QFile::copy(shipped, QDir(dir.path()).filePath(QString::fromLatin1(name)));
  }
  registerFrameScreens();
  programState().DisplayMode = DisplaySize::Smaller;
  for (auto _ : state) {
    InformationAdvisorScreen* adv = InformationAdvisorScreen::instance();
    for (int section : {1, 2, 0}) adv->SSCommand11[size_t(section)]->press();
    for (int text : {1, 2, 3, 5, 6, 7, 0}) adv->SSCommand1[size_t(text)]->press();
    adv->SSCommand11[2]->press();
    for (QRadioButton* option : adv->SSOption1) option->click();
    ToolsScreen* tools = ToolsScreen::instance();
    for (int text : {1, 0}) tools->SSCommand11[size_t(text)]->press();
    benchmark::DoNotOptimize(tools->RText1->text().size());
    state.PauseTiming();
    Screen::destroyAll();
    settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TabScreensThroughEverySectionTextAndState)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
