// The document panel's hot paths, each against the plain cost of reading the same bytes:
// a 1 MB document shown from its button, section 7 deciding 21 underlines over 200 KB
// documents, and the spell check of the 1 MB document with 50 misspellings answered
// "Change" by script.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWidget>

#include "documents/documentpanel.h"
#include "frame/sharedprocedures.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/programfolder.h"
#include "platform/richtext/richtextbox.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/spellchecker.h"
#include "support/widgetsmain.h"

namespace qm {
namespace {

// A document as word processors write it: font and colour tables, a heading every 40
// paragraphs, and bold, italic, coloured and re-fonted words every few words. misspelled
// words are spread evenly through it.
QByteArray document(qsizetype bytes, int misspelled) {
  // The header defines what the body refers to: fonts 0 and 1, and a colour table whose empty
  // first entry is the default colour and whose entry 1 is red. A new \f or \cf number in the body
  // needs an entry here too.
  QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
      "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n";
  const char* words[] = {"policy", "employee", "the",     "shall",   "review", "annual",  "of",     "procedure",
                         "safety", "and",      "records", "manager", "each",   "company", "written"};
  // Paragraphs are taken as about 200 bytes each, only to space the misspellings: 1,048,576 bytes
  // give 5,242, and 50 misspellings an interval of 104. The lower bound of 1 matters when there
  // are more misspellings than paragraphs, as an interval of 0 means none are wanted.
  const qsizetype paragraphs = bytes / 200;
  const qsizetype every = misspelled > 0 ? std::max<qsizetype>(1, paragraphs / misspelled) : 0;
  int n = 0, placed = 0;
  // The size reached ends the loop, not the paragraph estimate, so the result runs past the
  // requested bytes by at most the last paragraph and the closing brace.
  for (qsizetype para = 0; rtf.size() < bytes; ++para) {
    if (para % 40 == 0) {
      // The heading switches back to font 0 at its normal size before it ends, and the \pard of
      // the next paragraph drops the centring; without both, the body would take on the heading's
      // look.
      rtf += "\\pard\\qc\\f1\\fs32\\b Section heading\\b0\\f0\\fs24\\par\r\n";
      continue;
    }
    rtf += "\\pard ";
    // Testing the interval first avoids a division by zero when no misspellings are asked for.
    if (every && para % every == 0 && placed < misspelled) {
      rtf += "documnet ";
      ++placed;
    }
    // The word counter runs on across paragraphs. As 15 and 23 share no factor, a word and style
    // pairing repeats only after 345 words. In the first paragraph of text, word 3 ("shall") is
    // bold, word 9 ("and") italic and word 14 ("written") red. The 15 must match the length of the
    // word list.
    for (int w = 0; w < 26; ++w, ++n) {
      const char* word = words[n % 15];
      switch (n % 23) {
        case 3:
          rtf += "\\b ";
          rtf += word;
          rtf += "\\b0 ";
          break;
        case 9:
          rtf += "\\i ";
          rtf += word;
          rtf += "\\i0 ";
          break;
        case 14:
          rtf += "\\cf1 ";
          rtf += word;
          rtf += "\\cf0 ";
          break;
        default:
          rtf += word;
          rtf += ' ';
          break;
      }
    }
    rtf += "\\par\r\n";
  }
  rtf += "}\r\n";
  return rtf;
}

// A host with no main window behind it. Only the unsaved-changes flag and the section number carry
// state; the other answers are fixed and most requests do nothing, so the measured time is the
// panel's own and not a frame's.
class BenchHost : public DocumentPanelHost {
 public:
  // The strip must exist before the panel, which receives it. Passing *this from here works
  // because the members, the window and spell checker among them, are already constructed when the
  // body starts.
  BenchHost() {
    strip_ = new QWidget(&window_);
    panel = new DocumentPanel(*this, &window_, strip_);
    buildAutoReplaceList(checker_);
  }
  int unsavedChangesFlag() const override { return flag; }
  void setUnsavedChangesFlag(int v) override { flag = v; }
  int sectionNumber() const override { return section; }
  void setPressedSectionIndex(int) override {}
  QString sectionCaption() const override { return QStringLiteral("Company Data - Company Policies"); }
  QString sectionButtonCaption() const override { return QStringLiteral("Company Policies"); }
  QString mainTabHoverText() const override { return QStringLiteral("  Company Data  "); }
  QString windowCaption() const override { return {}; }
  void setWindowCaption(const QString&) override {}
  void switchSection(int) override {}
  void restSectionButtons(int) override {}
  void showCoverPanel() override {}
  void setStripCaption(const QString&) override {}
  void setMenuItemEnabled(DocumentMenuItem, bool) override {}
  bool menuItemEnabled(DocumentMenuItem) const override { return true; }
  bool printOptionsShown() const override { return false; }
  void popUpOptionsMenu(QPoint) override {}
  void beep() override {}
  SpellChecker& spellChecker() override { return checker_; }
  QWidget* window() override { return &window_; }
  void saveToDoList() override {}

