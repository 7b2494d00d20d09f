#include "platform/richtext/rtfwriter.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/richtext/charvalues.h"
#include "platform/richtext/keptgroups.h"
#include "platform/richtext/rtfformats.h"
#include "platform/richtext/rtfimages.h"
#include "platform/richtext/rtflistformat.h"
#include "platform/richtext/symbolfont.h"
#include "platform/win1252.h"

namespace qm {
namespace {

struct RunState {
  int font = 0;
  int halfPoints = 24;
  int colour = 0;  // colour table index; 0 is the automatic colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool caps = false;
  bool scaps = false;
  bool symbol = false;  // in a font of the symbol character set
};

const char kHex[] = "0123456789abcdef";

// Appends text as RTF: code page 1252 escaped as \'hh, anything beyond it as \uN with a
// question mark for readers that do not know \u.
void appendEscaped(QByteArray& out, QStringView text, bool inTable = false) {
  for (const QChar qc : text) {
    const char16_t u = qc.unicode();
    if (u >= 0x20 && u < 0x80) {
      if (u == '\\' || u == '{' || u == '}') out += '\\';
      if (inTable && u == ';') continue;
      out += char(u);
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u == 0x2028) {
      out += "\\line ";
    } else if (u < 0x20 || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1) {
      // paragraph, frame and object marks are written by the structure, not as text
    } else if (const int b = byteFor1252(qc); b >= 0x80) {
      out += "\\'";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += "\\u";
      out += QByteArray::number(int(qint16(u)));
      out += '?';
    }
  }
}

// Appends text in a font of the symbol character set: each character the font has as the
// font's own code, a letter or sign that is not itself in the font as \uN with that code as
// its fallback, so that readers of \u and readers of the codes show the same character.
// A character the font lacks is \uN with a question mark.
void appendSymbols(QByteArray& out, QStringView text, const QString& family) {
  const bool symbol = family.compare(u"Symbol", Qt::CaseInsensitive) == 0;
  const bool wingdings = family.compare(u"Wingdings", Qt::CaseInsensitive) == 0;
  for (const QChar qc : text) {
    const char16_t u = qc.unicode();
    int code = -1;
    if (u >= 0xF020 && u <= 0xF0FF) code = u - 0xF000;
    else if (symbol) code = symbolFontCode(u);
    else if (wingdings && u == 0x2022) code = 0x6C;  // the round bullet that lists use
    if (u == code && u < 0x80) {
      appendEscaped(out, QStringView(&qc, 1));
    } else if (u < 0x20 || u == 0x2028 || u == 0x2029 || u == 0xFFFC) {
      appendEscaped(out, QStringView(&qc, 1));
    } else {
      out += "\\u";
      out += QByteArray::number(int(qint16(u)));
      if (code >= 0x20) {
        out += "\\'";
        out += kHex[code >> 4];
        out += kHex[code & 15];
      } else {
        out += '?';
      }
    }
  }
}

QByteArray familyClass(const QString& name) {
  const QString n = name.toLower();
  if (n.contains(u"courier") || n.contains(u"mono")) return "\\fmodern";
  if (n.contains(u"times") || n.contains(u"roman") || (n.contains(u"serif") && !n.contains(u"sans"))) return "\\froman";
  if (n.contains(u"arial") || n.contains(u"helvetica") || n.contains(u"sans")) return "\\fswiss";
  return "\\fnil";
}

class Writer {
 public:
  explicit Writer(const QTextDocument& doc) : doc_(doc), base_(doc.defaultFont()) {
    fontIndex(base_.family());
    body_.reserve(doc.characterCount() * 11 / 10 + 256);
  }

