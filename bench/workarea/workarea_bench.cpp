// The work area's own costs, offscreen: creating and loading the screen (its controls, the 68
// statuses, its settings, the spell checker with its pairs, the sixteen tile pictures), an
// activation back to the blank state, and a switch between two panel sections; against the
// spelling dictionary's load alone, the largest part of the load.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frame/programstate.h"
#include "frame/screen.h"
#include "frame/settingsstore.h"
#include "platform/programfolder.h"
#include "platform/spell/spellchecker.h"
#include "workarea/workareascreen.h"

namespace {

using namespace qm;

// A program folder with a full status file, the grid settings and the shipped tiles.
class Folder {
 public:
  Folder() {
    ProgramFolder::setPath(dir_.path());
    QByteArray status;
    for (int i = 1; i <= 70; ++i) {
      QByteArray r = encodeItem(ItemKind::Text, QStringLiteral("Working %1").arg(i), 20).value_or(QByteArray());
      status += r + QByteArray(20 - r.size(), '\0');
    }
    QFile f(QDir(dir_.path()).filePath(QStringLiteral("Stat1.Fil")));
    if (f.open(QIODevice::WriteOnly)) f.write(status);
    f.close();
    SettingsStore::save(settings::WorkAreaGridTextColour, qint32(128));
    SettingsStore::save(settings::GuideLinesOption, QStringLiteral("1"));
    const QDir assets(QString::fromUtf8(QM_SOURCE_ASSETS_DIR));
    for (int n = 1; n <= 16; ++n) {
      const QString name = QStringLiteral("WP%1.jpg").arg(n);
      QFile::copy(assets.filePath(name), QDir(dir_.path()).filePath(name));
    }
    programState() = ProgramState{};
    programState().DisplayMode = DisplaySize::Smaller;
  }
  ~Folder() { Screen::destroyAll(); }

 private:
  QTemporaryDir dir_;
};

void BM_CreateAndLoadWorkArea(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) {
    WorkAreaScreen* w = WorkAreaScreen::instance();
    benchmark::DoNotOptimize(w);
    state.PauseTiming();
    Screen::destroyAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateAndLoadWorkArea)->Unit(benchmark::kMillisecond);

// The floor: the spelling dictionary with its pairs alone.
void BM_SpellCheckerAlone(benchmark::State& state) {
  for (auto _ : state) {
    SpellChecker checker;
    buildAutoReplaceList(checker);
    benchmark::DoNotOptimize(checker.pairCount());
  }
}
BENCHMARK(BM_SpellCheckerAlone)->Unit(benchmark::kMillisecond);

void BM_ActivationToTheBlankState(benchmark::State& state) {
  Folder folder;
  WorkAreaScreen* w = WorkAreaScreen::instance();
  w->show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    w->SwitchSection(1);
    state.ResumeTiming();
    w->handleActivation();
  }
}
BENCHMARK(BM_ActivationToTheBlankState)->Unit(benchmark::kMillisecond);

void BM_SwitchBetweenTwoPanelSections(benchmark::State& state) {
  Folder folder;
  WorkAreaScreen* w = WorkAreaScreen::instance();
  w->show();
  QApplication::processEvents();
  bool toDo = false;
  for (auto _ : state) {
    toDo = !toDo;
    w->SwitchSection(toDo ? 1 : 4);
  }
}
BENCHMARK(BM_SwitchBetweenTwoPanelSections)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Screen::destroyAll();
  return 0;
}
