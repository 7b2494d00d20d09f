#pragma once
// List properties the RTF reader sets on a QTextListFormat for what Qt keeps no property
// of its own for, and that the RTF writer writes back, with the number text they give.
#include <QString>
#include <QTextFormat>

namespace qm::rtflist {

// The first number of the level (\levelstartat), when it is not 1. Qt numbers a list's
// items from 1, so the items of such a list have their numbers drawn (listnumbers.h), and
// the number an item shows for readers without lists, and the level's start, are written
// from this.
inline constexpr int Start = QTextFormat::UserProperty + 40;

// The first number of a list of this format: its Start, else 1.
inline int startOf(const QTextListFormat& f) { return f.hasProperty(Start) ? f.intProperty(Start) : 1; }

// The level's number text (\leveltext) when it is more than the level's own number
// followed by a full stop: its characters, with the characters 0 to 8 standing for the
// number of that level (so "\x00.\x01" is "1.1" at the second level). The list's number
// prefix and suffix show it, the parent levels' numbers taken from the items they follow.
inline constexpr int LevelText = QTextFormat::UserProperty + 41;

// The number n in the numbered list style (decimal, roman or letters).
QString numberText(int n, int style);

}  // namespace qm::rtflist