  QByteArray write() {
    frame(doc_.rootFrame()->begin(), 0);
    QByteArray out;
    out.reserve(body_.size() + 512);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
      out += "{\\f";
      out += QByteArray::number(i);
      if (symbolFonts_.contains(i)) {
        out += "\\ftech\\fcharset2 ";
      } else if (const auto charset = fontCharsets_.constFind(i); charset != fontCharsets_.constEnd()) {
        out += familyClass(fonts_[i]);
        out += "\\fcharset" + QByteArray::number(*charset) + ' ';
      } else {
        out += familyClass(fonts_[i]);
        out += "\\fcharset0 ";
      }
      appendEscaped(out, fonts_[i], true);
      out += ";}";
    }
    out += "}\r\n";
    if (!colours_.isEmpty()) {
      out += "{\\colortbl ;";
      for (const QRgb c : colours_) {
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
               QByteArray::number(qBlue(c)) + ';';
      }
      out += "}\r\n";
    }
    if (!lists_.empty()) listTables(out);
    out += "\\uc1";
    out += body_;
    out += "}\r\n";
    return out;
  }

 private:
  // ---- structure ----

  // The content of a frame, the document's or a table cell's, at table depth depth.
  // Returns nothing: a cell's last paragraph is ended by the caller's cell mark instead
  // of \par when lastEnd is given.
  void frame(QTextFrame::iterator it, int depth, const char* lastEnd = nullptr) {
    std::vector<QTextFrame::iterator> items;
    for (; !it.atEnd(); ++it) items.push_back(it);
    for (size_t i = 0; i < items.size(); ++i) {
      const QTextFrame::iterator& item = items[i];
      if (QTextFrame* f = item.currentFrame()) {
        if (auto* t = qobject_cast<QTextTable*>(f)) table(t, depth + 1);
        else frame(f->begin(), depth);
        continue;
      }
      const QTextBlock b = item.currentBlock();
      // The empty paragraph the editor keeps before a table that opens a document or a
      // cell: reading the table makes it again.
      if (i == 0 && i + 1 < items.size() && b.length() == 1 && items[i + 1].currentFrame() &&
          qobject_cast<QTextTable*>(items[i + 1].currentFrame()))
        continue;
      block(b, depth, i + 1 == items.size() && lastEnd ? lastEnd : "\\par");
    }
  }

  static QByteArray cellMark(int depth) { return depth > 1 ? "\\nestcell" : "\\cell"; }

  void table(QTextTable* t, int depth) {
    const int rows = t->rows(), cols = t->columns();
    const QByteArray mark = cellMark(depth);
    for (int r = 0; r < rows; ++r) {
      const QByteArray def = rowDefinition(t, r);
      if (depth == 1) body_ += def + "\r\n";
      // A cell over several columns is one cell, as wide as they are; a cell over several
      // rows is an empty cell in each row below its first.
      for (int c = 0; c < cols;) {
        const QTextTableCell cell = t->cellAt(r, c);
        if (cell.row() == r) frame(cell.begin(), depth, mark.constData());
        else body_ += "\\pard" + paragraphPlace(depth) + mark + "\r\n";
        c = cell.column() + std::max(1, cell.columnSpan());
      }
      if (depth == 1) body_ += "\\row\r\n";
      else body_ += "{\\*\\nesttableprops" + def + "\\nestrow}{\\nonesttables\\par}\r\n";
    }
  }

  static QByteArray paragraphPlace(int depth) {
    if (depth == 0) return {};
    if (depth == 1) return "\\intbl";
    return "\\intbl\\itap" + QByteArray::number(depth);
  }

  // The row's \trowd definition: its gap and indent, and each cell's merging, borders,
  // alignment, shading and right side.
  QByteArray rowDefinition(QTextTable* t, int r) {
    const QTextTableFormat tf = t->format();
    const int cols = t->columns();
    QByteArray out = "\\trowd\\trgaph" + QByteArray::number(qRound(tf.cellPadding() * 15)) + "\\trleft" +
                     QByteArray::number(qRound(tf.leftMargin() * 15));
    // Column widths in twips: fixed ones as they are, the others share what is left of a
    // 6.5 inch line.
    const QList<QTextLength> constraints = tf.columnWidthConstraints();
    constexpr double line = 9360;
    std::vector<double> widths(size_t(cols), 0);
    double fixed = 0;
    int open = 0;
    for (int c = 0; c < cols; ++c) {
      const QTextLength l = c < constraints.size() ? constraints[c] : QTextLength();
      if (l.type() == QTextLength::FixedLength) widths[size_t(c)] = l.rawValue() * 15;
      else if (l.type() == QTextLength::PercentageLength) widths[size_t(c)] = l.rawValue() * line / 100;
      else ++open;
      fixed += widths[size_t(c)];
    }
    for (int c = 0; c < cols; ++c)
      if (widths[size_t(c)] <= 0) widths[size_t(c)] = std::max(360.0, open > 0 ? (line - fixed) / open : 360.0);
    double right = qRound(tf.leftMargin() * 15);
    for (int c = 0; c < cols;) {
      const QTextTableCell cell = t->cellAt(r, c);
      if (cell.row() == r && cell.rowSpan() > 1) out += "\\clvmgf";
      if (cell.row() < r) out += "\\clvmrg";
      out += cellProperties(tf, cell.format().toTableCellFormat());
      const int end = std::min(cols, cell.column() + std::max(1, cell.columnSpan()));
      for (; c < end; ++c) right += widths[size_t(c)];
      out += "\\cellx" + QByteArray::number(qRound(right));
    }
    return out;
  }

