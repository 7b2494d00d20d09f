/*
 * Scans raw RTF bytes in place, without building a tree, and separately draws the kept text in the
 * editor. The scanning functions share one reading of backslashes: a letter after one starts a
 * control word, any other byte is an escaped character. Group ends, text groups and renumbering
 * build on that, so escaped braces and backslashes are not taken for structure. The drawing side
 * takes its text from a property of the object's character format, and works once its handler is
 * registered with a document's layout.
 */
#include "platform/richtext/keptgroups.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QTextFormat>
#include <array>

#include "platform/richtext/rtfformats.h"

namespace qm::keptgroup {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The control word at raw[at] (a backslash): its letters, and the position after them.
std::string_view wordAt(QByteArrayView raw, qsizetype at, qsizetype* end) {
  qsizetype e = at + 1;
  while (e < raw.size() && isLetter(raw[e])) ++e;
  *end = e;
  // The view points into raw's bytes, so it must not outlive them.
  return std::string_view(raw.data() + at + 1, size_t(e - at - 1));
}

// Whether the text of groups that start with this word is shown.
bool showsText(std::string_view w) { return w == "footnote" || w == "shptxt"; }

bool namesFont(std::string_view w) { return w == "f" || w == "af"; }

bool namesColour(std::string_view w) {
  static constexpr std::array<std::string_view, 17> words = {
      "cf",      "cb",         "highlight",  "chcbpat", "chcfpat", "cbpat", "cfpat",       "brdrcf",     "clcbpat",
      "clcfpat", "clcbpatraw", "clcfpatraw", "trcbpat", "trcfpat", "ulc",   "tscellcbpat", "tscellcfpat"};
  for (std::string_view c : words)
    if (c == w) return true;
  return false;
}

// Shows the kept text of footnotes and text boxes; a kept group without text takes no room.
class KeptTextHandler : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  using QObject::QObject;

  // The layout reserves this size and hands it back to drawObject as rect, so both must use the
  // same font and padding or the text would no longer fit its frame.
  QSizeF intrinsicSize(QTextDocument* doc, int, const QTextFormat& format) override {
    const QString text = format.stringProperty(rtfformat::KeptText);
    if (text.isEmpty()) return {0, 0};
    return box(doc, format.toCharFormat(), text).size();
  }

  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int, const QTextFormat& format) override {
    const QString text = format.stringProperty(rtfformat::KeptText);
    if (text.isEmpty()) return;
    const QTextCharFormat f = format.toCharFormat();
    painter->save();
    painter->setPen(QPen(QColor(128, 128, 128), 1));
    painter->setBrush(Qt::NoBrush);
    // The half-unit inset centres the one-unit pen inside the rectangle, so the frame does not
    // spill over its edge.
    painter->drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
    painter->setFont(fontOf(f));
    painter->setPen(f.foreground().style() != Qt::NoBrush ? f.foreground().color() : QColor(Qt::black));
    painter->drawText(rect.adjusted(kPad, kPad, -kPad, -kPad), Qt::TextWordWrap, text);
    painter->restore();
    (void)doc;
  }

 private:
  static constexpr double kPad = 3;

  static QFont fontOf(const QTextCharFormat& f) {
    QFont font = f.font();
    // A 12 point font is shown at 9.6 and a 7 point one at 6, the floor. A font sized in pixels
    // has no positive point size and stays as it is.
    if (font.pointSizeF() > 0) font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.8));
    return font;
  }

  // The box the text takes: as wide as it is, up to most of the line, and as tall as its
  // lines wrapped to that width.
  static QRectF box(QTextDocument* doc, const QTextCharFormat& f, const QString& text) {
    const QFontMetricsF fm(fontOf(f));
    // A document without a set text width reports none above 0, so 600 stands in. With a text
    // width of 500 the box may take 450, which leaves 444 for the text inside the padding.
    const double line = doc && doc->textWidth() > 0 ? doc->textWidth() * 0.9 : 600;
    const double inner = std::max(40.0, line - 2 * kPad);
    const QRectF r = fm.boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, text);
    // Rounding up gives drawText at least the measured width; a slightly narrower box could wrap a
    // word onto a line that was not measured.
    return QRectF(0, 0, std::ceil(r.width()) + 2 * kPad, std::ceil(r.height()) + 2 * kPad);
  }
};

}  // namespace

bool isKeptDestination(std::string_view w) {
  static constexpr std::array<std::string_view, 22> words = {
      "footnote", "header",     "headerl", "headerr",   "headerf",   "footer",    "footerl",   "footerr",
      "footerf",  "annotation", "atnid",   "atnauthor", "atndate",   "atnref",    "atrfstart", "atrfend",
      "shp",      "shpgrp",     "object",  "mmath",     "mmathPara", "moMathPara"};
  for (std::string_view k : words)
    if (k == w) return true;
  return false;
}

bool isKeptMark(std::string_view w) { return w == "chftn" || w == "chatn"; }

