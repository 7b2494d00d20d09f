// The file the print dialog offers to print into: in the user's documents folder, then in
// the folder the user last printed into, never in the program's own folder.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include "platform/dialogs.h"
#include "support/fixture.h"

namespace qm {
namespace {

// A home folder of the test's own, whose documents folder the XDG user-dirs file names.
class PrintFileTest : public test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    ASSERT_TRUE(home_.isValid());
    saved_ = {{"HOME", qgetenv("HOME")}, {"XDG_CONFIG_HOME", qgetenv("XDG_CONFIG_HOME")}};
    qputenv("HOME", QFile::encodeName(home_.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral(".config"))));
    QDir(home_.path()).mkpath(QStringLiteral(".config"));
    QFile dirs(home_.filePath(QStringLiteral(".config/user-dirs.dirs")));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    dirs.close();
    // The program works in its own folder, as it does once started.
    working_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
  }
  void TearDown() override {
    setPrintFolder({});
    QDir::setCurrent(working_);
    for (const auto& [name, value] : saved_) {
      if (value.isNull()) qunsetenv(name);
      else qputenv(name, value);
    }
    QmTest::TearDown();
  }
  QString home(const QString& name = {}) const { return name.isEmpty() ? home_.path() : home_.filePath(name); }
  QString boxOf(QPrinter& printer) {
    QPrintDialog dlg(&printer);
    offerPrintFile(dlg, printer);
    auto* box = dlg.findChild<QLineEdit*>(QStringLiteral("filename"));
    return box ? box->text() : QStringLiteral("(no file box)");
  }

  QTemporaryDir home_;
  QList<std::pair<const char*, QByteArray>> saved_;
  QString working_;
};

TEST_F(PrintFileTest, TheDialogOffersAFileInTheDocumentsFolderElseInTheHomeFolder) {
  QPrinter printer;
  // No documents folder yet: the home folder.
  EXPECT_EQ(offeredPrintFile(printer), home(QStringLiteral("print.pdf")));
  EXPECT_EQ(boxOf(printer), home(QStringLiteral("print.pdf")));
  ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("Papers")));
  EXPECT_EQ(printFolder(), home(QStringLiteral("Papers")));
  EXPECT_EQ(boxOf(printer), home(QStringLiteral("Papers/print.pdf")));
  EXPECT_FALSE(boxOf(printer).startsWith(folder_.path()));
}

TEST_F(PrintFileTest, TheFolderLastPrintedIntoIsOfferedToEveryPrintoutAfter) {
  ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("Papers")));
  ASSERT_TRUE(QDir(home()).mkpath(QStringLiteral("Out/Budget")));
  QPrinter budget;
  budget.setOutputFileName(home(QStringLiteral("Out/Budget/year.pdf")));
  rememberPrintFile(budget);
  // The same printout keeps its name; another printout takes the folder.
  EXPECT_EQ(boxOf(budget), home(QStringLiteral("Out/Budget/year.pdf")));
  QPrinter phones;
  EXPECT_EQ(boxOf(phones), home(QStringLiteral("Out/Budget/print.pdf")));

  // Printing on a printer chooses no folder.
  QPrinter paper;
  paper.setOutputFormat(QPrinter::NativeFormat);
  paper.setOutputFileName({});
  rememberPrintFile(paper);
  EXPECT_EQ(offeredPrintFile(phones), home(QStringLiteral("Out/Budget/print.pdf")));

  // A folder that has gone gives way to the documents folder.
  ASSERT_TRUE(QDir(home(QStringLiteral("Out"))).removeRecursively());
  EXPECT_EQ(offeredPrintFile(phones), home(QStringLiteral("Papers/print.pdf")));
}

}  // namespace
}  // namespace qm
