// A to-do list of 500 short items checked row by row, as the to-do screen checks it, with one
// Change All answered on the first row; and the change-all step alone over the later rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/changeall.h"
#include "platform/spell/spellchecker.h"

namespace {

constexpr int kRows = 500;
constexpr int kItemLength = 45;

// Short items as a to-do list holds them; some carry a listed misspelling, every tenth the
// word the user changes all of.
QStringList todoRows() {
  const QStringList verbs = {"Call", "Order", "Send", "Review", "Confirm", "Update", "Print", "Check"};
  const QStringList things = {"the bank", "paper for the printer", "invoices",   "the budget",
                              "payroll",  "the insurance",         "new chairs", "the contract"};
  const QStringList tails = {"today",       "before Friday",  "with Anna", "for the office",
                             "adn file it", "and teh copies", "next week", ""};
  QStringList rows;
  rows << "Confirm apointment with the dentist";
  for (int i = 1; i < kRows; ++i) {
    QString row = verbs[i % verbs.size()] + ' ' + things[(i / 3) % things.size()];
    if (i % 10 == 0) row += " apointment";
    const QString& tail = tails[(i / 7) % tails.size()];
    if (!tail.isEmpty() && row.size() + 1 + tail.size() <= kItemLength) row += ' ' + tail;
    rows << row;
  }
  return rows;
}

// The walk of the to-do check: every row handed over and checked, corrected texts written
// back, the change-all step run when the user chose Change All.
int checkList(qm::SpellChecker& checker, QStringList& rows) {
  int row = 0;
  int count = 0;
  bool changeAllPending = false;
  QObject context;
  QObject::connect(&checker, &qm::SpellChecker::wordFound, &context, [&] { ++count; });
  QObject::connect(&checker, &qm::SpellChecker::textFinished, &context, [&] {
    if (checker.changeCount() < 1) return;
    rows[row] = checker.text();
    ++count;
  });
  QObject::connect(&checker, &qm::SpellChecker::userAction, &context, [&](int code) {
    if (code == 1) changeAllPending = true;
  });
  QObject::connect(&checker, &qm::SpellChecker::checkEnded, &context, [&](bool) {
    if (!changeAllPending) return;
    qm::applyChangeAll(checker, rows, row + 1, kItemLength);
    changeAllPending = false;
  });
  for (row = 0; row < rows.size(); ++row) {
    checker.setPreCheck(1);
    checker.setText(QString());
    checker.setText(rows[row]);
    checker.check();
    if (rows[row].size() > kItemLength) rows[row].truncate(kItemLength);
  }
  return count;
}

void BM_CheckToDoListWithOneChangeAll(benchmark::State& state) {
  qm::ScriptedDialogs dialogs;
  qm::Dialogs::install(&dialogs);
  qm::SpellChecker keeper;  // keeps the dictionary loaded, as the open screen does
  const QStringList original = todoRows();
  for (auto _ : state) {
    state.PauseTiming();
    qm::SpellChecker checker;
    qm::buildAutoReplaceList(checker);
    dialogs.clear();
    dialogs.choose("Change All", "appointment");
    QStringList rows = original;
    state.ResumeTiming();

    benchmark::DoNotOptimize(checkList(checker, rows));

    state.PauseTiming();
    if (dialogs.asked().size() != 1 || dialogs.unanswered() != 0 || rows[10].contains("apointment")) {
      state.SkipWithError(
          ("the list was not checked as scripted: asked " + dialogs.askedTexts().join(", ")).toStdString().c_str());
      break;
    }
    state.ResumeTiming();
  }
  qm::Dialogs::install(nullptr);
}
BENCHMARK(BM_CheckToDoListWithOneChangeAll)->Unit(benchmark::kMillisecond);

void BM_ChangeAllOverLaterRows(benchmark::State& state) {
  qm::SpellChecker checker;
  qm::buildAutoReplaceList(checker);
  checker.addPair("apointment", "appointment");
  const QStringList original = todoRows();
  for (auto _ : state) {
    QStringList rows = original;
    qm::applyChangeAll(checker, rows, 1, kItemLength);
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_ChangeAllOverLaterRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir folder;
  qm::ProgramFolder::setPath(folder.path());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
