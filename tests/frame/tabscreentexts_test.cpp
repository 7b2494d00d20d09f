// The information texts the two tab screens ship, read back through the program's reader.
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include "platform/files.h"
#include "platform/richtext/rtfreader.h"
#include "tabscreenfixture.h"

namespace qm {
namespace {

// Reads each text straight from the shipped folder, without the fixture's program folder, and
// loads it into a document with RtfReader. The checks go from the layout of the title and the
// first paragraph to the topics, the headings and the length, so they fail both when a text is
// edited badly and when the reader loses formatting.
TEST(TabScreenTextsTest, EachTextHasABoldTitleAndItsTopics) {
  struct Case {
    const char* file;
    const char* title;
    QStringList topics;
  };
  // A topic is searched for as a plain piece of the text, ignoring case, so "zoning" is also met
  // by "Zoning". It has to stand within one paragraph in exactly these words; rewording a text may
  // mean changing its row here. A short topic can be met inside a longer one, as "Form 1120" is by
  // "Form 1120-C".
  const Case cases[] = {
      {"Misc8.Fl1",
       "Getting Started: Ten General Steps for a New Small Business",
       {"1. Write a business plan",
        "Small Business Development Centers",
        "State Websites",
        "zoning",
        "separate bank account",
        "form of ownership",
        "doing business as",
        "Employer Identification Number",
        "sales tax",
        "unemployment insurance",
        "licenses",
        "Form I-9",
        "Form W-4",
        "new-hire reporting",
        "workers' compensation",
        "posters",
        "Form 941",
        "Form 940",
        "W-2",
        "10. Learn your duties as an employer",
        "(https://www.sba.gov)"}},
      {"Misc9a.Fl1",
       "Cooperative",
       {"one member one vote", "cooperative statute", "patronage dividends", "Form 1120-C"}},
      {"Misc9b.Fl1",
       "Corporation",
       {"articles of incorporation", "bylaws", "directors", "officers", "minutes", "annual report", "Form 1120",
        "double taxation"}},
      {"Misc9c.Fl1",
       "Limited Liability Company (LLC)",
       {"articles of organization", "operating agreement", "disregarded entity", "partnership", "Form 8832",
        "Form 2553"}},
      {"Misc9e.Fl1",
       "Partnership",
       {"general partnership", "limited partnership", "limited liability partnership", "partnership agreement",
        "Form 1065", "Schedule K-1", "jointly and severally"}},
      {"Misc9f.Fl1",
       "S Corporation",
       {"Form 2553", "2 months and 15 days", "domestic", "100 shareholders", "eligible shareholders",
        "one class of stock", "Form 1120-S", "reasonable salary", "Not every state follows"}},
      {"Misc9g.Fl1",
       "Sole Proprietorship",
       {"trade name", "Schedule C", "Schedule SE", "Form 1040-ES", "unlimited personal liability", "insurance"}},
      {"Misc1.Fl1",
       "Program Information",
       {"Company Data", "Employee Data", "Information Advisor", "Tools and Program Information", "program folder",
        "Backup User Created Files", "Restore User Created Files", "F1", "Help menu", "Full Screen Display",
        "Smaller Screen Display", "Quillmere Version 2.5", "Quillmere Project"}},
      {"Misc2.Fl1",
       "Disclaimer",
       {"not legal, tax, accounting", "differ from state to state", "reviewed", "do not control", "without warranty",
        "Back up your files", "Quillmere Project"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::optional<QByteArray> bytes = readWholeFile(test::shippedText(QString::fromLatin1(c.file)));
    // The bytes are dereferenced below, so a file that can't be read ends the test here, and the
    // rows after it are not checked.
    ASSERT_TRUE(bytes);
    QTextDocument doc;
    RtfReader::read(*bytes, doc);
    const QTextBlock first = doc.firstBlock();
    EXPECT_EQ(first.text(), QString::fromLatin1(c.title));
    // Only the first run of equally formatted characters is examined, so a title that changes its
    // format further on would still pass.
    const QTextCharFormat titleFormat = first.begin().fragment().charFormat();
    EXPECT_EQ(titleFormat.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(titleFormat.fontPointSize(), 14);
    // The font families come as a list. Asking for value(0) gives an empty string when the list is
    // empty, so the comparison fails without reading past its end.
    EXPECT_EQ(titleFormat.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));
    // Blank paragraphs may separate the title from the body, and having no characters they have no
    // run to take a size from. The search therefore moves on to the first paragraph with text,
    // which must be in 12 point.
    QTextBlock next = first.next();
    while (next.isValid() && next.text().isEmpty()) next = next.next();
    ASSERT_TRUE(next.isValid());
    EXPECT_DOUBLE_EQ(next.begin().fragment().charFormat().fontPointSize(), 12);
    const QString text = doc.toPlainText();
    for (const QString& topic : c.topics) EXPECT_TRUE(text.contains(topic, Qt::CaseInsensitive)) << topic.toStdString();
    // Bold headings within the text, and a length of one to three printed pages.
    int boldBlocks = 0;
    // Counting starts after the title, so the four headings asked for are in addition to it. A
    // paragraph counts when its first run is bold, and empty ones are passed over because they
    // have no first run.
    for (QTextBlock b = first.next(); b.isValid(); b = b.next())
      if (b.begin() != b.end() && b.begin().fragment().charFormat().fontWeight() == QFont::Bold) ++boldBlocks;
    EXPECT_GE(boldBlocks, 4);
    // Words are whatever stands between white space, with empty pieces dropped so that blank lines
    // don't add to the count. Lengths from 351 to 1499 words pass.
    const qsizetype words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
    EXPECT_GT(words, 350);
    EXPECT_LT(words, 1500);
  }
}

}  // namespace
}  // namespace qm
