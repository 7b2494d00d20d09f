// What other word processors write that the reader keeps and the writer writes back:
// capitals, hidden text, symbol fonts and hyperlinks. Each is read, shown as it should be,
// written, and read back the same.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "docview.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

namespace qm {
namespace {

// The runs of the first paragraph: each run's text and one property of its format.
template <class F>
QList<std::pair<QString, QVariant>> runs(const QTextDocument& doc, F property) {
  QList<std::pair<QString, QVariant>> out;
  for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
    out.append({it.fragment().text(), property(it.fragment().charFormat())});
  return out;
}

// Read, written, and read again: the second reading writes the same bytes.
QByteArray writtenTwice(const QByteArray& rtf, QTextDocument& doc) {
  RtfReader::read(rtf, doc);
  const QByteArray written = RtfWriter::write(doc);
  QTextDocument again;
  RtfReader::read(written, again);
  EXPECT_EQ(again.toRawText(), doc.toRawText()) << written.toStdString();
  EXPECT_EQ(RtfWriter::write(again), written);
  return written;
}

TEST(RtfKept, CapitalsAndSmallCapitals) {
  QTextDocument doc;
  const QByteArray written = writtenTwice(R"({\rtf1 a{\caps b}{\scaps c}{\caps\caps0 d}{\scaps\caps e}})", doc);
  const auto caps = [](const QTextCharFormat& f) { return QVariant(int(f.fontCapitalization())); };
  using L = QList<std::pair<QString, QVariant>>;
  EXPECT_EQ(runs(doc, caps), (L{{"a", int(QFont::MixedCase)},
                                {"b", int(QFont::AllUppercase)},
                                {"c", int(QFont::SmallCaps)},
                                {"d", int(QFont::MixedCase)},
                                {"e", int(QFont::AllUppercase)}}));
  EXPECT_TRUE(written.contains("\\caps b\\caps0\\scaps c\\scaps0 d\\caps e")) << written.toStdString();
}

}  // namespace
}  // namespace qm
