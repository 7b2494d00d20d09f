/*
 * Fits typed text to a mask of places. The constructor turns the mask into places_, each either a
 * kind of character or a literal; fit then walks the text and the places side by side and builds a
 * new text. EditMaskValidator runs it on the editor's input and writes the result back, so
 * separators appear as the user types.
 */
#include "platform/grid/editmask.h"

namespace qm {

EditMask::EditMask(const QString& mask) {
  for (qsizetype i = 0; i < mask.size(); ++i) {
    const QChar m = mask[i];
    // A "\" that ends the mask has nothing to escape and stands for itself.
    if (m == u'\\' && i + 1 < mask.size()) {
      places_.push_back({QChar(), mask[++i]});
    } else if (m == u'9' || m == u'#') {
      places_.push_back({u'9', QChar()});
    } else if (m == u'?') {
      places_.push_back({u'?', QChar()});
    } else if (m == u'A' || m == u'a') {
      places_.push_back({u'A', QChar()});
    } else if (m == u'&' || m == u'C') {
      places_.push_back({u'&', QChar()});
    } else {
      places_.push_back({QChar(), m});
    }
  }
}

bool EditMask::takes(QChar kind, QChar c) {
  switch (kind.unicode()) {
    case u'9': return c >= u'0' && c <= u'9';
    case u'?': return c.isLetter();
    case u'A': return c.isLetterOrNumber();
    case u'&': return !c.isNull() && c.category() != QChar::Other_Control;
    default: return false;
  }
}

std::optional<QString> EditMask::fit(const QString& text, int* cursor, bool pastTheEnd) const {
  QString out;
  out.reserve(text.size());
  size_t place = 0;
  int newCursor = cursor ? *cursor : 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (place >= places_.size()) {
      const QChar last = places_.empty() ? QChar() : places_.back().kind;
      if (!pastTheEnd || last.isNull() || !takes(last, c)) return std::nullopt;
      out += c;
      continue;
    }
    const Place& p = places_[place];
    if (p.kind.isNull()) {
      if (c == p.literal) {
        out += c;
        ++place;
        continue;
      }
      // Put in the separators that were skipped, then the character in the next place.
      size_t next = place;
      // Typing "031" under "99/99": the "1" meets "/", so literals becomes "/" and the text
      // "03/1". A mask that ends in separators leaves no place for the character and refuses it.
      QString literals;
      while (next < places_.size() && places_[next].kind.isNull()) literals += places_[next++].literal;
      if (next >= places_.size() || !takes(places_[next].kind, c)) return std::nullopt;
      out += literals;
      out += c;
      if (cursor && i < *cursor) newCursor += int(literals.size());
      place = next + 1;
      continue;
    }
    if (!takes(p.kind, c)) return std::nullopt;
    out += c;
    ++place;
  }
  if (cursor) *cursor = std::min(newCursor, int(out.size()));
  return out;
}

EditMaskValidator::EditMaskValidator(const QString& mask, QObject* parent) : QValidator(parent), mask_(mask) {}

QValidator::State EditMaskValidator::validate(QString& input, int& pos) const {
  // An empty mask has no places, so fit would refuse every character; here it means no rule.
  if (mask_.isEmpty()) return Acceptable;
  auto fitted = mask_.fit(input, &pos, true);
  if (!fitted) return Invalid;
  input = *fitted;
  return Acceptable;
}

}  // namespace qm
