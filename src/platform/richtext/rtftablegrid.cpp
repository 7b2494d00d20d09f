#include "platform/richtext/rtftablegrid.h"

#include <algorithm>
#include <iterator>

namespace qm {

namespace {

// A side as a key that orders sides: twips times 64, plus the number of cells without a
// side of their own (no \cellx, or one left of the cell before) since the last real side,
// so that such cells take a column of no width of their own.
constexpr std::int64_t kSteps = 64;
std::int64_t key(int twips) { return std::int64_t(twips) * kSteps; }
int twipsOf(std::int64_t key) { return int(key >> 6); }  // floor division by kSteps
bool isReal(std::int64_t key) { return (key & (kSteps - 1)) == 0; }
// The left side of a row's first cell and the right side of its last: the table's own.
constexpr std::int64_t kFirst = INT64_MIN;
constexpr std::int64_t kLast = INT64_MAX;

}  // namespace

std::int64_t RtfTableGrid::nearestEdge(std::int64_t k) const {
  const auto after = edges_.lower_bound(k);
  if (after == edges_.end()) return *std::prev(after);
  if (after == edges_.begin()) return *after;
  const auto before = std::prev(after);
  return k - *before <= *after - k ? *before : *after;
}

std::vector<RtfTableGrid::Placed> RtfTableGrid::addRow(int left, const std::vector<Side>& cells) {
  std::vector<Placed> out(cells.size());
  if (cells.empty()) return out;
  struct Group {
    size_t first, last;
    std::int64_t right;
    bool vmerged;
  };
  std::vector<Group> groups;
  std::int64_t pos = key(left);
  for (size_t i = 0; i < cells.size(); ++i) {
    const Side& c = cells[i];
    std::int64_t right = key(c.right);
    if (!c.hasRight || right <= pos) right = pos + 1;
    pos = right;
    if (i > 0 && c.merged && c.vmerged == groups.back().vmerged) {
      groups.back().last = i;
      groups.back().right = right;
    } else {
      groups.push_back({i, i, right, c.vmerged});
    }
  }
  // The sides between cells join the table's; past its columns a side goes to the nearest
  // one, and a cell left without room of its own joins the cell before.
  std::vector<Group> kept;
  for (size_t g = 0; g < groups.size(); ++g) {
    Group group = groups[g];
    if (g + 1 < groups.size()) {
      std::int64_t right = group.right;
      if (!edges_.count(right) && edges_.size() >= size_t(kMaxColumns - 1)) right = nearestEdge(right);
      if (!kept.empty() && right <= kept.back().right) {
        kept.back().last = group.last;
        continue;
      }
      group.right = right;
      edges_.insert(right);
    }
    kept.push_back(group);
  }
  minLeft_ = std::min(minLeft_, key(left));
  maxRight_ = std::max(maxRight_, groups.back().right);

  std::vector<Slot> slots;
  slots.reserve(kept.size());
  for (size_t g = 0; g < kept.size(); ++g) {
    const std::int64_t l = g == 0 ? kFirst : kept[g - 1].right;
    const std::int64_t r = g + 1 == kept.size() ? kLast : kept[g].right;
    int place = -1;
    if (kept[g].vmerged) {
      for (const Slot& above : previous_)
        if (above.left == l && above.right == r) place = above.place;
    }
    bool starts = false;
    if (place >= 0) {
      places_[size_t(place)].rows = rows_ - places_[size_t(place)].row + 1;
    } else {
      place = int(places_.size());
      places_.push_back(Place{rows_, 1, l, r});
      starts = true;
    }
    for (size_t i = kept[g].first; i <= kept[g].last; ++i) out[i] = Placed{place, starts && i == kept[g].first};
    slots.push_back(Slot{l, r, place});
  }
  previous_ = std::move(slots);
  ++rows_;
  return out;
}

int RtfTableGrid::columnOf(const std::vector<std::int64_t>& edges, std::int64_t k) const {
  if (k == kFirst) return 0;
  if (k == kLast) return int(edges.size()) - 1;
  return int(std::lower_bound(edges.begin(), edges.end(), k) - edges.begin());
}

std::vector<RtfTableGrid::Column> RtfTableGrid::finish() {
  if (places_.empty()) return {};
  std::vector<std::int64_t> edges;
  edges.reserve(edges_.size() + 2);
  edges.push_back(minLeft_);
  edges.insert(edges.end(), edges_.begin(), edges_.end());
  edges.push_back(maxRight_);
  std::vector<Column> columns(edges.size() - 1);
  for (size_t c = 0; c < columns.size(); ++c) {
    const int width = twipsOf(edges[c + 1]) - twipsOf(edges[c]);
    columns[c] = Column{width, isReal(edges[c + 1]) && width > 0};
  }
  for (Place& p : places_) {
    p.column = columnOf(edges, p.left);
    p.columns = std::max(1, columnOf(edges, p.right) - p.column);
  }
  return columns;
}

int RtfTableGrid::leftTwips() const { return places_.empty() ? 0 : twipsOf(minLeft_); }

}  // namespace qm