// For a group written as a brace, \footnote and its text, with at 0, the result is "footnote" and
// after is 10. When the result is empty, after is left untouched, so test the result first.
std::string_view destinationAt(QByteArrayView raw, qsizetype at, qsizetype* after) {
  if (at >= raw.size() || raw[at] != '{') return {};
  qsizetype i = at + 1;
  while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\r' || raw[i] == '\n')) ++i;
  if (i + 1 < raw.size() && raw[i] == '\\' && raw[i + 1] == '*') i += 2;
  while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\r' || raw[i] == '\n')) ++i;
  if (i + 1 >= raw.size() || raw[i] != '\\' || !isLetter(raw[i + 1])) return {};
  qsizetype end = 0;
  const std::string_view w = wordAt(raw, i, &end);
  if (after) *after = end;
  return w;
}

// Depth starts at 1 for the brace the caller has passed. From 0 in "a{b}c}d" the inner pair brings
// it back to 1, and the brace at index 5 closes the group, giving 6.
qsizetype groupEnd(QByteArrayView raw, qsizetype from, int* open) {
  int depth = 1;
  qsizetype i = from;
  while (i < raw.size()) {
    const char c = raw[i++];
    if (c == '\\') {
      if (i >= raw.size()) break;
      if (isLetter(raw[i])) {
        qsizetype end = 0;
        const std::string_view w = wordAt(raw, i - 1, &end);
        i = end;
        // The bytes after \bin are raw data that may hold braces or backslashes, so they are
        // jumped over by their count.
        if (w == "bin") {
          qint64 n = 0;
          while (i < raw.size() && isDigit(raw[i])) {
            if (n < 1'000'000'000) n = n * 10 + (raw[i] - '0');
            ++i;
          }
          // One space after the number ends the control word and is not part of the counted data.
          if (i < raw.size() && raw[i] == ' ') ++i;
          // A count larger than what is left stops at the end of raw, and the group then counts as
          // unclosed.
          i += std::min<qint64>(n, raw.size() - i);
        }
      } else {
        ++i;  // an escaped character, braces and backslash included
      }
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth == 0) {
        if (open) *open = 0;
        return i;
      }
    }
  }
  if (open) *open = depth;
  return raw.size();
}

std::vector<QByteArrayView> textGroups(QByteArrayView raw) {
  std::vector<QByteArrayView> out;
  for (qsizetype i = 0; i < raw.size();) {
    const char c = raw[i];
    if (c == '\\') {
      i += 2;  // an escape or the first letter of a word: neither opens a group
      continue;
    }
    qsizetype after = 0;
    if (c == '{' && showsText(destinationAt(raw, i, &after))) {
      const qsizetype close = groupEnd(raw, i + 1);
      // The view keeps whatever follows the word, its delimiting space included. It refers to
      // raw's bytes, and for an unclosed group it runs to the end of raw.
      out.push_back(raw.sliced(after, close - after));
      i = close;
      continue;
    }
    ++i;
  }
  return out;
}

// If number turns font 2 into 5, "\f2 a" becomes "\f5 a". Everything else is copied through byte
// for byte.
QByteArray renumber(QByteArrayView raw, const std::function<int(Named, int)>& number) {
  QByteArray out;
  out.reserve(raw.size() + 16);
  qsizetype i = 0;
  while (i < raw.size()) {
    const char c = raw[i];
    if (c != '\\' || i + 1 >= raw.size()) {
      out += c;
      ++i;
      continue;
    }
    if (!isLetter(raw[i + 1])) {
      // Both bytes go together, so the second half of an escaped backslash cannot be read as the
      // start of a word: the text "\\f2" keeps its 2.
      out += raw.sliced(i, 2);
      i += 2;
      continue;
    }
    qsizetype end = 0;
    const std::string_view w = wordAt(raw, i, &end);
    qsizetype digits = end;
    if (digits < raw.size() && raw[digits] == '-') ++digits;
    const qsizetype numberStart = digits;
    qint64 n = 0;
    while (digits < raw.size() && isDigit(raw[digits])) {
      if (n < 1'000'000'000) n = n * 10 + (raw[digits] - '0');
      ++digits;
    }
    const bool hasNumber = digits > numberStart;
    // A word without a number has nothing to map, and numberStart differs from end when a minus
    // sign stands between them; both cases fall through to the plain copy.
    if (hasNumber && numberStart == end && (namesFont(w) || namesColour(w))) {
      out += raw.sliced(i, end - i);
      out += QByteArray::number(number(namesFont(w) ? Named::Font : Named::Colour, int(n)));
      i = digits;
      continue;
    }
    out += raw.sliced(i, digits - i);
    i = digits;
    if (w == "bin" && hasNumber) {
      if (i < raw.size() && raw[i] == ' ') out += raw[i++];
      // The data is copied unread, since bytes in it that happen to look like \f2 must not change.
      const qsizetype len = std::min<qint64>(n, raw.size() - i);
      out += raw.sliced(i, len);
      i += len;
    }
  }
  return out;
}

void showKeptText(QTextDocument& doc) {
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  // The handler is a child of the layout and is deleted with it. The registration belongs to this
  // layout, so a document given another layout needs this call again.
  layout->registerHandler(rtfformat::KeptGroupObject, new KeptTextHandler(layout));
}

}  // namespace qm::keptgroup

#include "keptgroups.moc"
