/*
 * Turns a fuel log file into grid texts and back, and adds up the totals. Reading runs from
 * readFuelLog through parseFuelLog to shownFuelRow, which formats one entry; writing runs from
 * writeFuelLog through fuelLogBytes, which drops blank rows. No state is kept between calls, and
 * the totals are worked out by reading the numbers back out of the cell texts.
 */
#include "vehiclehistory/fuellog.h"

#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"
#include "vehiclehistory/servicehistory.h"

namespace qm::vehiclehistory {

QString fuelLogFileName(int slot) { return QStringLiteral("GCar") + QString::number(slot) + QStringLiteral(".Fil"); }

namespace {

// A reading column's text: the number in its format, or the item unchanged.
QString readingText(const QString& item, QStringView pattern, int blanks) {
  // Text that is no number is shown as stored; 1200.5 is rounded half away from zero and shows as
  // 1,201.
  const std::optional<double> v = fmt::plainNumber(item);
  if (!v) return item;
  return fmt::formatNumber(fmt::roundHalfAway(*v), pattern, blanks);
}

// A decimal column's text: the single-precision value in its format, or an empty cell.
QString decimalText(const QString& item, QStringView pattern, int blanks) {
  // Unlike a reading, an item that is no number becomes an empty cell here.
  const std::optional<double> v = fmt::plainNumber(item);
  if (!v) return QString();
  return fmt::formatNumber(double(float(*v)), pattern, blanks);
}

double totalValue(const QString& text) { return fmt::plainNumber(text).value_or(0); }

}  // namespace

FuelRow shownFuelRow(const FuelRow& items, bool dayFirst) {
  FuelRow row;
  row[0] = readerDate(items[0], dayFirst);
  row[1] = readingText(items[1], u"#,###,###", 9);
  row[2] = readingText(items[2], u"#,###,###", 10);
  row[3] = readingText(items[3], u"#,###,###", 6);
  row[4] = decimalText(items[4], u"##0.00", 4);
  row[5] = decimalText(items[5], u"##,##0.00", 8);
  row[6] = decimalText(items[6], u"Currency", 2);
  return row;
}

QList<FuelRow> parseFuelLog(const QByteArray& bytes, bool dayFirst) {
  QList<FuelRow> rows;
  ItemReader reader(bytes);
  while (!reader.atEnd() && rows.size() < kFuelRows) {
    FuelRow items;
    for (QString& item : items) {
      // An end inside an entry leaves its remaining items empty, and the shortened entry is still
      // appended.
      const Item it = reader.next();
      if (it.isEnd()) break;
      item = it.toText();
    }
    rows.append(shownFuelRow(items, dayFirst));
  }
  return rows;
}

FuelLogRead readFuelLog(int slot, bool dayFirst) {
  FuelLogRead result;
  const QString name = fuelLogFileName(slot);
  if (!ProgramFolder::exists(name)) return result;
  // Set before the read, so a log that fails to read is still told apart from a vehicle without a
  // file.
  result.missing = false;
  // A file that cannot be read shows as an empty log.
  // 3,000 rows of seven short items, with room: a damaged file opens at once.
  if (const std::optional<QByteArray> bytes = readBoundedFile(ProgramFolder::filePath(name), {qint64(4) << 20, 1024}))
    result.rows = parseFuelLog(*bytes, dayFirst);
  return result;
}

bool isFuelEntry(const FuelRow& row) {
  return !row[0].trimmed().isEmpty() || !row[1].trimmed().isEmpty() || !row[2].trimmed().isEmpty();
}

QByteArray fuelLogBytes(const QList<FuelRow>& gridRows) {
  ItemWriter w;
  for (qsizetype r = 0; r < gridRows.size() && r < kFuelRows; ++r) {
    // Skipped rows close up: entries in grid rows 1 and 3 come back as rows 1 and 2 at the next
    // read.
    if (!isFuelEntry(gridRows[r])) continue;
    for (const QString& cell : gridRows[r]) w.text(cell.trimmed());
  }
  return w.bytes();
}

WriteResult writeFuelLog(int slot, const QList<FuelRow>& gridRows) {
  return saveWholeFile(ProgramFolder::filePath(fuelLogFileName(slot)), fuelLogBytes(gridRows));
}

FuelTotals computeFuelTotals(const QList<FuelRow>& gridRows) {
  FuelTotals t;
  double perUnitSum = 0;
  for (qsizetype r = 0; r < gridRows.size() && r < kFuelRows; ++r) {
    const FuelRow& row = gridRows[r];
    const double distance = totalValue(row[3]);
    const double fuel = totalValue(row[4]);
    const double perUnit = totalValue(row[5]);
    const double cost = totalValue(row[6]);
    // A row with fuel alone is passed over, and its fuel stays out of the sum.
    if (!(distance > 0 || perUnit > 0 || cost > 0)) continue;
    ++t.entries;
    t.distance += distance;
    t.fuel += fuel;
    perUnitSum += perUnit;
    t.cost += cost;
  }
  // The average is weighted by fuel: 300 on 10 and 200 on 15 give 500 / 25 = 20.00, not the mean
  // of the two rates.
  t.average = t.entries > 0 && t.fuel != 0 ? t.distance / t.fuel : perUnitSum;
  t.distanceText = fmt::formatNumber(t.distance, u"###,###0.00") + QString(4, u' ');
  t.fuelText = fmt::formatNumber(t.fuel, u"###,###0.00") + QString(4, u' ');
  t.averageText = fmt::formatNumber(t.average, u"###0.00") + QString(8, u' ');
  t.costText = fmt::formatNumber(t.cost, u"Currency") + QString(5, u' ');
  return t;
}

}  // namespace qm::vehiclehistory
