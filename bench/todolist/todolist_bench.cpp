// The to-do list at its largest, offscreen: opening the section on a full list (2,500 lines
// of "TODOActv.FIL", 1,000 names of "TODONAME.FIL", every row coloured), saving it, a
// heading-click sort with its tidying, the printout of 500 items with its first page drawn,
// and the spell check with one Change All on row 1; against plainly reading and writing the
// same bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "frame/programstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/grid/gridcontrol.h"
#include "platform/print/pagepainter.h"
#include "platform/print/printlayout.h"
#include "platform/programfolder.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/spellchecker.h"
#include "platform/win1252.h"
#include "todolist/todopanel.h"

#include "support/baretable.h"
#include "support/widgetsmain.h"

namespace {

using namespace qm;

class BenchHost : public ToDoHost {
 public:
  int& UnsavedChangesFlag() override { return flag; }
  bool printOptionsShown() const override { return false; }
  void OptionsPopupMenu(Qt::MouseButton, QPoint) override {}
  void setMenuItemEnabled(ToDoMenuItem item, bool on) override { menu[int(item)] = on; }
  bool menuItemEnabled(ToDoMenuItem item) const override { return menu[int(item)]; }
  void showCoverPanel() override {}
  void showToDoSectionButtonUnselected() override {}
  void setCaptionToMainTab() override {}
  void resetSectionMark() override {}
  void openToDoPrintOptions() override {}
  void clearPrintFontButtonTip() override {}
  QString gridBackgroundChoice() const override { return {}; }
  QColor normalTextBoxColour() const override { return Qt::white; }
  SpellChecker& spellChecker() override { return *checker; }
  QWidget* helpWindowOwner() override { return nullptr; }

  int flag = 0;
  bool menu[4] = {};
  std::unique_ptr<SpellChecker> checker;
};

// A program folder with a full list and a full name list, and a panel over it.
struct FullList {
  QTemporaryDir dir;
  BenchHost host;
  std::unique_ptr<ToDoPanel> panel;
  QList<ToDoRow> rows;

  FullList() {
    ProgramFolder::setPath(dir.path());
    programState() = ProgramState{};
    const QDate today = QDate::currentDate();
    rows.resize(500);
    for (int r = 0; r < 500; ++r) {
      rows[r] = ToDoRow{{QStringLiteral("Follow up appointment %1 with the supplier").arg(r + 1),
                         ToDoDateText(today.addDays(r - 250)), ToDoDateText(today.addDays(r - 240)), QString(),
                         ToDoDateText(today.addDays(r % 61 - 20))}};
    }
    ToDoListFile::write(dir.path(), rows);
    QStringList names;
    for (int i = 0; i < 1000; ++i) names << QStringLiteral("Remembered item name %1").arg(i, 4, 10, QChar('0'));
    ToDoItemNameFile::write(dir.path(), names);
    panel = std::make_unique<ToDoPanel>(host);
    panel->resize(1000, 660);
  }
};

void BM_OpenSectionOnAFullList(benchmark::State& state) {
  FullList f;
  for (auto _ : state) f.panel->OpenToDoSection();
  state.counters["rows"] = 500;
  state.counters["names"] = f.panel->names().count();
}
BENCHMARK(BM_OpenSectionOnAFullList)->Unit(benchmark::kMillisecond);

void BM_OpenBesideBareTable(benchmark::State& state) {
  FullList f;
  bench::BareSide bare;
  bare.files = {ToDoListFile::path(f.dir.path()), ToDoItemNameFile::path(f.dir.path())};
  bench::compareWithBareTable(
      state,
      [&f] {
        f.panel->OpenToDoSection();
        return f.panel->VSGd2();
      },
      bare);
}
BENCHMARK(BM_OpenBesideBareTable)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor of the opening: both files read and decoded.
void BM_PlainReadOfBothFiles(benchmark::State& state) {
  FullList f;
  const QString list = ToDoListFile::path(f.dir.path());
  const QString names = ToDoItemNameFile::path(f.dir.path());
  for (auto _ : state) {
    benchmark::DoNotOptimize(decode1252(readWholeFile(list).value_or(QByteArray())));
    benchmark::DoNotOptimize(decode1252(readWholeFile(names).value_or(QByteArray())));
  }
}
BENCHMARK(BM_PlainReadOfBothFiles)->Unit(benchmark::kMillisecond);

// The files alone through their readers: the five-item rows and the names, without the grid.
void BM_ReadBothFilesThroughTheirReaders(benchmark::State& state) {
  FullList f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ToDoListFile::read(f.dir.path()));
    benchmark::DoNotOptimize(ToDoItemNameFile::read(f.dir.path(), ToDoNameList::MaxNames));
  }
}
BENCHMARK(BM_ReadBothFilesThroughTheirReaders)->Unit(benchmark::kMillisecond);

