// The catalogue, the file names, the two record files and the text test of a stored file.
#include <QTextDocument>

#include "documents/documentfiles.h"
#include "platform/richtext/richtextbox.h"
#include "support/fixture.h"

namespace qm {
namespace {

class DocumentFilesTest : public test::QmTest {};

TEST_F(DocumentFilesTest, FileNamesCarryTheNumberWithoutBlankOrLeadingZero) {
  EXPECT_EQ(documentTextFile(0), "EmployPolicy0.Fl2");
  EXPECT_EQ(documentCommentsFile(0), "EmployComment0.Fl2");
  EXPECT_EQ(documentTextFile(41), "EmployPolicy41.Fl2");
  EXPECT_EQ(documentCommentsFile(41), "EmployComment41.Fl2");
  EXPECT_EQ(documentTemplateFile(7), "EmployPolicy7.Fl1");
  EXPECT_EQ(additionalDocumentFile(0), "EmployWksht0.Fl2");
  EXPECT_EQ(additionalDocumentFile(20), "EmployWksht20.Fl2");
  // The sections share one running number: section 3 starts at 23 and section 4 at 33, so (3, 8)
  // gives 31 and (4, 8) gives 41. An index past the section's end, or a section outside the
  // series, gives -1.
  EXPECT_EQ(DocumentNumber(2, 0), 0);
  EXPECT_EQ(DocumentNumber(3, 8), 31);
  EXPECT_EQ(DocumentNumber(4, 8), 41);
  EXPECT_EQ(DocumentNumber(4, 9), -1);
  EXPECT_EQ(DocumentNumber(7, 0), -1);
}

TEST_F(DocumentFilesTest, CatalogueHoldsTheShownButtonsWithPaddedTitles) {
  const QList<CatalogueEntry>& c = documentCatalogue();
  ASSERT_EQ(c.size(), 29);
  EXPECT_EQ(c.first().fullTitle, "  Commission Agreement  ");
  const auto repair = catalogueEntry(2, 1);
  ASSERT_TRUE(repair);
  EXPECT_EQ(repair->caption, "Computer Repair Agree.");
  EXPECT_EQ(repair->fullTitle.trimmed(), "Computer Repair Agreement");
  const auto email = catalogueEntry(4, 5);
  ASSERT_TRUE(email);
  EXPECT_EQ(email->number, 38);
  EXPECT_EQ(email->caption, " Email Use Policy");
  // The numbering has gaps: these two positions have no button, so the lookup returns an empty
  // optional that callers must test before use.
  EXPECT_FALSE(catalogueEntry(2, 3));
  EXPECT_FALSE(catalogueEntry(3, 2));
  EXPECT_EQ(shippedTemplateFiles().size(), 30);
  EXPECT_FALSE(shippedTemplateFiles().contains("EmployPolicy21.Fl1"));
}

TEST_F(DocumentFilesTest, StatusRecordsMapToTheirDocuments) {
  // Status records count from 1, so a document's record is its number plus one. The additional
  // documents start at record 48 instead, which puts number 20 at 68; records 43 to 47 in between
  // belong to nobody.
  EXPECT_EQ(documentStatusRecord(0), 1);
  EXPECT_EQ(documentStatusRecord(41), 42);
  EXPECT_EQ(additionalStatusRecord(0), 48);
  EXPECT_EQ(statusRecordOwner(48), (StatusOwner{'a', 0}));
  EXPECT_EQ(statusRecordOwner(68), (StatusOwner{'a', 20}));
  EXPECT_EQ(statusRecordOwner(24), (StatusOwner{'d', 23}));
  for (int r : {0, 43, 45, 47, 69, 70, 71}) EXPECT_FALSE(statusRecordOwner(r)) << r;
}

TEST_F(DocumentFilesTest, StatusFileIsReadAndNeverWritten) {
  // Record 1 "Pending", record 2 a length past the record, record 48 "Yes".
  QByteArray bytes(48 * 20, '\0');
  bytes.replace(0, 9, test::hex("07 00 50 65 6e 64 69 6e 67"));
  // Record 2 starts at byte 20. Its length, low byte first, is 32767 and cannot fit a 20-byte
  // record, so the record must read as empty and not run on into its neighbours.
  bytes.replace(20, 2, test::hex("ff 7f"));
  bytes.replace(47 * 20, 5, test::hex("03 00 59 65 73"));
  writeFile("STAT1.fil", bytes);
  DocumentStatusFile::Table table;
  // The range goes to 68 although the file ends after record 48; the records past the end, such as
  // 60, come back empty.
  DocumentStatusFile::readInto(table, 1, 68);
  EXPECT_EQ(table[1], "Pending");
  EXPECT_EQ(table[2], "");
  EXPECT_EQ(table[48], "Yes");
  EXPECT_EQ(table[60], "");
  EXPECT_EQ(DocumentStatusFile::read(48), "Yes");
  // Equal bytes show that reading neither padded the file to 68 records nor repaired the bad
  // length. The name also differs in case from the one written, so it has to be matched regardless
  // of case.
  EXPECT_EQ(readFile("Stat1.Fil"), bytes);
}

TEST_F(DocumentFilesTest, MissingStatusFileIsCreatedEmpty) {
  DocumentStatusFile::Table table;
  // A leftover value shows that a missing file clears the requested range and does not just leave
  // the table alone.
  table[5] = "old";
  DocumentStatusFile::readInto(table, 1, 42);
  EXPECT_EQ(table[5], "");
  EXPECT_TRUE(fileExists("Stat1.Fil"));
  EXPECT_TRUE(readFile("Stat1.Fil").isEmpty());
}

TEST_F(DocumentFilesTest, TitlesAreStoredAsTypedInTheirRecords) {
  EXPECT_TRUE(AdditionalDocumentTitlesFile::write(2, "  Fleet  "));
  // Eighteen characters are the limit: with the two length bytes they fill the 20-byte record. The
  // next title has nineteen and is refused whole, not cut, so record 1 stays empty.
  EXPECT_TRUE(AdditionalDocumentTitlesFile::write(0, "123456789012345678"));
  EXPECT_FALSE(AdditionalDocumentTitlesFile::write(1, "1234567890123456789"));
  const QByteArray bytes = readFile("RAList.Fl2");
  // Title records count from 0, so record 2 occupies bytes 40 to 59 and three records make 60
  // bytes.
  ASSERT_EQ(bytes.size(), 60);
  EXPECT_EQ(bytes.mid(40, 11), test::hex("09 00 20 20 46 6c 65 65 74 20 20"));
  const auto titles = AdditionalDocumentTitlesFile::readAll();
  EXPECT_EQ(titles[2], "  Fleet  ");
  EXPECT_EQ(titles[0], "123456789012345678");
  EXPECT_EQ(titles[1], "");
  EXPECT_EQ(titles[20], "");
}

// The underline decision read from the stored bytes agrees with the editor's text.
TEST_F(DocumentFilesTest, TextTestAgreesWithTheEditor) {
  struct Case {
    const char* name;
    QString text;
    bool holds;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"blanks", "    ", false},
      {"line break", "\n", true},
      {"blank lines", "  \n  ", true},
      {"word", "  Fleet  ", true},
      {"tab", "\t", true},
      {"accented", QString::fromUtf8("\xc3\xa9"), true},
  };
  for (const Case& c : cases) {
    RichTextBox box;
    box.setText(c.text);
    const QByteArray rtf = box.rtf();
    EXPECT_EQ(rtfHoldsText(rtf), c.holds) << c.name;
    RichTextBox back;
    back.setRtf(rtf);
    // trimmed() would also strip line breaks and tabs, which count as text here, so both are
    // looked for separately.
    EXPECT_EQ(!back.text().trimmed().isEmpty() || back.text().contains('\n') || back.text().contains('\t'), c.holds)
        << c.name;
  }
  // A single \par only ends the one empty paragraph, and font names or an ignorable group are not
  // text. The second \par in the next case makes a blank line, which does count.
  EXPECT_FALSE(rtfHoldsText("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\generator x;}\\pard\\par}"));
  EXPECT_TRUE(rtfHoldsText("{\\rtf1\\pard\\par\\par}"));
  EXPECT_TRUE(rtfHoldsText("{\\rtf1 \\u233?}"));
  EXPECT_FALSE(rtfHoldsText("{\\rtf1 \\'20 }"));
  EXPECT_TRUE(rtfHoldsText("plain words\r\n"));
  // Bytes without an RTF header are judged as plain text, where blanks and one closing line end
  // hold nothing.
  EXPECT_FALSE(rtfHoldsText("   \r\n"));
  EXPECT_FALSE(documentFileHoldsText("EmployWksht3.Fl2"));
}

}  // namespace
}  // namespace qm
