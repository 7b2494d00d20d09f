// The viewer rules without a window: the name list, the rows, the search, the clipboard
// text and the web address test.
#include <QFile>

#include "files/nameindexentry.h"
#include "support/fixture.h"
#include "viewers/viewerrules.h"

namespace qm::test {
namespace {

// Calls the viewer functions directly and compares what they return with tables of expected
// values. Records are built in memory from numbered boxes, while the index and data file tests
// write real files in folder_, so no screen is opened.
class ViewerRulesTest : public QmTest {};

// A contact record from its boxes (the rest empty).
QByteArray contact(std::initializer_list<std::pair<int, const char*>> boxes) {
  // The list gets its full length first because the loop assigns by box number; a number of kBoxes
  // or more would run past its end. Boxes not named stay empty.
  QStringList b(ContactRecord::kBoxes);
  for (auto [i, t] : boxes) b[i] = QString::fromLatin1(t);
  QByteArray buf;
  ContactRecord::layout().screenToRecord(b, buf);
  return buf;
}
// Works like contact(), but the numbers follow the employee layout: box 8 holds the birthdate
// here, while the contact fax is in box 9.
QByteArray employee(std::initializer_list<std::pair<int, const char*>> boxes) {
  QStringList b(EmployeeRecord::kBoxes);
  for (auto [i, t] : boxes) b[i] = QString::fromLatin1(t);
  QByteArray buf;
  EmployeeRecord::layout().screenToRecord(b, buf);
  return buf;
}

TEST_F(ViewerRulesTest, NameListFromIndexFixtures) {
  struct Case {
    const char* what;
    QStringList records;  // index records 2.. ("" never written)
    QStringList listed;
    // True when the index holds nothing but deleted entries. A missing index gives false, as the
    // next test checks.
    bool noView;
  };
  const QString del = NameIndexEntry::deletedText();
  auto e = [](const char* name, int n) { return NameIndexEntry::composeNew(QString::fromLatin1(name), n); };
  // The order ignores case: "alpha" comes before "Beta", though a plain comparison of character
  // codes would put the capital first. Names equal but for case keep their index order, so the
  // sort has to be stable.
  const QList<Case> cases{
      {"deleted entries skipped", {e("Beta", 2), del, e("alpha", 4)}, {e("alpha", 4), e("Beta", 2)}, false},
      {"an empty record inside the index", {QString(), e("Gamma", 3)}, {e("Gamma", 3)}, false},
      {"names differing only in case keep their order", {e("abc", 2), e("ABC", 3)}, {e("abc", 2), e("ABC", 3)}, false},
      {"both entry forms",
       {NameIndexEntry::composeSavedAgain(QStringLiteral("Zed"), 2), e("Amy", 3)},
       {e("Amy", 3), NameIndexEntry::composeSavedAgain(QStringLiteral("Zed"), 2)},
       false},
      {"deleted entries only", {del, del}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RecordFileSet set(RecordKind::Contact, folder_.path());
    // The cases share one folder. Without this, the second case, which writes index record 3
    // alone, would still list "Beta" and "alpha" from the first.
    QFile::remove(set.indexPath());
    for (int i = 0; i < c.records.size(); ++i)
      if (!c.records[i].isEmpty()) {
        ASSERT_TRUE(set.writeIndexEntry(i + 2, c.records[i]));
      }
    if (c.records.first().isEmpty() && c.records.size() == 1) {
      ASSERT_TRUE(set.createIndexIfMissing());
    }
    const ViewerNameList list = loadViewerNameList(set);
    EXPECT_EQ(list.entries, c.listed);
    EXPECT_EQ(list.noView, c.noView);
  }
}

TEST_F(ViewerRulesTest, MissingIndexListsNothingAndCreatesNoFile) {
  const ViewerNameList list = loadViewerNameList(RecordFileSet(RecordKind::Employee, folder_.path()));
  EXPECT_TRUE(list.entries.isEmpty());
  EXPECT_FALSE(list.noView);
  EXPECT_FALSE(fileExists(QStringLiteral("Name2.Fil")));
  EXPECT_FALSE(fileExists(QStringLiteral("Name1.Fil")));
}

TEST_F(ViewerRulesTest, RecordsPastTheFileOrOutsideTheNumbersReadEmpty) {
  const RecordFileSet set(RecordKind::Contact, folder_.path());
  QByteArray buf = contact({{0, "Acme"}, {2, "1 Main St"}});
  ASSERT_TRUE(set.writeEntry(2, buf, QString()));
  const QByteArray all = set.readAllRecords();
  EXPECT_EQ(set.recordIn(all, 2).toByteArray(), buf);
  // Record 2 would be listed, since it has an address line. Number 0 is below the range, 1 lies in
  // front of the first stored record, and 3 and 20001 are past the end; they must read as empty
  // and give no row.
  for (qint64 n : {0, 1, 3, 20001}) EXPECT_FALSE(viewerRow(contactViewerTable(), set.recordIn(all, n), 0)) << n;
}

TEST_F(ViewerRulesTest, RowsOfEachItemAndScreen) {
  const ViewerTable& c = contactViewerTable();
  const ViewerTable& m = employeeViewerTable();
  struct Case {
    const char* what;
    const ViewerTable* table;
    QByteArray record;
    int option;
    std::optional<QStringList> row;  // name, item, line 2, city line, telephone
  };
  // The city line is city, comma, blank, state, two blanks, zip, and is left empty when the three
  // are. With a zip alone that gives a comma, three blanks and "123". Contact texts lose their
  // outer blanks and employee texts keep them. Item 9 takes the telephone from box 20 instead of
  // box 7.
  const QList<Case> cases{
      {"city, state and zip", &c,
       contact({{0, "Acme "}, {1, "Jo"}, {2, " 1 Main "}, {4, "Troy"}, {5, "NY"}, {6, "12180"}, {7, "555-0100"}}), 0,
       QStringList{"Acme, Jo", "1 Main", "", "Troy, NY  12180", "555-0100"}},
      {"zip alone", &c, contact({{0, "A"}, {2, "x"}, {6, "123"}}), 0, QStringList{"A, ", "x", "", ",   123", ""}},
      {"no city line", &c, contact({{0, "A"}, {2, "x"}}), 0, QStringList{"A, ", "x", "", "", ""}},
      {"blank first address line is not listed", &c, contact({{0, "A"}, {4, "Troy"}, {5, "NY"}}), 0, std::nullopt},
      {"company address, business phone", &c, contact({{0, "A"}, {15, "9 Elm"}, {16, "Suite 2"}, {20, "555-0199"}}), 9,
       QStringList{"A, ", "9 Elm", "Suite 2", "", "555-0199"}},
      {"contact item loses leading blanks", &c, contact({{0, "A"}, {9, "  555-0101"}}), 3,
       QStringList{"A, ", "555-0101", "", "", ""}},
      {"empty item is not listed", &c, contact({{0, "A"}}), 3, std::nullopt},
      {"two empty names", &c, contact({{12, "www.x.org"}}), 6, QStringList{", ", "www.x.org", "", "", ""}},
      {"employee item keeps leading blanks", &m, employee({{0, "Doe"}, {1, "Ann"}, {8, "  01/02/1990"}, {7, "555"}}), 3,
       QStringList{"Doe, Ann", "  01/02/1990", "", "", "555"}},
      {"employee address", &m, employee({{0, "Doe"}, {2, "1 Oak"}, {4, " Troy"}}), 0,
       QStringList{"Doe, ", "1 Oak", "", " Troy,   ", ""}},
      {"picture option lists nothing", &c, contact({{0, "A"}, {2, "x"}}), 13, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto row = viewerRow(*k.table, k.record, k.option);
    ASSERT_EQ(row.has_value(), k.row.has_value());
    if (!row) continue;
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ((QStringList{row->name, row->item, row->line2, row->cityLine, row->telephone}), *k.row);
  }
}

// These are the full forms used as titles. The header cell in the grid still reads "Bus. Phone"
// for item 10.
TEST_F(ViewerRulesTest, HeadingsWriteOutTheBusinessCaptionsOnContactsOnly) {
  EXPECT_EQ(contactViewerTable().heading(10), QStringLiteral("Business Phone"));
  EXPECT_EQ(contactViewerTable().heading(12), QStringLiteral("Business Fax"));
  EXPECT_EQ(contactViewerTable().heading(1), QStringLiteral("Telephone"));
  EXPECT_EQ(employeeViewerTable().heading(3), QStringLiteral("Birthdate"));
}

TEST_F(ViewerRulesTest, SearchRule) {
  struct Case {
    const ViewerTable* table;
    QByteArray record;
    const char* text;
    bool match;
  };
  const ViewerTable& c = contactViewerTable();
  const ViewerTable& m = employeeViewerTable();
  const QByteArray acme = contact({{0, "Acme Tools"}, {1, "Joe"}, {7, "5550100"}});
  const QByteArray doe = employee({{0, "Doe"}, {1, "Ann"}});
  // The text is looked for in the joined name, so "ols, jo" matches across the comma of "Acme
  // Tools, Joe" while "555" misses the telephone. Contacts drop blanks at both ends of the text;
  // employees drop trailing ones only, so " doe" finds nothing. An empty text matches.
  const QList<Case> cases{
      {&c, acme, "tools", true}, {&c, acme, "ols, jo", true}, {&c, acme, "   acme  ", true},
      {&c, acme, "555", false},  {&c, acme, "", true},        {&c, acme, "   ", true},
      {&m, doe, "doe, a", true}, {&m, doe, " doe", false},    {&m, doe, "doe   ", true},
  };
  for (const Case& k : cases)
    EXPECT_EQ(viewerNameMatches(*k.table, k.record, QString::fromLatin1(k.text)), k.match) << k.text;
}

// The text the one-blank-at-a-time loops give, for comparison.
QString clipboardOneBlankAtATime(const QList<QStringList>& rows, const std::function<int(const QString&)>& w) {
  const int cols = int(rows[0].size());
  QStringList target(5);
  // Each target is a wide cell plus "NN" as a margin, and a later cell replaces it only when wider
  // than both together. With the test's measure "Ii, Jo" is 510, its target 770, and "WWW Widgets,
  // Maxim" at 1600 takes over.
  for (int r = 1; r < rows.size(); ++r)
    for (int c = 0; c < cols; ++c)
      if (w(rows[r][c]) > w(target[c])) target[c] = rows[r][c] + "NN";
  // The padding loop measures the line from its start, so the second column's target must include
  // the first column's.
  if (!target[1].isEmpty()) target[1] = target[1] + target[0] + "NN";
  QString result, heading;
  for (int r = 1; r < rows.size(); ++r) {
    QString line;
    for (int c = 0; c < cols; ++c) {
      if (r == 1) heading += rows[0][c];
      line += rows[r][c];
      while (w(line) < w(target[c])) line += ' ';
      // The heading runs at least 100 ahead of the padded line. In the first table the line
      // reaches 1870 after column 0, so "Name" at 400 needs 40 blanks to get to 2000.
      if (r == 1)
        while (!(w(heading) >= w(line) + 100)) heading += ' ';
    }
    if (r == 1) result = heading + '\r';
    result += line + '\r';
  }
  return result;
}

TEST_F(ViewerRulesTest, ClipboardTextLinesUpColumnsAsOneBlankAtATime) {
  // A proportional measure: blanks 40 twips, "i" 30, capitals 130, others 90.
  auto width = [](const QString& s) {
    int w = 0;
    for (QChar ch : s) w += ch == ' ' ? 40 : ch == 'i' ? 30 : ch.isUpper() ? 130 : 90;
    return w;
  };
  const QList<QStringList> two{
      {"Name", "Telephone"}, {"Ii, Jo", "555-0100"}, {"WWW Widgets, Maxim", "555"}, {"a, ", ""}};
  const QList<QStringList> four{{"Name", "Address", "Address Line 2", "City, State, Zip Code"},
                                {"Acme, Jo", "1 Main St", "Suite 4", "Troy, NY  12180"},
                                {"Bo, ", "22 Elm", "", ", "}};
  for (const auto& rows : {two, four}) {
    const QString text = viewerClipboardText(rows, width);
    EXPECT_EQ(text, clipboardOneBlankAtATime(rows, width));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_EQ(text.count('\r'), rows.size());
  }
  // A heading without data rows gives no text at all, not a lone heading line.
  EXPECT_TRUE(viewerClipboardText({{"Name", "Fax"}}, width).isEmpty());
}

TEST_F(ViewerRulesTest, WebAddresses) {
  struct Case {
    const char* cell;
    const char* opened;  // nullptr: refused
  };
  const QList<Case> cases{
      {"HTTPS://x.org", "HTTPS://x.org"},
      {"  www.Example.com", "http://www.Example.com"},
      {"http://a.b/c?d=1", "http://a.b/c?d=1"},
      {"ww.x.com", nullptr},
      {"abc", nullptr},
      {"jo@x.com", nullptr},
      {"HTTP", nullptr},
      {"httpd.sh", nullptr},
      {"WWW.exe", "http://WWW.exe"},
      {"   ", nullptr},
      {"ftp://x.org", nullptr},
  };
  for (const Case& k : cases) {
    const auto got = viewerWebAddress(QString::fromLatin1(k.cell));
    if (k.opened) {
      ASSERT_TRUE(got) << k.cell;
      EXPECT_EQ(*got, QString::fromLatin1(k.opened));
    } else {
      EXPECT_FALSE(got) << k.cell;
    }
  }
}

TEST_F(ViewerRulesTest, ModemPortNumbersStoredAndTyped) {
  struct Case {
    const char* text;
    int stored;  // read from the setting
    int typed;   // typed into a port box
  };
  // Ports run from 1 to 255; outside that a stored text falls back to port 1 and a typed one gives
  // 0, meaning no port. Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. "1e9" is
  // read with its exponent and is therefore too large.
  const Case cases[] = {
      {"", 1, 0},        {" 3", 3, 3},  {"0", 1, 0},  {"4", 4, 4},   {"2.5", 2, 2},        {"3.5", 4, 4},
      {"255", 255, 255}, {"256", 1, 0}, {"-2", 1, 0}, {"abc", 1, 0}, {"7 and more", 7, 7}, {"1e9", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(viewerStoredPort(QString::fromLatin1(c.text)), c.stored);
    EXPECT_EQ(viewerPortAnswer(QString::fromLatin1(c.text)), c.typed);
  }
}

}  // namespace
}  // namespace qm::test