void BM_SaveTheFullList(benchmark::State& state) {
  FullList f;
  f.panel->OpenToDoSection();
  for (auto _ : state) {
    f.host.flag = 1;
    if (!f.panel->SaveToDoListQuietly()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SaveTheFullList)->Unit(benchmark::kMillisecond);

// The floor of the save: the same bytes written whole through a temporary file.
void BM_PlainWriteOfTheSameBytes(benchmark::State& state) {
  FullList f;
  const QByteArray bytes = ToDoListFile::encode(f.rows);
  const QString path = ToDoListFile::path(f.dir.path());
  for (auto _ : state)
    if (!saveWholeFile(path, bytes)) state.SkipWithError("write failed");
}
BENCHMARK(BM_PlainWriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

// A heading click on "To Do Date" with the current cell in a date column: the sort by
// time and the tidying that moves every blank row to the end.
void BM_HeadingSortWithTidying(benchmark::State& state) {
  FullList f;
  f.panel->OpenToDoSection();
  GridControl* grid = f.panel->VSGd2();
  for (int r = 1; r <= 500; r += 3) grid->setCellText(r, 1, QString());  // blank rows among the items
  for (auto _ : state) {
    grid->setCurrentCell(1, 2);
    grid->sort(2, GridSortOrder::Ascending);
    emit grid->sorted(2, GridSortOrder::Ascending);
    state.PauseTiming();
    f.panel->OpenToDoSection();
    for (int r = 1; r <= 500; r += 3) grid->setCellText(r, 1, QString());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeadingSortWithTidying)->Unit(benchmark::kMillisecond);

// 500 items in 12-point type with rules, and the first page drawn.
void BM_PrintFullListFirstPageDrawn(benchmark::State& state) {
  FullList f;
  f.panel->OpenToDoSection();
  PrintLayout layout;
  for (auto _ : state) {
    f.panel->PrintToDoList(layout);
    benchmark::DoNotOptimize(renderPageImage(*layout.document(), 0, 96));
  }
  state.counters["pages"] = layout.document()->pageCount();
}
BENCHMARK(BM_PrintFullListFirstPageDrawn)->Unit(benchmark::kMillisecond);

// The walk of 500 items with one scripted Change All on row 1: the change-all step over the
// 499 rows after it, written into the grid.
void BM_SpellCheckWithChangeAllOnRowOne(benchmark::State& state) {
  FullList f;
  ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  for (int r = 0; r < 500; ++r) f.rows[r].items[0] = QStringLiteral("Follow up apointmnet %1 with teh supplier").arg(r);
  ToDoListFile::write(f.dir.path(), f.rows);
  for (auto _ : state) {
    state.PauseTiming();
    f.host.checker = std::make_unique<SpellChecker>();
    buildAutoReplaceList(*f.host.checker);
    f.panel->OpenToDoSection();
    dialogs.clear();
    dialogs.choose(QStringLiteral("Change All"), QStringLiteral("appointment"));
    state.ResumeTiming();
    f.panel->SpellCheckToDoList();
  }
  Dialogs::install(nullptr);
  state.counters["row_500"] = f.panel->VSGd2()->cellText(500, 1) == "Follow up appointment 499 with the supplier";
}
BENCHMARK(BM_SpellCheckWithChangeAllOnRowOne)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
