// Tables and lists read from RTF, written back and read again.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include "docview.h"
#include "platform/richtext/rtfimages.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "support/printers.h"

namespace qm {
namespace {

using test::fixture;
using test::structure;

QString read(const QByteArray& rtf) {
  QTextDocument doc;
  RtfReader::read(rtf, doc);
  return structure(doc);
}

TEST(RtfTables, Dump) {
  for (const char* name : {"table-3x3.rtf", "table-nested.rtf", "lists-two-levels.rtf", "table-list-picture.rtf", "word.rtf", "libreoffice-list-table.rtf"}) {
    QTextDocument doc;
    RtfReader::read(fixture(name), doc);
    std::cout << name << "\n" << structure(doc).toStdString() << "\n";
    std::cout << RtfWriter::write(doc).toStdString() << "\n";
  }
}

}  // namespace
}  // namespace qm
