// Every shipped document text, read through the program's RTF reader under its exact name.
#include <QDir>
#include <QFile>
#include <QTextDocument>

#include "documents/documentfiles.h"
#include "platform/programfolder.h"
#include "platform/richtext/rtfreader.h"
#include "support/fixture.h"

namespace qm {
namespace {

// Gives an empty string when the file cannot be opened, so a missing text fails the callers'
// length and marker checks.
QString shippedText(const QString& name) {
  QFile f(QDir(QStringLiteral(QM_SOURCE_ASSETS_DIR)).filePath(name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QTextDocument doc;
  RtfReader::read(f.readAll(), doc);
  return doc.toPlainText();
}

TEST(ShippedTextsTest, EveryFileHoldsText) {
  for (const QString& name : shippedDocumentFiles()) {
    const QString text = shippedText(name);
    // Runs of white space count as one character here, so a text padded with blank lines cannot
    // reach 400.
    EXPECT_GT(text.simplified().size(), 400) << name.toStdString();
  }
  EXPECT_GT(shippedText("EmployPolicy35.Fl1").size(), 5 * shippedText("EmployPolicy18.Fl1").size());
}

TEST(ShippedTextsTest, TemplatesHaveInsertionPointsTheSearchCanReach) {
  for (const QString& name : shippedTemplateFiles()) {
    const QString text = shippedText(name);
    QList<qsizetype> markers;
    // Restarting at i + 1 records each marker once and ends when indexOf gives -1.
    for (qsizetype i = text.indexOf(u'<'); i >= 0; i = text.indexOf(u'<', i + 1)) markers.append(i);
    // Has to stop the test on an empty list, because first() below needs an element.
    ASSERT_FALSE(markers.isEmpty()) << name.toStdString();
    EXPECT_GT(markers.first(), 0) << name.toStdString();
    // Markers at 10 and 13 pass, while 10 and 12 are too close.
    for (qsizetype m = 1; m < markers.size(); ++m)
      EXPECT_GE(markers[m] - markers[m - 1], 3) << name.toStdString() << " at " << markers[m];
    // Each says it is a starting point to be reviewed with a lawyer of the company's state.
    if (name != docfile::RecoveryPlanTemplate) {
      EXPECT_TRUE(text.contains("lawyer licensed in the state of <State>")) << name.toStdString();
    }
  }
}

TEST(ShippedTextsTest, ReportTemplatesAreFoundUnderTheirLowerCaseNames) {
  // The names end in "fl1" here and in "Fl1" above, so the lookup must bridge the case.
  for (const char* name : {"EmployPolicy12.fl1", "EmployPolicy23.fl1", "EmployPolicy26.fl1"})
    EXPECT_FALSE(ProgramFolder::findInFolder(QStringLiteral(QM_SOURCE_ASSETS_DIR), name).isEmpty()) << name;
}

}  // namespace
}  // namespace qm