  QByteArray cellProperties(const QTextTableFormat& tf, const QTextTableCellFormat& f) {
    QByteArray out;
    const double tableBorder = tf.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : tf.border();
    struct Side {
      const char* word;
      QTextFormat::Property width, style, brush;
    };
    static const Side sides[] = {
        {"\\clbrdrt", QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
         QTextFormat::TableCellTopBorderBrush},
        {"\\clbrdrl", QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
         QTextFormat::TableCellLeftBorderBrush},
        {"\\clbrdrb", QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
         QTextFormat::TableCellBottomBorderBrush},
        {"\\clbrdrr", QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
         QTextFormat::TableCellRightBorderBrush},
    };
    for (const Side& s : sides) {
      double w = f.hasProperty(s.width) ? f.doubleProperty(s.width) : tableBorder;
      if (f.hasProperty(s.style) && f.intProperty(s.style) == QTextFrameFormat::BorderStyle_None) w = 0;
      if (!(w > 0)) continue;
      out += s.word;
      out += "\\brdrs\\brdrw" + QByteArray::number(std::clamp(qRound(w * 15), 1, 1440));
      const QBrush brush = f.hasProperty(s.brush) ? f.brushProperty(s.brush) : tf.borderBrush();
      if (brush.style() != Qt::NoBrush && (brush.color().rgb() & 0xFFFFFF) != 0)
        out += "\\brdrcf" + QByteArray::number(colourIndex(brush.color().rgb()));
    }
    if (f.verticalAlignment() == QTextCharFormat::AlignMiddle) out += "\\clvertalc";
    else if (f.verticalAlignment() == QTextCharFormat::AlignBottom) out += "\\clvertalb";
    if (f.background().style() != Qt::NoBrush)
      out += "\\clcbpat" + QByteArray::number(colourIndex(f.background().color().rgb()));
    return out;
  }

  // ---- lists ----

  struct RtfList {
    std::array<int, 9> styles;     // the QTextListFormat style of each level; 0 for none
    std::array<int, 9> starts;     // the first number of each level
    std::array<QString, 9> texts;  // each level's number text, as rtflist::LevelText; empty for the usual
  };

  static int levelOf(const QTextList* l) { return std::clamp(l->format().indent() - 1, 0, 8); }

