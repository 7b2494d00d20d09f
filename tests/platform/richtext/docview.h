#pragma once
// A document as its paragraphs and formatting runs, for comparing what was read.
#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QTextTable>
#include <ostream>

#include "platform/richtext/charvalues.h"

namespace qm::test {

// The plain-text list markers a written document gives readers without lists, item by item.
inline QStringList listTexts(const QByteArray& rtf) {
  QStringList out;
  static const QRegularExpression re(QStringLiteral(R"(\{\\listtext\{\\pntext (.*?)\\tab\}\})"));
  for (auto it = re.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) out << it.next().captured(1);
  return out;
}

struct Run {
  QString text;
  CharValues values;
};

struct Paragraph {
  int align = 0;  // 0 left, 1 right, 2 centre, 3 justified
  QList<Run> runs;
  QString text() const {
    QString t;
    for (const Run& r : runs) t += r.text;
    return t;
  }
};

inline int alignOf(Qt::Alignment a) {
  if (a & Qt::AlignRight) return 1;
  if (a & Qt::AlignHCenter) return 2;
  if (a & Qt::AlignJustify) return 3;
  return 0;
}

// Neighbouring runs of equal formatting are joined: how a document is cut into runs is
// not what the reader or the writer promises.
inline QList<Paragraph> paragraphs(const QTextDocument& doc) {
  QList<Paragraph> out;
  const QFont base = doc.defaultFont();
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    Paragraph p;
    p.align = alignOf(b.blockFormat().alignment());
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const CharValues v = charValues(f.charFormat(), base);
      if (!p.runs.isEmpty() && p.runs.last().values == v) p.runs.last().text += f.text();
      else p.runs.append({f.text(), v});
    }
    out.append(p);
  }
  return out;
}

inline QStringList paragraphTexts(const QTextDocument& doc) {
  QStringList out;
  for (const Paragraph& p : paragraphs(doc)) out.append(p.text());
  return out;
}

// The structure of a frame's content as text: a paragraph as its text in brackets, with
// its list style and level ("disc1", "decimal2") before it; a table as "table RxC" with its
// column widths, then each cell that starts at a position as "rR cC" with its spans when
// merged and its content indented under it.
inline void describeFrame(QTextFrame::iterator it, int depth, QStringList& out);

inline QString listStyleName(QTextListFormat::Style s) {
  switch (s) {
    case QTextListFormat::ListDisc: return QStringLiteral("disc");
    case QTextListFormat::ListCircle: return QStringLiteral("circle");
    case QTextListFormat::ListSquare: return QStringLiteral("square");
    case QTextListFormat::ListDecimal: return QStringLiteral("decimal");
    case QTextListFormat::ListLowerAlpha: return QStringLiteral("alpha");
    case QTextListFormat::ListUpperAlpha: return QStringLiteral("ALPHA");
    case QTextListFormat::ListLowerRoman: return QStringLiteral("roman");
    case QTextListFormat::ListUpperRoman: return QStringLiteral("ROMAN");
    default: return QStringLiteral("list");
  }
}

inline void describeTable(QTextTable* t, int depth, QStringList& out) {
  const QString pad(depth * 2, u' ');
  QStringList widths;
  for (const QTextLength& l : t->format().columnWidthConstraints())
    widths << (l.type() == QTextLength::FixedLength ? QString::number(qRound(l.rawValue())) : QStringLiteral("*"));
  out << pad + QStringLiteral("table %1x%2 [%3]").arg(t->rows()).arg(t->columns()).arg(widths.join(u' '));
  for (int r = 0; r < t->rows(); ++r)
    for (int c = 0; c < t->columns(); ++c) {
      const QTextTableCell cell = t->cellAt(r, c);
      if (cell.row() != r || cell.column() != c) continue;
      QString head = pad + QStringLiteral(" r%1 c%2").arg(r).arg(c);
      if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
        head += QStringLiteral(" span %1x%2").arg(cell.rowSpan()).arg(cell.columnSpan());
      out << head;
      describeFrame(cell.begin(), depth + 2, out);
    }
}

inline void describeFrame(QTextFrame::iterator it, int depth, QStringList& out) {
  const QString pad(depth * 2, u' ');
  for (; !it.atEnd(); ++it) {
    if (QTextFrame* f = it.currentFrame()) {
      if (auto* t = qobject_cast<QTextTable*>(f)) describeTable(t, depth, out);
      else describeFrame(f->begin(), depth, out);
      continue;
    }
    const QTextBlock b = it.currentBlock();
    QString line = pad;
    static const char* const aligns[] = {"", "right ", "centre ", "justify "};
    line += QLatin1String(aligns[alignOf(b.blockFormat().alignment())]);
    if (QTextList* l = b.textList())
      line += listStyleName(l->format().style()) + QString::number(l->format().indent()) + u' ';
    out << line + u'[' + b.text() + u']';
  }
}

inline QString structure(const QTextDocument& doc) {
  QStringList out;
  describeFrame(doc.rootFrame()->begin(), 0, out);
  return out.join(u'\n');
}

inline QByteArray fixture(const char* name) {
  QFile f(QStringLiteral(QM_TEST_DATA_DIR "/") + QLatin1String(name));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline std::ostream& operator<<(std::ostream& os, const CharValues& v) {
  return os << v.family.toStdString() << ' ' << v.points << (v.bold ? " b" : "") << (v.italic ? " i" : "")
            << (v.underline ? " ul" : "") << (v.strike ? " strike" : "")
            << (v.colour ? " #" + v.colour->name().toStdString() : std::string());
}

}  // namespace qm::test
