#pragma once
// The business-resource links of the Information Advisor: seven federal pages and, for
// each of the 50 states, the District of Columbia and Puerto Rico, a panel title and four
// link buttons. The table is fixed in the program; nothing is read from a file.
//
// Captions keep their access-key marks: "&&" shows one "&". An empty address leaves its
// button disabled.
#include <QString>
#include <array>

namespace qm {

struct FederalLink {
  QString caption;
  QString address;
  int topTwips;  // top of the button in its panel
};

inline constexpr int kFederalLinkCount = 7;
// Indexed as the buttons: 0 to 6.
const std::array<FederalLink, kFederalLinkCount>& federalLinks();

inline constexpr int kStateLinkButtons = 4;
inline constexpr int kStateOptionCount = 52;

struct StateResourceRow {
  QString option;                                   // caption of the state option
  QString title;                                    // caption of the links panel
  std::array<QString, kStateLinkButtons> captions;  // empty: the default caption stays
  std::array<QString, kStateLinkButtons> addresses;
};

// The captions every row starts from.
const std::array<QString, kStateLinkButtons>& defaultStateLinkCaptions();
// One row per option index, 0 to 51.
const std::array<StateResourceRow, kStateOptionCount>& stateResourceTable();

}  // namespace qm