  // The RTF list and level of the paragraph's list: a list met right after an item of
  // another joins that one's RTF list at its own level, when that level is free, so that
  // a list with sublists is one list with levels.
  std::pair<int, int> rtfListOf(const QTextBlock& b, QTextList* l) {
    const int lvl = levelOf(l);
    const auto it = listIds_.constFind(l);
    if (it != listIds_.constEnd()) return {*it, lvl};
    int id = 0;
    // A part of a list read in parts joins the list of the parts before it.
    const QVariant chain = l->format().property(rtfformat::ListChain);
    if (chain.isValid()) id = chainIds_.value(chain.toInt(), 0);
    const QTextBlock prev = b.previous();
    const QTextListFormat f = l->format();
    if (id == 0 && prev.isValid() && prev.textList() && prev.textList() != l && listIds_.contains(prev.textList())) {
      // A sublist joins the level it is under again when that level is the same.
      const int candidate = listIds_.value(prev.textList());
      const RtfList& c = lists_[size_t(candidate - 1)];
      const size_t at = size_t(lvl);
      if (c.styles[at] == 0 ||
          (lvl > levelOf(prev.textList()) && c.styles[at] == int(f.style()) && c.starts[at] == rtflist::startOf(f) &&
           c.texts[at] == f.stringProperty(rtflist::LevelText)))
        id = candidate;
    }
    if (id == 0) {
      lists_.push_back(RtfList{});
      lists_.back().styles.fill(0);
      lists_.back().starts.fill(1);
      id = int(lists_.size());
    }
    RtfList& list = lists_[size_t(id - 1)];
    list.styles[size_t(lvl)] = int(f.style());
    if (f.hasProperty(rtflist::Start)) list.starts[size_t(lvl)] = f.intProperty(rtflist::Start);
    if (f.hasProperty(rtflist::LevelText)) list.texts[size_t(lvl)] = f.stringProperty(rtflist::LevelText);
    listIds_.insert(l, id);
    if (chain.isValid()) {
      chainIds_.insert(chain.toInt(), id);
      // The parts number on from one another, in the order they are met.
      int& items = chainItems_[chain.toInt()];
      partsBefore_.insert(l, items);
      items += l->count();
    }
    return {id, lvl};
  }

  static bool isBullet(int style) {
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare || style == 0;
  }

  static QString bulletText(int style) {
    if (style == QTextListFormat::ListCircle) return QStringLiteral("o");
    if (style == QTextListFormat::ListSquare) return QString(QChar(0x25AA));
    return QString(QChar(0x2022));
  }

  static int nfcOf(int style) {
    switch (style) {
      case QTextListFormat::ListDecimal: return 0;
      case QTextListFormat::ListUpperRoman: return 1;
      case QTextListFormat::ListLowerRoman: return 2;
      case QTextListFormat::ListUpperAlpha: return 3;
      case QTextListFormat::ListLowerAlpha: return 4;
      default: return 23;
    }
  }

  void listTables(QByteArray& out) const {
    out += "{\\*\\listtable";
    for (size_t i = 0; i < lists_.size(); ++i) {
      const QByteArray id = QByteArray::number(qulonglong(i + 1));
      out += "{\\list\\listtemplateid" + id + "\\listsimple0";
      for (int lvl = 0; lvl < 9; ++lvl) {
        int style = lists_[i].styles[size_t(lvl)];
        if (style == 0) style = QTextListFormat::ListDisc;
        const int nfc = nfcOf(style);
        const QByteArray n = QByteArray::number(nfc);
        out += "{\\listlevel\\levelnfc" + n + "\\levelnfcn" + n + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat" +
               QByteArray::number(lists_[i].starts[size_t(lvl)]);
        if (nfc == 23) {
          out += "{\\leveltext\\'01";
          appendEscaped(out, bulletText(style));
          out += ";}{\\levelnumbers;}";
        } else if (const QString& text = lists_[i].texts[size_t(lvl)]; !text.isEmpty()) {
          levelText(out, text);
        } else {
          out += "{\\leveltext\\'02\\'0" + QByteArray::number(lvl) + ".;}{\\levelnumbers\\'01;}";
        }
        out += "\\fi-360\\li" + QByteArray::number(720 * (lvl + 1)) + "}";
      }
      out += "\\listid" + id + "{\\listname ;}}";
    }
    out += "}\r\n{\\*\\listoverridetable";
    for (size_t i = 0; i < lists_.size(); ++i) {
      const QByteArray id = QByteArray::number(qulonglong(i + 1));
      out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + "}";
    }
    out += "}\r\n";
  }

  // A level's number text: its length, its characters with the level numbers as the bytes
  // 0 to 8, and where in it those numbers stand.
  static void levelText(QByteArray& out, const QString& text) {
    const QString t = text.left(255);
    out += "{\\leveltext\\'";
    out += kHex[t.size() >> 4];
    out += kHex[t.size() & 15];
    QByteArray numbers;
    for (qsizetype k = 0; k < t.size(); ++k) {
      const char16_t u = t[k].unicode();
      if (u < 9) {
        out += "\\'0" + QByteArray::number(int(u));
        numbers += "\\'";
        numbers += kHex[(k + 1) >> 4];
        numbers += kHex[(k + 1) & 15];
      } else {
        appendEscaped(out, QStringView(t).sliced(k, 1));
      }
    }
    out += ";}{\\levelnumbers" + numbers + ";}";
  }

