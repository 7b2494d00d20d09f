#pragma once
// The rules of the two record viewers, kept apart from their screens: the item options of
// each record kind, the name list, the grid row of a record for an item, the name search,
// the clipboard text of the grid and the web address test. QtCore only.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "files/recordfileset.h"

namespace qm {

// The icon an item view shows beside the options.
enum class ViewerIcon { None, DialPersonal, DialBusiness, Web };

struct ViewerOption {
  const char* caption;  // as stored
  int box;              // the record box of the item; for an address view its first address line
  bool address;         // the four-column address view
  ViewerIcon icon;
  bool picture = false;  // the last option: opens the picture pages
};

// What tells the contact viewer from the employee viewer.
struct ViewerTable {
  const char* name;
  RecordKind kind;
  const char* caption;
  const char* callerName;
  std::vector<ViewerOption> options;
  int firstView;                // the option selected at design
  const char* pictureScreen;    // shown by the picture option
  const char* pictureWhat;      // the not-available text while it is missing
  bool trimBoth;                // items, address parts and the searched name lose leading blanks too
  bool writesOutBus;            // "Bus. Phone" headed "Business Phone"
  int telephoneBoxAddress;      // the row's telephone in the address view
  int telephoneBoxOther;        // and in every other view
  double nameWidth;             // column 0 as a share of the grid's width
  const char* printCaption;     // Options menu item mOPrt
  const char* completeCaption;  // Command6
  bool hasWebIcon;
  bool hasSecondGrid;

  int optionCount() const { return int(options.size()); }
  int pictureOption() const { return optionCount() - 1; }
  bool isAddressView(int option) const;
  // The heading of column 1 and the title panel for an option.
  QString heading(int option) const;
};

const ViewerTable& contactViewerTable();
const ViewerTable& employeeViewerTable();

// The hidden name list: the listed index texts as stored, in name-list order.
struct ViewerNameList {
  QStringList entries;
  // The index holds records but no live one: the step chose no item view.
  bool noView = false;
};
ViewerNameList loadViewerNameList(const RecordFileSet& files);

// One grid row of a record.
struct ViewerRow {
  QString name;
  QString item;      // the item, or the first address line
  QString line2;     // address views
  QString cityLine;  // address views
  QString telephone;
};

// The row of a record for an option, or nothing when its item is empty.
std::optional<ViewerRow> viewerRow(const ViewerTable& table, QByteArrayView record, int option);
// The name the search looks at: the two name fields, each trimmed as the screen trims,
// joined by ", ".
QString viewerSearchName(const ViewerTable& table, QByteArrayView record);
// The search rule: the box's text, trimmed as the screen trims, occurs in the name without
// regard to case; an empty text occurs in every name.
bool viewerNameMatches(const ViewerTable& table, QByteArrayView record, const QString& searchBoxText);
// The same in two steps, for a load that tests every record against one text: the text as
// the rule compares it, then the test.
QString viewerSearchKey(const ViewerTable& table, const QString& searchBoxText);
bool viewerNameContains(const ViewerTable& table, QByteArrayView record, const QString& key);

// The clipboard text of grid texts (rows[0] the headings, then the listed rows), the
// columns lined up with blanks by width, each line ended by CR alone. Each cell is measured
// once and the blanks counted from the blank's width, which gives the text of adding one
// blank at a time for a measure that adds up (the width of a text is the sum of its parts).
QString viewerClipboardText(const QList<QStringList>& rows, const std::function<int(const QString&)>& width);

// The dialer's port numbers: the stored text gives its number rounded to a whole number,
// port 1 when it is empty, 0 or no port number; a typed answer gives its number when it is
// a port number (1 to 255 after rounding), else 0.
int viewerStoredPort(const QString& stored);
int viewerPortAnswer(const QString& answer);
inline constexpr int kMaxModemPort = 255;

// The web page of a cell text, or nothing when the text is no web address.
std::optional<QString> viewerWebAddress(const QString& cellText);

}  // namespace qm
