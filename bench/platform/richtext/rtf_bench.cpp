// Reading and writing a 1 MB RTF document, against the plain cost of putting the same text
// into a document. The first document changes its formatting every few words (some 44,000
// runs), which is the most a document costs: QTextDocument's own cost is per run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/win1252.h"
#include "support/widgetsmain.h"

namespace {

// A document as word processors write it: a font and colour table, and paragraphs of
// about 200 bytes with bold, italic, coloured and re-fonted words, code-page and Unicode
// escapes, tabs, and a centred heading every 40 paragraphs.
QByteArray document(qsizetype bytes) {
  QByteArray rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
      "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fmodern\\fcharset0 Courier New;}}\r\n"
      "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
      "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\r\n";
  const char* words[] = {"policy",    "employee", "the",    "shall", "review",  "caf\\'e9", "annual", "of",
                         "procedure", "\\u8364?", "safety", "and",   "records", "manager",  "each"};
  int n = 0;
  for (int para = 0; rtf.size() < bytes; ++para) {
    if (para % 40 == 0) {
      rtf += "\\pard\\qc\\f1\\fs32\\b Section heading \\b0\\f0\\fs24\\par\r\n";
      continue;
    }
    rtf += "\\pard ";
    for (int w = 0; w < 28; ++w, ++n) {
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
        case 19:
          rtf += "\\f2 ";
          rtf += word;
          rtf += "\\f0 ";
          break;
        case 21:
          rtf += "\\tab ";
          rtf += word;
          rtf += ' ';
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

// The same kind of text as Word writes it: every run in a group of its own with the
// character properties repeated, long paragraph properties, revision marks.
QByteArray wordDocument(qsizetype bytes) {
  QByteArray rtf =
      "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff0\\deff0\\deflang1033{\\fonttbl"
      "{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
      "{\\f1\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}}\r\n"
      "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
      "{\\stylesheet{\\ql \\li0\\ri0\\widctlpar\\fs24 \\snext0 Normal;}}{\\*\\generator Microsoft Word 11.0;}\r\n";
  const char* words[] = {"policy",    "employee",     "the",    "shall", "review",  "caf\\'e9", "annual", "of",
                         "procedure", "\\u8364\\'80", "safety", "and",   "records", "manager",  "each"};
  int n = 0;
  for (int para = 0; rtf.size() < bytes; ++para) {
    rtf +=
        "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\widctlpar\\wrapdefault\\aspalpha\\aspnum\\faauto"
        "\\adjustright\\rin0\\lin0\\itap0 \\rtlch\\fcs1 \\af0\\afs24\\alang1025 \\ltrch\\fcs0 "
        "\\fs24\\lang1033\\langfe1033\\cgrid\\langnp1033\\langfenp1033 ";
    for (int run = 0; run < 6; ++run, ++n) {
      rtf += n % 3 == 1 ? "{\\rtlch\\fcs1 \\ab\\af0 \\ltrch\\fcs0 \\b\\insrsid1 "
                        : "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1 ";
      for (int w = 0; w < 5; ++w) {
        rtf += words[(n * 5 + w) % 15];
        rtf += ' ';
      }
      rtf += '}';
    }
    rtf += "{\\rtlch\\fcs1 \\af0 \\ltrch\\fcs0 \\insrsid1 \\par }\r\n";
  }
  rtf += "}\r\n";
  return rtf;
}

const QByteArray& megabyte() {
  static const QByteArray rtf = document(1 << 20);
  return rtf;
}

void BM_ReadRtf(benchmark::State& state) {
  QTextDocument doc;
  for (auto _ : state) {
    qm::RtfReader::read(megabyte(), doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  state.SetBytesProcessed(state.iterations() * megabyte().size());
  state.counters["paragraphs"] = doc.blockCount();
  int runs = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) ++runs;
  state.counters["runs"] = runs;
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

void BM_ReadRtfAsWordWritesIt(benchmark::State& state) {
  static const QByteArray rtf = wordDocument(1 << 20);
  QTextDocument doc;
  for (auto _ : state) {
    qm::RtfReader::read(rtf, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  state.SetBytesProcessed(state.iterations() * rtf.size());
  state.counters["paragraphs"] = doc.blockCount();
}
BENCHMARK(BM_ReadRtfAsWordWritesIt)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& state) {
  QTextDocument doc;
  qm::RtfReader::read(megabyte(), doc);
  qsizetype written = 0;
  for (auto _ : state) {
    const QByteArray rtf = qm::RtfWriter::write(doc);
    written = rtf.size();
    benchmark::DoNotOptimize(rtf.data());
  }
  state.SetBytesProcessed(state.iterations() * written);
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

// The floor: the same document's text, decoded and put into a document as plain text.
void BM_PlainTextOfTheSameDocument(benchmark::State& state) {
  QTextDocument source;
  qm::RtfReader::read(megabyte(), source);
  const QByteArray bytes = qm::encode1252(source.toPlainText());
  QTextDocument doc;
  for (auto _ : state) {
    doc.setPlainText(qm::decode1252(bytes));
    benchmark::DoNotOptimize(doc.characterCount());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_PlainTextOfTheSameDocument)->Unit(benchmark::kMillisecond);

// What the user waits for: the document shown in the editor, laid out.
void BM_LoadIntoEditor(benchmark::State& state) {
  qm::RichTextBox box;
  box.resize(1000, 700);
  for (auto _ : state) {
    box.setRtf(megabyte());
    benchmark::DoNotOptimize(box.document()->size());
  }
}
BENCHMARK(BM_LoadIntoEditor)->Unit(benchmark::kMillisecond);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
