// A long printout shows its first page at once: 300 pages laid out into the preview and
// the first page drawn, as text lines with rules (the list reports) and as one rich-text
// block (all company documents in one printout). Besides time, the peak memory the layout
// added is reported (peak_MB); both must stay under 0.3 s and 100 MB. A long last
// rich-text block shows its first page before the rest is placed in idle time; the time to
// place all of it is reported apart (all_pages_ms). A 5,000-page rich-text printout is
// placed in full in under 10 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/print/printpreview.h"
#include "support/widgetsmain.h"

namespace {

constexpr int Pages = 300;

// Peak resident memory of the process in kB since the last reset.
long peakKb() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}
void resetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

qm::PrintPreview& preview() {
  static qm::PrintPreview* p = [] {
    auto* w = new qm::PrintPreview;
    w->resize(749, 683);  // a print options panel's preview at 96 dots an inch
    return w;
  }();
  return *p;
}

void drawFirstPage() {
  const QImage shot = preview().pageView()->grab().toImage();
  benchmark::DoNotOptimize(shot.constBits());
}

void BM_LinesAndRules300PagesFirstPageShown(benchmark::State& state) {
  long added = 0;
  for (auto _ : state) {
    resetPeak();
    const long before = peakKb();
    qm::PrintLayout& l = preview().layout();
    l.clear();
    l.startDoc();
    l.setFontSize(10);
    const double limit = l.pageHeight() - 1000;
    for (int row = 1;; ++row) {
      if (!l.admitRow(limit)) {
        if (l.pageCount() == Pages) break;
        l.newPage();
      }
      const double y = l.currentY();
      l.setCurrentX(200);
      l.printLine(QStringLiteral("Entry %1 of the report").arg(row));
      l.setCurrentY(y);
      l.setCurrentX(6000 - l.textWidth(QStringLiteral("May 14, 2014")) / 2);
      l.printLine(QStringLiteral("May 14, 2014"));
      l.setCurrentY(y);
      l.setCurrentX(9000);
      l.printLine(QStringLiteral("$1,234.56"));
      l.drawLine(100, l.currentY(), l.pageWidth() - 100, l.currentY());
    }
    l.endDoc();
    drawFirstPage();
    added = std::max(added, peakKb() - before);
  }
  if (preview().pageCount() != Pages) state.SkipWithError("not 300 pages");
  state.counters["pages"] = preview().pageCount();
  state.counters["peak_MB"] = double(added) / 1024;
}
BENCHMARK(BM_LinesAndRules300PagesFirstPageShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RichText300PagesFirstPageShown(benchmark::State& state) {
  // Paragraphs of three to four lines in mixed formatting, enough for 300 pages.
  QTextDocument source;
  QTextCursor c(&source);
  QTextCharFormat body, bold;
  body.setFontFamilies({QStringLiteral("Times New Roman")});
  body.setFontPointSize(12);
  bold = body;
  bold.setFontWeight(QFont::Bold);
  for (int i = 0; i < 5400; ++i) {
    if (i > 0) c.insertBlock();
    c.insertText(QStringLiteral("Section %1. ").arg(i + 1), bold);
    c.insertText(QStringLiteral("The employee agrees to keep every record of the company in confidence, during "
                                "employment and after it, and to return all papers, keys and equipment when the "
                                "employment ends, whatever the reason for its end may be."),
                 body);
  }
  long added = 0;
  double allPages = 0;
  for (auto _ : state) {
    resetPeak();
    const long before = peakKb();
    qm::PrintLayout& l = preview().layout();
    l.clear();
    l.setMargins(750, 600, 650, 600);
    l.startDoc();
    l.addRichText(source);
    l.endDoc();
    drawFirstPage();
    state.PauseTiming();
    QElapsedTimer rest;
    rest.start();
    if (preview().pageCount() < Pages) state.SkipWithError("too few pages");
    allPages = std::max(allPages, double(rest.elapsed()));
    added = std::max(added, peakKb() - before);
    state.ResumeTiming();
  }
  state.counters["pages"] = preview().pageCount();
  state.counters["peak_MB"] = double(added) / 1024;
  state.counters["all_pages_ms"] = allPages;
}
BENCHMARK(BM_RichText300PagesFirstPageShown)->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole of a 5,000-page rich-text printout placed: the block runs past the height
// where Qt's text coordinates end (2^25 twips, some 2,240 pages), and the time must grow
// with the pages alone: under 10 s.
void BM_RichText5000PagesAllPlaced(benchmark::State& state) {
  constexpr int Wanted = 5000;
  QTextDocument source;
  QTextCursor c(&source);
  QTextCharFormat body, bold;
  body.setFontFamilies({QStringLiteral("Times New Roman")});
  body.setFontPointSize(12);
  bold = body;
  bold.setFontWeight(QFont::Bold);
  for (int i = 0; i < 5400 * Wanted / 300; ++i) {
    if (i > 0) c.insertBlock();
    c.insertText(QStringLiteral("Section %1. ").arg(i + 1), bold);
    c.insertText(QStringLiteral("The employee agrees to keep every record of the company in confidence, during "
                                "employment and after it, and to return all papers, keys and equipment when the "
                                "employment ends, whatever the reason for its end may be."),
                 body);
  }
  int pages = 0;
  for (auto _ : state) {
    qm::PrintLayout l;
    l.setMargins(750, 600, 650, 600);
    l.startDoc();
    l.addRichText(source);
    l.endDoc();
    pages = l.document()->pageCount();
  }
  if (pages < Wanted) state.SkipWithError("too few pages");
  state.counters["pages"] = pages;
}
BENCHMARK(BM_RichText5000PagesAllPlaced)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

QM_WIDGET_BENCHMARK_MAIN()