  // The number text and list words of a list item, for the paragraph's start.
  void listItemStart(const QTextBlock& b, QTextList* l, int depth) {
    const auto [id, lvl] = rtfListOf(b, l);
    const QTextListFormat f = l->format();
    const int style = f.style();
    QString label = isBullet(style) ? bulletText(style) : l->itemText(b);
    const int before = partsBefore_.value(l, 0);
    if (!isBullet(style) && (f.hasProperty(rtflist::Start) || before > 0)) {
      // Qt numbers a list from 1: the number from the level's own start, counting the items
      // of the parts before this one.
      const QString suffix = f.hasProperty(QTextFormat::ListNumberSuffix) ? f.numberSuffix() : QStringLiteral(".");
      const int start = rtflist::startOf(f);
      label = f.numberPrefix() + rtflist::numberText(start + before + l->itemNumber(b), style) + suffix;
    }
    // The number text for readers without lists: \listtext, with \pntext inside it for
    // readers that know only that.
    body_ += "{\\listtext{\\pntext ";
    appendEscaped(body_, label);
    body_ += "\\tab}}\\pard" + paragraphPlace(depth) + "\\ls" + QByteArray::number(id) + "\\ilvl" +
             QByteArray::number(lvl) + "\\fi-360\\li" + QByteArray::number(720 * (lvl + 1));
  }

  void block(const QTextBlock& b, int depth = 0, const char* end = "\\par") {
    if (QTextList* l = b.textList()) listItemStart(b, l, depth);
    else body_ += "\\pard" + paragraphPlace(depth);
    switch (b.blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
      case Qt::AlignRight: body_ += "\\qr"; break;
      case Qt::AlignHCenter: body_ += "\\qc"; break;
      case Qt::AlignJustify: body_ += "\\qj"; break;
      default: break;
    }
    needSpace_ = true;
    bool empty = true;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      empty = false;
      const QTextCharFormat f = frag.charFormat();
      link(f.isAnchor() ? f.anchorHref() : QString());
      change(stateFor(frag.charFormatIndex(), f));
      if (f.isImageFormat()) {
        const QTextImageFormat img = f.toImageFormat();
        for (const QChar c : frag.text())
          if (c.unicode() == 0xFFFC) picture(img);
        continue;
      }
      if (f.objectType() == rtfformat::KeptGroupObject) {
        // The kept groups as they were read, and text typed in their format.
        objectsAndText(frag.text(), [&] { kept(f); });
        continue;
      }
      if (f.objectType() == rtfformat::HiddenTextObject) {
        // The hidden runs, and text typed in their format, which is not hidden.
        objectsAndText(frag.text(), [&] {
          body_ += "{\\v ";
          appendText(f.stringProperty(rtfformat::HiddenText));
          body_ += '}';
          needSpace_ = false;
        });
        continue;
      }
      if (needSpace_) body_ += ' ';
      needSpace_ = false;
      appendText(frag.text());
    }
    link(QString());
    if (empty) change(stateOf(b.charFormat()));
    body_ += end;
    body_ += "\r\n";
  }

  // A kept group, its font and colour numbers those of this document's tables.
  // A run of an object format: each object character written by writeObject, and the text
  // typed between them, in the same format, written as plain text.
  template <typename WriteObject>
  void objectsAndText(const QString& text, WriteObject writeObject) {
    for (qsizetype i = 0; i < text.size();) {
      if (text[i].unicode() == 0xFFFC) {
        writeObject();
        ++i;
        continue;
      }
      const qsizetype next = text.indexOf(QChar(0xFFFC), i);
      const qsizetype stop = next < 0 ? text.size() : next;
      if (needSpace_) body_ += ' ';
      needSpace_ = false;
      appendText(QStringView(text).sliced(i, stop - i));
      i = stop;
    }
  }

