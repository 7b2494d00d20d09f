#include "vehiclehistory/servicehistory.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"
#include "vehiclehistory/fuellog.h"

namespace qm::vehiclehistory {

QString historyFileName(HistoryKind kind, int slot) {
  return (kind == HistoryKind::Maintenance ? QStringLiteral("MCar") : QStringLiteral("RCar")) +
         QString::number(slot) + QStringLiteral(".Fil");
}

QString HistoryActionText(const QString& actionName) {
  static const std::pair<const char*, const char*> kPresets[] = {
      {"Change Oil and Filter", "Changed Oil and Filter"},
      {"Rotate Tires", "Rotated Tires"},
      {"Inspect Brake Linings", "Inspected or Replaced Brake Linings"},
      {"Replace Air Filter", "Replaced Air Filter"},
      {"Replace Coolant", "Replaced Engine Coolant"},
      {"Replace Spark Plugs", "Replaced Spark Plugs"},
      {"Replace Timing Belt", "Replaced Timing Belt"},
  };
  const QString name = actionName.trimmed();
  for (const auto& [preset, recorded] : kPresets)
    if (name == QLatin1String(preset)) return QString::fromLatin1(recorded);
  return name;
}

QString readerDate(const QString& item, bool dayFirst) {
  const QString trimmed = item.trimmed();
  if (trimmed.isEmpty()) return QString();
  const std::optional<QDate> d = fmt::parseDate(trimmed);
  const QString shown = d ? fmt::formatDate(*d, u"m/d/yyyy") : item;
  return dayFirst ? fmt::exchangeDayAndMonth(shown.trimmed()) : shown;
}

HistoryList parseHistory(const QByteArray& bytes, bool dayFirst) {
  HistoryList out;
  ItemReader reader(bytes);
  while (out.size() < kHistoryCapacity) {
    QString items[4];
    int n = 0;
    for (; n < 4; ++n) {
      const Item item = reader.next();
      if (item.isEnd()) break;
      items[n] = item.toText();
    }
    if (n < 4) break;  // a last group of fewer than four items is no entry
    out.append({items[0], readerDate(items[1], dayFirst), items[2], items[3]});
  }
  return out;
}

HistoryRead readHistoryFile(HistoryKind kind, int slot, bool dayFirst) {
  HistoryRead result;
  const QString name = historyFileName(kind, slot);
  if (!ProgramFolder::exists(name)) return result;
  // 6,000 entries of four items, with room: a damaged file opens at once.
  const std::optional<QByteArray> bytes = readBoundedFile(ProgramFolder::filePath(name), {qint64(16) << 20, 4096});
  if (!bytes) {
    result.status = HistoryRead::Status::Unreadable;
    return result;
  }
  result.status = HistoryRead::Status::Read;
  result.entries = parseHistory(*bytes, dayFirst);
  return result;
}

QByteArray historyBytes(const HistoryList& entries) {
  ItemWriter w;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (i > 0 && entries[i] == entries[i - 1]) continue;
    const HistoryEntry& e = entries[i];
    w.text(e.mileage).text(e.date).text(e.description).text(e.cost);
  }
  return w.bytes();
}

WriteResult writeHistoryFile(HistoryKind kind, int slot, const HistoryList& entries) {
  return saveWholeFile(ProgramFolder::filePath(historyFileName(kind, slot)), historyBytes(entries));
}

float historySortKey(const QString& mileage) { return static_cast<float>(fmt::numericValue(mileage)); }

void sortHistory(HistoryList& entries) {
  const qsizetype n = entries.size();
  if (n < 2) return;
  std::vector<float> keys(static_cast<size_t>(n));
  for (qsizetype i = 0; i < n; ++i) keys[size_t(i)] = historySortKey(entries[i].mileage);
  if (std::is_sorted(keys.begin(), keys.end())) return;
  // Each pass takes the entry at i as the pivot and moves every later entry with a smaller
  // key to position i, then passes again from the same place until nothing moves.
  std::vector<qsizetype> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  for (size_t i = 0; i + 1 < size_t(n);) {
    const float pivot = keys[i];
    bool moved = false;
    for (size_t j = i + 1; j < size_t(n); ++j) {
      if (pivot > keys[j]) {
        std::rotate(keys.begin() + qsizetype(i), keys.begin() + qsizetype(j), keys.begin() + qsizetype(j) + 1);
        std::rotate(order.begin() + qsizetype(i), order.begin() + qsizetype(j), order.begin() + qsizetype(j) + 1);
        moved = true;
      }
    }
    if (!moved) ++i;
  }
  HistoryList sorted;
  sorted.reserve(n);
  for (qsizetype k : order) sorted.append(std::move(entries[k]));
  entries = std::move(sorted);
}

HistoryList mergeHistories(const HistoryList& maintenance, const HistoryList& repairs) {
  HistoryList all = maintenance + repairs;
  sortHistory(all);
  return all;
}

