#pragma once
// Who is on the picture pages and in which order: the live entries of a record kind's name
// index in name-list order (List1), and the record numbers of the people shown (List2, the
// people list), all of them or only those with a picture path. Eight people a page; page p
// holds people (p - 1) * 8 + 1 to (p - 1) * 8 + 8, counted from 1. Nothing here is shown
// and nothing is written.
#include <QByteArray>
#include <QStringList>
#include <functional>

#include "files/recordfileset.h"

namespace qm {

inline constexpr int kPeoplePerPage = 8;

// A person counts as having a picture unless the path, trimmed, is empty or "**", or the
// path as stored is shorter than 5 characters. Whether the file exists plays no part.
bool PicturePathPresent(const QString& path);

struct PeopleList {
  QStringList List1;  // live index texts as stored, in name-list order
  QStringList List2;  // record numbers as decimal text, in List1's order
  // The scan met the empty text past the last whole record before any live entry (an index
  // of deleted entries only): the build ends there and the screen keeps what it showed.
  bool endedEarly = false;
};

// A further rule over one person of the list (a kind's own filter); true keeps the person.
using PeopleFilter = std::function<bool(qint64 recordNumber, const QString& picturePath)>;

// The index scan (deleted entries and empty records inside the file skipped; a number
// outside 2 to 20000 left out of List2), the one name-list order, and the picture rule when
// onlyWithPictures. The index and the picture-path file are read in one piece each.
// With emptyEnds unset, every empty text is skipped and the build never ends early.
PeopleList BuildPeopleList(const RecordFileSet& files, bool onlyWithPictures, const PeopleFilter& filter = {},
                           bool emptyEnds = true);

// Pages for a number of people: 0 for none, else the number divided by 8, rounded up.
qint64 PageCount(qint64 people);

// The 1-based first and last positions of page p in the people list (p below 1 counts as 1).
struct PagePositions {
  qint64 first = 1;
  qint64 last = kPeoplePerPage;
};
PagePositions PositionsOfPage(qint64 page);

}  // namespace qm
