#pragma once
// The formatting a run of text shows: what its character format sets, and for the rest
// the document's default font.
#include <QColor>
#include <QFont>
#include <QString>
#include <optional>

class QTextCharFormat;

namespace qm {

struct CharValues {
  QString family;
  double points = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::optional<QColor> colour;  // none: the automatic text colour

  bool operator==(const CharValues&) const = default;
};

CharValues charValues(const QTextCharFormat& format, const QFont& base);

}  // namespace qm