  int flag = 0;
  // Benchmarks of another section set this before calling the panel, which learns the section
  // through sectionNumber().
  int section = 4;
  DocumentPanel* panel = nullptr;

 private:
  QWidget window_;
  QWidget* strip_ = nullptr;
  SpellChecker checker_;
};

struct Folder {
  // The temporary folder is declared below but is already created when this body runs. It becomes
  // the program folder, then receives the 1 MB document and 21 documents of about 204,800 bytes,
  // which contain no planted misspellings.
  Folder() {
    ProgramFolder::setPath(dir.path());
    saveWholeFile(QDir(dir.path()).filePath("EmployPolicy35.Fl2"), document(1 << 20, 50));
    for (int k = 0; k < 21; ++k)
      saveWholeFile(QDir(dir.path()).filePath(additionalDocumentFile(k)), document(200 << 10, 0));
  }
  QTemporaryDir dir;
};

// Every benchmark calls this first, if only for its effect: the first call writes the files and
// sets the program folder.
Folder& folder() {
  static Folder f;
  return f;
}

void BM_ShowDocumentFromItsButton(benchmark::State& state) {
  folder();
  BenchHost host;
  host.panel->EnterSection(4);
  host.panel->SSOption5()->setChecked(true);
  for (auto _ : state) {
    // One pass includes both presses, so the figure covers showing the other policy as well as the
    // large document.
    host.panel->SSCommand16(1)->click();  // another policy first, so the next press acts
    host.panel->SSCommand16(2)->click();
    benchmark::DoNotOptimize(host.panel->Rtext3()->document()->characterCount());
  }
  // Reported so that a run in which the document did not load shows up as a tiny count rather than
  // as a fast time.
  state.counters["characters"] = host.panel->Rtext3()->document()->characterCount();
}
BENCHMARK(BM_ShowDocumentFromItsButton)->Unit(benchmark::kMillisecond);

void BM_ReadTheSameBytes(benchmark::State& state) {
  const QString path = QDir(folder().dir.path()).filePath("EmployPolicy35.Fl2");
  // The result is dereferenced unchecked, so the file must exist; folder() on the line above has
  // written it.
  for (auto _ : state) benchmark::DoNotOptimize(readWholeFile(path)->size());
}
BENCHMARK(BM_ReadTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_UnderlinesOfTwentyOneDocuments(benchmark::State& state) {
  folder();
  BenchHost host;
  host.section = 7;
  for (auto _ : state) host.panel->MarkFilledAdditionalDocuments();
  // Counted once, after the timing. Each underlined button adds 1, and with all 21 files holding
  // text the counter shows how many the panel took as filled.
  state.counters["underlined"] = [&] {
    int n = 0;
    for (int k = 0; k < 21; ++k) n += host.panel->SSCommand12(k)->font().underline();
    return n;
  }();
}
BENCHMARK(BM_UnderlinesOfTwentyOneDocuments)->Unit(benchmark::kMillisecond);

// Reads all of the roughly 4.3 MB, giving the cost of deciding the underlines by reading every
// file to its end.
void BM_ReadTwentyOneDocuments(benchmark::State& state) {
  folder();
  for (auto _ : state)
    for (int k = 0; k < 21; ++k)
      benchmark::DoNotOptimize(readWholeFile(ProgramFolder::filePath(additionalDocumentFile(k)))->size());
}
BENCHMARK(BM_ReadTwentyOneDocuments)->Unit(benchmark::kMillisecond);

void BM_SpellCheckWithFiftyCorrections(benchmark::State& state) {
  folder();
  BenchHost host;
  host.panel->DocumentViewCode = 5;
  const QString path = QDir(folder().dir.path()).filePath("EmployPolicy35.Fl2");
  ScriptedDialogs dialogs;
  Dialogs::install(&dialogs);
  for (auto _ : state) {
    // The previous pass corrected the text, so the document is loaded afresh, with the clock
    // stopped. Clearing the script drops answers left unused, which would otherwise be given in
    // the next pass. "Change" settles a single occurrence, hence one queued choice for each,
    // followed by an OK for a message box.
    state.PauseTiming();
    host.panel->Rtext3()->loadFile(path);
    dialogs.clear();
    for (int i = 0; i < 50; ++i) dialogs.choose(QStringLiteral("Change"), QStringLiteral("document"));
    dialogs.answer(AnswerOk);
    state.ResumeTiming();
    host.panel->SpellCheckDocument();
  }
  state.counters["corrections"] = host.spellChecker().changeCount();
  // The scripted dialogs are local to this function and must be uninstalled before they go out of
  // scope.
  Dialogs::install(nullptr);
}
// The fixed count keeps the library from repeating this long check until its usual minimum time is
// reached.
BENCHMARK(BM_SpellCheckWithFiftyCorrections)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qm

QM_WIDGET_BENCHMARK_MAIN()
