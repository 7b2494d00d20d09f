#pragma once
// A document as its paragraphs and formatting runs, for comparing what was read.
#include <QFile>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <ostream>

#include "platform/richtext/charvalues.h"

namespace qm::test {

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