  void kept(const QTextCharFormat& f) {
    const QByteArray raw = f.property(rtfformat::KeptGroup).toByteArray();
    const QVariantList fonts = f.property(rtfformat::KeptFonts).toList();
    const QVariantList colours = f.property(rtfformat::KeptColours).toList();
    const auto find = [](const QVariantList& entries, int n) {
      for (const QVariant& e : entries)
        if (const QVariantList l = e.toList(); !l.isEmpty() && l[0].toInt() == n) return l;
      return QVariantList();
    };
    body_ += keptgroup::renumber(raw, [&](keptgroup::Named kind, int n) {
      if (kind == keptgroup::Named::Font) {
        const QVariantList e = find(fonts, n);
        return e.size() == 3 ? keptFontIndex(e[1].toString(), e[2].toInt()) : 0;
      }
      const QVariantList e = find(colours, n);
      return e.size() == 2 && e[1].value<QColor>().isValid() ? colourIndex(e[1].value<QColor>().rgb()) : 0;
    });
    needSpace_ = false;
  }

  // The font table entry of a family in a character set as a font table gives it.
  int keptFontIndex(const QString& family, int charset) {
    if (charset == 2) return fontIndex(family, true);
    if (charset == 0 || charset == 1) return fontIndex(family);
    const QString key = QChar(1) + QString::number(charset) + QChar(1) + family;
    const auto it = fontIndex_.constFind(key);
    if (it != fontIndex_.constEnd()) return *it;
    fonts_.append(family);
    const int index = int(fonts_.size() - 1);
    fontIndex_.insert(key, index);
    fontCharsets_.insert(index, charset);
    return index;
  }

  // Text in the current font: in its own codes when that is of the symbol character set.
  void appendText(QStringView text) {
    if (at_.symbol) appendSymbols(body_, text, fonts_[at_.font]);
    else appendEscaped(body_, text);
  }

  // Opens the HYPERLINK field whose result the text that follows is, closing the one
  // open; an empty address closes it. The formatting inside the field's groups ends with
  // them.
  void link(const QString& address) {
    if (address == linkOpen_) return;
    if (!linkOpen_.isEmpty()) {
      body_ += "}}";
      at_ = beforeLink_;
      needSpace_ = false;
    }
    linkOpen_ = address;
    if (address.isEmpty()) return;
    beforeLink_ = at_;
    const qsizetype place = address.startsWith(u'#') ? 0 : -1;
    body_ += "{\\field{\\*\\fldinst HYPERLINK ";
    if (place == 0) body_ += "\\\\l ";
    body_ += '"';
    QString quoted = place == 0 ? address.mid(1) : address;
    quoted.replace(u'"', QStringLiteral("%22"));
    appendEscaped(body_, quoted);
    body_ += "\"}{\\fldrslt ";
  }

  RunState stateFor(int formatIndex, const QTextCharFormat& f) {
    const auto it = states_.constFind(formatIndex);
    if (it != states_.constEnd()) return *it;
    const RunState s = stateOf(f);
    states_.insert(formatIndex, s);
    return s;
  }

  RunState stateOf(const QTextCharFormat& f) {
    const CharValues v = charValues(f, base_);
    RunState s;
    s.symbol = f.boolProperty(rtfformat::SymbolCharset);
    s.font = fontIndex(v.family, s.symbol);
    s.halfPoints = std::clamp(qRound(v.points * 2), 2, 3276);
    s.bold = v.bold;
    s.italic = v.italic;
    s.underline = v.underline;
    s.strike = v.strike;
    if (f.hasProperty(QTextFormat::FontCapitalization)) {
      s.caps = f.fontCapitalization() == QFont::AllUppercase;
      s.scaps = f.fontCapitalization() == QFont::SmallCaps;
    }
    if (v.colour) s.colour = colourIndex(v.colour->rgb());
    return s;
  }

  // The font table entry of a family, one of its own for the family in the symbol
  // character set.
  int fontIndex(const QString& family, bool symbol = false) {
    const QString key = symbol ? QChar(0) + family : family;
    const auto it = fontIndex_.constFind(key);
    if (it != fontIndex_.constEnd()) return *it;
    fonts_.append(family);
    const int index = int(fonts_.size() - 1);
    fontIndex_.insert(key, index);
    if (symbol) symbolFonts_.insert(index);
    return index;
  }

