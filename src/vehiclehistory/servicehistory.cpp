#include "vehiclehistory/servicehistory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"
#include "vehiclehistory/fuellog.h"

namespace qm::vehiclehistory {

QString historyFileName(HistoryKind kind, int slot) {
  return (kind == HistoryKind::Maintenance ? QStringLiteral("MCar") : QStringLiteral("RCar")) + QString::number(slot) +
         QStringLiteral(".Fil");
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
  // An entry takes at least 16 bytes (four quoted items on their lines).
  out.reserve(std::min<qsizetype>(kHistoryCapacity, bytes.size() / 16));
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

namespace {

// The entries of a list still to be placed, with their keys in a tree of minima: the
// smallest key left and every key below a pivot are found without walking the list. A key
// that never compares smaller (NaN, infinity) stands as infinity, like a place emptied.
class PendingList {
 public:
  PendingList(std::vector<qsizetype> items, const std::vector<float>& keys) : items_(std::move(items)) {
    while (leaves_ < items_.size()) leaves_ *= 2;
    min_.assign(2 * leaves_, kNever);
    for (size_t i = 0; i < items_.size(); ++i) {
      const float k = keys[size_t(items_[i])];
      min_[leaves_ + i] = std::isnan(k) ? kNever : k;
    }
    for (size_t i = leaves_ - 1; i >= 1; --i) min_[i] = std::min(min_[2 * i], min_[2 * i + 1]);
    taken_.assign(items_.size(), false);
  }
  // The next entry in list order not yet placed or taken out, or -1.
  qsizetype next() {
    while (at_ < items_.size() && taken_[at_]) ++at_;
    if (at_ >= items_.size()) return -1;
    const qsizetype entry = items_[at_];
    empty(at_++);
    return entry;
  }
  float smallestLeft() const { return min_[1]; }
  // Takes out every entry left with a key below pivot, in list order.
  std::vector<qsizetype> takeBelow(float pivot) {
    std::vector<qsizetype> out;
    std::vector<size_t> stack{1};
    while (!stack.empty()) {
      const size_t node = stack.back();
      stack.pop_back();
      if (!(pivot > min_[node])) continue;
      if (node >= leaves_) {
        const size_t i = node - leaves_;
        out.push_back(items_[i]);
        taken_[i] = true;
        empty(i);
      } else {
        stack.push_back(2 * node + 1);  // the right half after the left
        stack.push_back(2 * node);
      }
    }
    return out;
  }

 private:
  static constexpr float kNever = std::numeric_limits<float>::infinity();
  void empty(size_t i) {
    size_t node = leaves_ + i;
    min_[node] = kNever;
    for (node /= 2; node >= 1; node /= 2) min_[node] = std::min(min_[2 * node], min_[2 * node + 1]);
  }
  std::vector<qsizetype> items_;
  std::vector<bool> taken_;
  std::vector<float> min_;
  size_t leaves_ = 1;
  size_t at_ = 0;
};

}  // namespace

void sortHistory(HistoryList& entries) {
  const qsizetype n = entries.size();
  if (n < 2) return;
  std::vector<float> keys(static_cast<size_t>(n));
  for (qsizetype i = 0; i < n; ++i) keys[size_t(i)] = historySortKey(entries[i].mileage);
  if (std::is_sorted(keys.begin(), keys.end())) return;
  // The order of the passes the history has always been sorted by: each takes the entry at
  // the front as its pivot and moves every later entry with a smaller key to the front, each
  // before the one moved before it, then passes again from the same place until nothing
  // moves. Worked out without the moves: a pass whose pivot has no smaller key behind it
  // leaves the pivot in its place; otherwise the entries it moves come first, sorted the same
  // way in the order the pass left them (reversed), then the pivot, then the entries it left
  // behind, sorted the same way in their order (none of their keys is below the pivot's, so
  // no later pass among the moved entries touches them).
  struct Step {
    std::unique_ptr<PendingList> list;  // a list to sort, or
    qsizetype entry = -1;               // an entry to place
  };
  std::vector<qsizetype> order;
  order.reserve(size_t(n));
  std::vector<qsizetype> all(static_cast<size_t>(n));
  std::iota(all.begin(), all.end(), 0);
  std::vector<Step> steps;
  steps.push_back({std::make_unique<PendingList>(std::move(all), keys)});
  while (!steps.empty()) {
    if (steps.back().entry >= 0) {
      order.push_back(steps.back().entry);
      steps.pop_back();
      continue;
    }
    PendingList& list = *steps.back().list;
    const qsizetype pivot = list.next();
    if (pivot < 0) {
      steps.pop_back();
      continue;
    }
    const float key = keys[size_t(pivot)];
    if (!(key > list.smallestLeft())) {
      order.push_back(pivot);
      continue;
    }
    std::vector<qsizetype> moved = list.takeBelow(key);
    std::reverse(moved.begin(), moved.end());
    // The list goes on after the pivot with the entries left behind.
    steps.push_back({nullptr, pivot});
    steps.push_back({std::make_unique<PendingList>(std::move(moved), keys)});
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
    const WriteResult w = rest.isEmpty() ? saveWholeFile(ProgramFolder::filePath(historyFileName(kind, slot)),
                                                         ItemWriter().text(QStringLiteral(" ")).bytes())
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
