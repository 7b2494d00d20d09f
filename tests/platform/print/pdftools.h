#pragma once
// Reading a written PDF back with poppler's tools: word boxes from pdftotext -bbox and a
// page picture from pdftoppm.
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

namespace qm::test {

struct PdfWord {
  QString text;
  QRectF box;  // points from the top left corner of the page
  int page = 0;
};

inline bool havePoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

inline QList<PdfWord> pdfWords(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  QList<PdfWord> words;
  int page = 0;
  static const QRegularExpression re(QStringLiteral(
      "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  for (auto it = re.globalMatch(out); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(0).startsWith(QStringLiteral("<page"))) {
      ++page;
      continue;
    }
    const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
    const double x2 = m.captured(3).toDouble(), y2 = m.captured(4).toDouble();
    words.append({m.captured(5), QRectF(QPointF(x1, y1), QPointF(x2, y2)), page});
  }
  return words;
}

inline const PdfWord* findWord(const QList<PdfWord>& words, const QString& text) {
  for (const PdfWord& w : words)
    if (w.text == text) return &w;
  return nullptr;
}

// Page 1 of the PDF as a picture at dpi.
inline QImage pdfPageImage(const QString& pdf, int dpi) {
  QTemporaryDir dir;
  QProcess p;
  const QString base = dir.filePath(QStringLiteral("page"));
  p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                       QStringLiteral("-singlefile"), pdf, base});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QImage(base + QStringLiteral(".png"));
}

}  // namespace qm::test
