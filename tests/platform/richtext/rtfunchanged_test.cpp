// Documents that hold nothing but what the reader has always kept are written back byte
// for byte as they always were: every shipped text, and the fixtures of other writers.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTextDocument>

#include "platform/richtext/richtextbox.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

namespace qm {
namespace {

// A written document: its length and the start of its SHA-256.
struct Written {
  const char* name;
  qsizetype size;
  const char* sha256;
};

const Written kShipped[] = {
    {"DRPln1.Fl1", 3939, "49bd722308a1b79f"},         {"EmployAction1.Fl2", 3524, "0733429528d35470"},
    {"EmployPolicy0.Fl1", 3679, "0b48dce0b604c080"},  {"EmployPolicy1.Fl1", 3332, "578147005d8473a6"},
    {"EmployPolicy12.Fl1", 2489, "ce9b4741a6163fa3"}, {"EmployPolicy15.Fl1", 2604, "37c09228f6ba03f2"},
    {"EmployPolicy17.Fl1", 2676, "6b54ac57f17e9513"}, {"EmployPolicy18.Fl1", 1408, "a7c0286a1ecc203b"},
    {"EmployPolicy19.Fl1", 1988, "7fea01d69c196385"}, {"EmployPolicy2.Fl1", 3090, "b1e90fdc3e77f8ec"},
    {"EmployPolicy20.Fl1", 1718, "40a147ecf734858b"}, {"EmployPolicy23.Fl1", 2292, "b20e2d8af41d1bf5"},
    {"EmployPolicy24.Fl1", 1971, "4ca11070667373a1"}, {"EmployPolicy26.Fl1", 2309, "15aaed9b508facae"},
    {"EmployPolicy28.Fl1", 2422, "f81324e5660edd06"}, {"EmployPolicy29.Fl1", 1941, "293630ef5a278620"},
    {"EmployPolicy31.Fl1", 1988, "575185480bb95fa9"}, {"EmployPolicy32.Fl1", 1776, "eaf707ed62dbdd1a"},
    {"EmployPolicy33.Fl1", 2759, "ee2e87e38dafc850"}, {"EmployPolicy34.Fl1", 2437, "866bfb6303442616"},
    {"EmployPolicy35.Fl1", 8729, "cb4126fbce790166"}, {"EmployPolicy36.Fl1", 2066, "cf164b93a9d80105"},
    {"EmployPolicy37.Fl1", 2310, "467cfd794d167a10"}, {"EmployPolicy38.Fl1", 2194, "880cd1ed1c505d6c"},
    {"EmployPolicy39.Fl1", 1812, "46480f1aabddc088"}, {"EmployPolicy40.Fl1", 1741, "9c09ac7db256c02d"},
    {"EmployPolicy41.Fl1", 2188, "3d46caa8c9aa39a7"}, {"EmployPolicy5.Fl1", 3179, "b668529100fd2afb"},
    {"EmployPolicy6.Fl1", 3525, "da3532a3e23f2883"},  {"EmployPolicy9.Fl1", 2523, "2918f8d4f6d22d9c"},
    {"Misc1.Fl1", 3802, "25be70e46e7e261e"},          {"Misc2.Fl1", 2752, "df0f6ca1d9083d5d"},
    {"Misc59.Fl1", 1143, "ffde031b4e8035db"},         {"Misc60.Fl1", 7022, "da64443c738fd915"},
    {"Misc8.Fl1", 6204, "b840b3c8dd6ec9a4"},          {"Misc9a.Fl1", 3537, "3ba2f604998c4ab7"},
    {"Misc9b.Fl1", 4097, "059444a3abdaeb76"},         {"Misc9c.Fl1", 3922, "63fe9baac85c2f6b"},
    {"Misc9e.Fl1", 4306, "5e999421e8951f4a"},         {"Misc9f.Fl1", 4322, "07579d01c1d5a60a"},
    {"Misc9g.Fl1", 3794, "1bd82a3e17027a9e"},         {"SamplePol.Dat", 2378, "06fcd13d50579b74"},
};

const Written kFixtures[] = {
    // Its text in Symbol and Wingdings is written in the symbol character set. The lists
    // of this and the other list fixtures are written without the older-form {\*\pn} groups.
    {"libreoffice-list-table.rtf", 2572, "d804595e6182399f"},
    {"libreoffice.rtf", 311, "0adb4f756e16505e"},
    {"lists-two-levels.rtf", 5989, "bbb031c39f49bef4"},
    // Its cell merged with the cell after it is written as one cell over both columns.
    {"table-3x3.rtf", 1380, "bbe3f0c1304c5cbe"},
    {"table-list-picture.rtf", 2061, "d58240d37bd5ccf8"},
    {"table-nested.rtf", 1109, "ba5475149b16ebfc"},
    {"wordpad.rtf", 419, "3a5e9a7c18b085e9"},
    {"written-libreoffice.rtf", 311, "0adb4f756e16505e"},
    {"written-plain-document.rtf", 784, "07010299a6371b3b"},
    {"written-wordpad.rtf", 419, "3a5e9a7c18b085e9"},
};

void expectWrittenAsBefore(const QString& folder, const Written& w) {
  QFile f(QDir(folder).filePath(QString::fromLatin1(w.name)));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << w.name;
  const QByteArray in = f.readAll();
  QTextDocument doc;
  doc.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 12));
  RtfReader::read(in, doc);
  const QByteArray out = RtfWriter::write(doc);
  EXPECT_EQ(out.size(), w.size) << w.name;
  EXPECT_EQ(QCryptographicHash::hash(out, QCryptographicHash::Sha256).toHex().left(16), QByteArray(w.sha256)) << w.name;
  // The editor writes what it read the same way.
  RichTextBox box;
  box.setBaseFont(QFont(QStringLiteral("Times New Roman"), 12));
  box.setRtf(in);
  EXPECT_EQ(box.rtf(), out) << w.name;
}

TEST(RtfUnchanged, ShippedTextsAreWrittenAsBefore) {
  QStringList rtfFiles;
  for (const QString& n : QDir(QStringLiteral(QM_SOURCE_ASSETS_DIR)).entryList(QDir::Files, QDir::Name)) {
    QFile f(QDir(QStringLiteral(QM_SOURCE_ASSETS_DIR)).filePath(n));
    if (f.open(QIODevice::ReadOnly) && f.read(5) == "{\\rtf") rtfFiles.append(n);
  }
  ASSERT_EQ(rtfFiles.size(), qsizetype(std::size(kShipped)));
  for (const Written& w : kShipped) expectWrittenAsBefore(QStringLiteral(QM_SOURCE_ASSETS_DIR), w);
}

TEST(RtfUnchanged, OtherWritersDocumentsAreWrittenAsBefore) {
  for (const Written& w : kFixtures) expectWrittenAsBefore(QStringLiteral(QM_TEST_DATA_DIR), w);
}

}  // namespace
}  // namespace qm
