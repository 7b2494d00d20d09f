// Reading and showing the largest structures other word processors write: a two-column
// table of many rows, a table whose every row merges cells, a long list, one paragraph of many megabytes and as many
// bytes of short paragraphs. Each runs at two sizes: the time must grow with the size, not with its square (the "per
// item" counter stays the same from one size to the next). The main is rtf_bench.cpp's.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfreader.h"

namespace {

const char kHead[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
    "{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n";

// A table of two columns as word processors write it, one row definition a row.
QByteArray table(int rows) {
  QByteArray rtf = kHead;
  for (int r = 0; r < rows; ++r) {
    rtf +=
        "\\trowd\\trgaph108\\trleft0\\clbrdrb\\brdrs\\brdrw10\\cellx4680\\clbrdrb\\brdrs\\brdrw10\\cellx9360\r\n"
        "\\pard\\intbl Employee ";
    rtf += QByteArray::number(r);
    rtf += "\\cell Department of records and safety\\cell\\row\r\n";
  }
  rtf += "\\pard\\par}\r\n";
  return rtf;
}

// A table of three columns whose every row merges: a wide cell over two columns as word
// processors write it (one \\cellx where the rows around have two), and a first cell merged
// with the one above every other row.
QByteArray mergedTable(int rows) {
  QByteArray rtf = kHead;
  for (int r = 0; r < rows; ++r) {
    rtf += r % 2 ? "\\trowd\\trgaph108\\clvmrg\\cellx3000\\cellx9360\r\n\\pard\\intbl\\cell "
                 : "\\trowd\\trgaph108\\clvmgf\\cellx3000\\cellx6000\\cellx9360\r\n\\pard\\intbl Employee\\cell "
                   "Department\\cell ";
    rtf += QByteArray::number(r);
    rtf += "\\cell\\row\r\n";
  }
  rtf += "\\pard\\par}\r\n";
  return rtf;
}

// A bulleted or numbered list in the list-table form, with the number text for older readers.
QByteArray list(int items, bool numbered = false) {
  QByteArray rtf = kHead;
  rtf += numbered
             ? "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\leveljc0\\levelfollow0\\levelstartat1"
               "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid1}}\r\n"
             : "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc23\\leveljc0\\levelfollow0\\levelstartat1"
               "{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f1\\fi-360\\li720}\\listid1}}\r\n";
  rtf += "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\r\n";
  for (int i = 0; i < items; ++i) {
    rtf +=
        numbered ? "{\\listtext " + QByteArray::number(i + 1) + ".\\tab}" : QByteArray("{\\listtext\\f1 \\'b7\\tab}");
    rtf += "\\pard\\ls1\\ilvl0\\fi-360\\li720 Item number ";
    rtf += QByteArray::number(i);
    rtf += " of the list\\par\r\n";
  }
  rtf += "}\r\n";
  return rtf;
}

// Text of about the given size: one paragraph, or paragraphs of some 60 bytes.
QByteArray text(qsizetype bytes, bool paragraphs) {
  QByteArray rtf = kHead;
  rtf.reserve(bytes + 256);
  rtf += "\\pard ";
  const QByteArray line = "the employee shall \\b review\\b0  the \\i annual\\i0  safety procedure ";
  for (int n = 0; rtf.size() < bytes; ++n) {
    rtf += line;
    if (paragraphs) rtf += "\\par\r\n";
    else if (n % 4 == 3) rtf += "\r\n";
  }
  rtf += "}\r\n";
  return rtf;
}

void read(benchmark::State& state, const QByteArray& rtf, qint64 items) {
  QTextDocument doc;
  for (auto _ : state) {
    qm::RtfReader::read(rtf, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  state.SetBytesProcessed(state.iterations() * rtf.size());
  state.counters["per item"] =
      benchmark::Counter(double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What the user waits for: read into the editor and laid out to its last line.
void show(benchmark::State& state, const QByteArray& rtf, qint64 items) {
  qm::RichTextBox box;
  box.resize(1000, 700);
  box.show();
  QApplication::processEvents();
  for (auto _ : state) {
    box.setRtf(rtf);
    QTextDocument* doc = box.document();
    benchmark::DoNotOptimize(doc->documentLayout()->blockBoundingRect(doc->lastBlock()));
  }
  state.counters["text width"] = box.document()->textWidth();
  state.SetBytesProcessed(state.iterations() * rtf.size());
  state.counters["per item"] =
      benchmark::Counter(double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadTableRows(benchmark::State& state) { read(state, table(int(state.range(0))), state.range(0)); }
BENCHMARK(BM_ReadTableRows)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ShowTableRows(benchmark::State& state) { show(state, table(int(state.range(0))), state.range(0)); }
BENCHMARK(BM_ShowTableRows)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadMergedTableRows(benchmark::State& state) { read(state, mergedTable(int(state.range(0))), state.range(0)); }
BENCHMARK(BM_ReadMergedTableRows)->Arg(8000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ReadListItems(benchmark::State& state) { read(state, list(int(state.range(0))), state.range(0)); }
BENCHMARK(BM_ReadListItems)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond);

void BM_ShowListItems(benchmark::State& state) { show(state, list(int(state.range(0))), state.range(0)); }
BENCHMARK(BM_ShowListItems)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A numbered list is read in parts as a bulleted one is, its numbers run on over the parts, so
// it grows with its items too. "seconds" is the time of one read, which must stay within 2 s at
// 32,000 items, shown in the editor as well.
void seconds(benchmark::State& state) {
  state.counters["seconds"] =
      benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadNumberedListItems(benchmark::State& state) {
  read(state, list(int(state.range(0)), true), state.range(0));
  seconds(state);
}
BENCHMARK(BM_ReadNumberedListItems)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ShowNumberedListItems(benchmark::State& state) {
  show(state, list(int(state.range(0)), true), state.range(0));
  seconds(state);
}
BENCHMARK(BM_ShowNumberedListItems)->Arg(16000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The size in MiB; "per item" is per MiB.
void BM_ReadOneParagraphMiB(benchmark::State& state) { read(state, text(state.range(0) << 20, false), state.range(0)); }
BENCHMARK(BM_ReadOneParagraphMiB)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ShowOneParagraphMiB(benchmark::State& state) { show(state, text(state.range(0) << 20, false), state.range(0)); }
BENCHMARK(BM_ShowOneParagraphMiB)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReadShortParagraphsMiB(benchmark::State& state) {
  read(state, text(state.range(0) << 20, true), state.range(0));
}
BENCHMARK(BM_ReadShortParagraphsMiB)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_ShowShortParagraphsMiB(benchmark::State& state) {
  show(state, text(state.range(0) << 20, true), state.range(0));
}
BENCHMARK(BM_ShowShortParagraphsMiB)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