  int colourIndex(QRgb rgb) {
    rgb |= 0xFF000000u;
    const auto it = colourIndex_.constFind(rgb);
    if (it != colourIndex_.constEnd()) return *it;
    colours_.append(rgb);
    colourIndex_.insert(rgb, int(colours_.size()));
    return int(colours_.size());
  }

  // Writes the control words that take the RTF from its current formatting to s.
  void change(const RunState& s) {
    const qsizetype before = body_.size();
    auto word = [this](const char* w, int n) {
      body_ += w;
      body_ += QByteArray::number(n);
    };
    if (s.font != at_.font) word("\\f", s.font);
    if (s.halfPoints != at_.halfPoints) word("\\fs", s.halfPoints);
    if (s.bold != at_.bold) body_ += s.bold ? "\\b" : "\\b0";
    if (s.italic != at_.italic) body_ += s.italic ? "\\i" : "\\i0";
    if (s.underline != at_.underline) body_ += s.underline ? "\\ul" : "\\ulnone";
    if (s.strike != at_.strike) body_ += s.strike ? "\\strike" : "\\strike0";
    if (s.caps != at_.caps) body_ += s.caps ? "\\caps" : "\\caps0";
    if (s.scaps != at_.scaps) body_ += s.scaps ? "\\scaps" : "\\scaps0";
    if (s.colour != at_.colour) word("\\cf", s.colour);
    if (body_.size() != before) needSpace_ = true;
    at_ = s;
  }

  void picture(const QTextImageFormat& f) {
    QByteArray data = originalPictureData(doc_, f.name());
    const char* kind = nullptr;
    if (data.startsWith("\x89PNG")) kind = "\\pngblip";
    else if (data.startsWith("\xFF\xD8")) kind = "\\jpegblip";
    QSize size;
    if (kind) {
      QBuffer buffer(&data);
      buffer.open(QIODevice::ReadOnly);
      size = QImageReader(&buffer).size();
    }
    if (!kind || !size.isValid()) {
      const QImage image = pictureImage(doc_, f.name());
      if (image.isNull()) return;
      data.clear();
      QBuffer buffer(&data);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "PNG")) return;
      kind = "\\pngblip";
      size = image.size();
    }
    const double w = f.width() > 0 ? f.width() : size.width();
    const double h = f.height() > 0 ? f.height() : size.height();
    body_ += "{\\pict";
    body_ += kind;
    body_ += "\\picw" + QByteArray::number(size.width()) + "\\pich" + QByteArray::number(size.height());
    body_ += "\\picwgoal" + QByteArray::number(qRound(w * 15)) + "\\pichgoal" + QByteArray::number(qRound(h * 15));
    body_ += "\r\n";
    for (qsizetype i = 0; i < data.size(); ++i) {
      const auto b = quint8(data[i]);
      body_ += kHex[b >> 4];
      body_ += kHex[b & 15];
      if (i % 64 == 63) body_ += "\r\n";
    }
    body_ += '}';
    needSpace_ = false;
  }

  const QTextDocument& doc_;
  const QFont base_;
  QStringList fonts_;
  QHash<QString, int> fontIndex_;
  QSet<int> symbolFonts_;         // the entries in the symbol character set
  QHash<int, int> fontCharsets_;  // the character set of entries kept groups name
  QList<QRgb> colours_;
  QHash<QRgb, int> colourIndex_;
  QHash<int, RunState> states_;
  QByteArray body_;
  std::vector<RtfList> lists_;
  QHash<const QTextList*, int> listIds_;
  QHash<int, int> chainIds_;                  // the RTF list of each chain of list parts
  QHash<int, int> chainItems_;                // the items of the parts of each chain met so far
  QHash<const QTextList*, int> partsBefore_;  // the items of the parts of its chain before each part
  RunState at_;
  bool needSpace_ = false;
  QString linkOpen_;     // the address of the HYPERLINK field open
  RunState beforeLink_;  // the formatting before it opened
};

}  // namespace

QByteArray RtfWriter::write(const QTextDocument& doc) { return Writer(doc).write(); }

}  // namespace qm