double historyCostValue(const QString& cost) {
  const std::optional<double> v = fmt::plainNumber(cost);
  return v ? fmt::roundHalfAway(*v, 2) : fmt::val(cost);
}

double historyTotalCost(const HistoryList& entries) {
  double total = 0;
  for (const HistoryEntry& e : entries) total += historyCostValue(e.cost);
  return total;
}

DeletionResult deleteHistoryEntry(HistoryKind kind, int slot, const HistoryList& shown, qsizetype index) {
  DeletionResult r;
  HistoryList rest = shown;
  if (index >= 0 && index < rest.size()) rest.removeAt(index);
  if (rest.size() != shown.size()) {
    const WriteResult w =
        rest.isEmpty() ? saveWholeFile(ProgramFolder::filePath(historyFileName(kind, slot)), ItemWriter().text(QStringLiteral(" ")).bytes())
                       : writeHistoryFile(kind, slot, rest);
    r.ok = w.ok;
    r.error = w.error;
  }
  r.entries = readHistoryFile(kind, slot, false).entries;
  sortHistory(r.entries);
  return r;
}

namespace {

// Entries are compared as their four texts, each trimmed, never joined into one text, so
// a colon in a user's own action name is kept.
bool sameEntry(const HistoryEntry& a, const HistoryEntry& b) {
  return a.mileage.trimmed() == b.mileage.trimmed() && a.date.trimmed() == b.date.trimmed() &&
         a.description.trimmed() == b.description.trimmed() && a.cost.trimmed() == b.cost.trimmed();
}

bool fail(RecordingResult& r, HistoryKind kind, int slot, const QString& why) {
  r.ok = false;
  r.failedFile = historyFileName(kind, slot);
  r.error = why;
  return false;
}

}  // namespace

RecordingResult RecordServiceHistory(const RecordingInput& input) {
  RecordingResult r;
  // The stored entries, in the readers' form: what this save writes back is the file as it
  // is now plus the new actions, never a list that may be stale. A file that exists but
  // cannot be read is not rewritten.
  const HistoryRead stored = readHistoryFile(HistoryKind::Maintenance, input.slot, input.dayFirst);
  if (!stored.ok()) {
    fail(r, HistoryKind::Maintenance, input.slot, QStringLiteral("the file could not be read"));
    return r;
  }
  HistoryList maintenance = stored.entries;
  for (const ScheduleRowValues& row : input.schedule) {
    if (row.action.trimmed().isEmpty() || row.mileage.trimmed().isEmpty()) continue;
    const HistoryEntry entry{row.mileage.trimmed(), readerDate(row.date, false), HistoryActionText(row.action),
                             row.cost.trimmed()};
    const bool known = std::any_of(maintenance.cbegin(), maintenance.cend(),
                                   [&](const HistoryEntry& e) { return sameEntry(e, entry); });
    if (known) continue;
    if (maintenance.size() >= kHistoryCapacity) {
      r.maintenanceFull = true;
      continue;
    }
    maintenance.append(entry);
  }
  sortHistory(maintenance);
  if (const WriteResult w = writeHistoryFile(HistoryKind::Maintenance, input.slot, maintenance); !w) {
    fail(r, HistoryKind::Maintenance, input.slot, w.error);
    return r;
  }

  HistoryList repairs;
  for (const HistoryEntry& row : input.repairRows) {
    if (row.mileage.trimmed().isEmpty() && row.description.trimmed().isEmpty()) continue;
    if (repairs.size() >= kHistoryCapacity) break;
    repairs.append({row.mileage.trimmed(), row.date.trimmed(), row.description.trimmed(), row.cost.trimmed()});
  }
  if (!repairs.isEmpty()) {
    sortHistory(repairs);
    if (const WriteResult w = writeHistoryFile(HistoryKind::Repair, input.slot, repairs); !w) {
      fail(r, HistoryKind::Repair, input.slot, w.error);
      return r;
    }
  } else if (input.dayFirst) {
    // The save writes the vehicle's files month first from now on: a repair file the grid
    // leaves alone is written again in that order.
    const HistoryRead old = readHistoryFile(HistoryKind::Repair, input.slot, true);
    if (old.status == HistoryRead::Status::Read) {
      if (const WriteResult w = writeHistoryFile(HistoryKind::Repair, input.slot, old.entries); !w) {
        fail(r, HistoryKind::Repair, input.slot, w.error);
        return r;
      }
    }
  }

  // Read back as the files now hold them (month first).
  r.maintenance = readHistoryFile(HistoryKind::Maintenance, input.slot, false).entries;
  r.repairs = readHistoryFile(HistoryKind::Repair, input.slot, false).entries;
  sortHistory(r.maintenance);
  sortHistory(r.repairs);
  r.all = mergeHistories(r.maintenance, r.repairs);
  return r;
}

}  // namespace qm::vehiclehistory
