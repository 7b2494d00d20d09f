/*
 * Works out list numbers that may continue from earlier lists, and paints them for the blocks
 * marked as drawn here. A number is the list's start, plus an offset stored in its format, plus
 * the items in earlier parts of its chain, plus the item's index. The chain counts are cached per
 * document and recounted after a change. A piece copied from a document gets its numbers fixed as
 * offsets, because the earlier parts may not be in it, and exported HTML gets them as start
 * values.
 */
#include "platform/richtext/listnumbers.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/richtext/rtfformats.h"
#include "platform/richtext/rtflistformat.h"

namespace qm::listnumber {
namespace {

bool isNumberStyle(int style) {
  switch (style) {
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: return true;
    default: return false;
  }
}

// The items before each part of the chained lists of a document, counted once after each
// change of the document, when a number is next asked for. It lives as a child of the
// document and goes with it.
class ChainCounts : public QObject {
 public:
  static constexpr const char* kName = "qmListChainCounts";

  explicit ChainCounts(QTextDocument* doc) : QObject(doc), doc_(doc) {
    setObjectName(QLatin1String(kName));
    connect(doc, &QTextDocument::contentsChanged, this, [this] { dirty_ = true; });
  }

  // The counter is found again by its object name among the document's direct children, so calls
  // for one document share one cache. The document owns it; callers must not delete it.
  static ChainCounts& of(QTextDocument* doc) {
    if (auto* c = doc->findChild<ChainCounts*>(QLatin1String(kName), Qt::FindDirectChildrenOnly)) return *c;
    return *new ChainCounts(doc);
  }

  int before(const QTextList& list) {
    if (dirty_) count();
    return before_.value(&list, 0);
  }

 private:
  // The parts of a chain in the order their first items stand in the document.
  void count() {
    // Parts of 3, 2 and 4 items in one chain get 0, 3 and 5 items before them.
    before_.clear();
    QSet<const QTextList*> seen;
    QHash<int, int> totals;
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
      const QTextList* l = b.textList();
      // A list is counted whole at its first block; its later blocks are passed over, even when
      // another list stands between them.
      if (!l || seen.contains(l)) continue;
      seen.insert(l);
      const QVariant chain = l->format().property(rtfformat::ListChain);
      if (!chain.isValid()) continue;
      int& total = totals[chain.toInt()];
      before_.insert(l, total);
      total += l->count();
    }
    dirty_ = false;
  }

  QTextDocument* doc_;
  bool dirty_ = true;
  // The pointers serve as keys and are not followed, so entries left from before a change do no
  // harm until the recount clears them.
  QHash<const QTextList*, int> before_;
};

void drawNumber(QPainter& p, const QTextBlock& b, const QAbstractTextDocumentLayout& layout, const QPalette& palette,
                const Selection& selection) {
  const QTextLayout* tl = b.layout();
  // A block without laid-out lines has no first line to place a number beside.
  if (!tl || tl->lineCount() == 0) return;
  // As the document layout draws a list marker: in the font of the item's first
  // character, right-aligned a space's advance before the first line.
  const QTextCharFormat cf = QTextCursor(b).charFormat();
  QFont font = cf.font();
  if (QPaintDevice* device = layout.paintDevice()) font = QFont(font, device);
  const QFontMetrics metrics(font);
  const QString text = markerText(b);
  const Qt::LayoutDirection dir = b.textDirection();
  QPointF pos = layout.blockBoundingRect(b).topLeft().toPoint();
  const QRectF line = tl->lineAt(0).naturalTextRect();
  pos += line.topLeft().toPoint();
  // Right-to-left text starts at the line's right edge, so the number is placed from there.
  if (dir == Qt::RightToLeft) pos.rx() += line.width();
  QRectF r(pos, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
  const qreal space = metrics.horizontalAdvance(u' ');
  // With a number 20 wide and a space of 4, the box starts 24 left of the text, or 4 right of it
  // for right-to-left text.
  r.translate(dir == Qt::LeftToRight ? -space - r.width() : space, 0);

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const int from = selection.start - b.position(), to = selection.end - b.position();
  // The number looks selected when the selection begins before the item and takes in its first
  // character. For an item at position 10, a selection from 5 to 12 does so; one from 10 to 12
  // does not.
  if (selection.format && from < 0 && to >= 1) {
    p.setPen(QPen(selection.format->foreground(), 0));
    p.fillRect(r, selection.format->background());
  } else {
    QBrush fg = cf.foreground();
    if (fg == Qt::NoBrush) fg = palette.text();
    p.setPen(QPen(fg, 0));
  }
  QTextLayout marker(text, font, layout.paintDevice());
  marker.setCacheEnabled(true);
  QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
  option.setTextDirection(dir);
  marker.setTextOption(option);
  marker.beginLayout();
  QTextLine first = marker.createLine();
  if (first.isValid()) first.setLeadingIncluded(true);
  marker.endLayout();
  marker.draw(&p, QPointF(r.left(), pos.y()));
  p.restore();
}

}  // namespace

// Only the block's format carries this mark. The list's own format keeps its real number style,
// which isDrawn and markerText read.
void setDrawn(QTextBlockFormat& format) {
  format.setProperty(QTextFormat::ListStyle, int(QTextListFormat::ListStyleUndefined));
}

bool isDrawn(const QTextBlock& block) {
  const QTextList* l = block.textList();
  if (!l || !isNumberStyle(l->format().style())) return false;
  const QVariant style = block.blockFormat().property(QTextFormat::ListStyle);
  // ListStyleUndefined is 0, which toInt also gives for a missing property, so the validity test
  // is what tells a marked block from an unmarked one.
  return style.isValid() && style.toInt() == QTextListFormat::ListStyleUndefined;
}

int itemsBefore(const QTextList& list) {
  // Lists outside a chain return here, so they neither create a counter nor set off a count.
  if (!list.format().hasProperty(rtfformat::ListChain) || !list.document()) return 0;
  return ChainCounts::of(list.document()).before(list);
}

int number(const QTextBlock& block) {
  const QTextList* l = block.textList();
  if (!l) return 0;
  const QTextListFormat f = l->format();
  const int start = rtflist::startOf(f);
  // The second item of a list that starts at 1, with no stored offset and 3 items earlier in its
  // chain, gets 1 + 0 + 3 + 1 = 5. itemNumber counts from 0.
  return start + f.intProperty(ItemsBefore) + itemsBefore(*l) + l->itemNumber(block);
}

// Expects the blocks of piece to match, one for one, those of the source document from first on,
// since the two are walked in step.
void numberAsIn(QTextDocument& piece, const QTextBlock& first) {
  QTextBlock head = piece.begin();
  // When the piece's first block is in no list though its source is, it is put back: into the next
  // block's list if the source has both in one list, else into a new list of the same format.
  if (QTextList* source = first.textList(); source && !head.textList()) {
    const QTextBlock next = head.next(), sourceNext = first.next();
    if (next.isValid() && next.textList() && sourceNext.isValid() && sourceNext.textList() == source)
      next.textList()->add(head);
    else QTextCursor(head).createList(source->format());
  }
  QSet<const QTextList*> seen;
  std::vector<std::pair<QTextList*, int>> offsets;
  for (QTextBlock b = head, s = first; b.isValid() && s.isValid(); b = b.next(), s = s.next()) {
    QTextList* l = b.textList();
    if (!l || !s.textList() || seen.contains(l)) continue;
    seen.insert(l);
    if (!isNumberStyle(l->format().style())) continue;
    const QTextListFormat f = l->format();
    const int start = rtflist::startOf(f);
    // An item numbered 5 in the source that comes first in a list starting at 1 gives 5 - 1 - 0 =
    // 4 items before.
    offsets.emplace_back(l, number(s) - start - l->itemNumber(b));
  }
  for (const auto& [l, before] : offsets) {
    QTextListFormat f = l->format();
    // The offset already includes the earlier parts of the chain; with the property kept, parts
    // that are also in the piece would be counted twice.
    f.clearProperty(rtfformat::ListChain);
    // Such a list counts from 1 without help, so its blocks are not marked as drawn.
    if (before == 0 && !f.hasProperty(rtflist::Start)) {
      l->setFormat(f);
      continue;
    }
    f.setProperty(ItemsBefore, before);
    l->setFormat(f);
    // This format holds the mark alone, so merging it leaves the other settings of each item's
    // block as they are.
    QTextBlockFormat drawn;
    setDrawn(drawn);
    for (int i = 0; i < l->count(); ++i) QTextCursor(l->item(i)).mergeBlockFormat(drawn);
  }
}

QString markerText(const QTextBlock& block) {
  const QTextList* l = block.textList();
  if (!l || !isNumberStyle(l->format().style())) return {};
  const QTextListFormat f = l->format();
  const QString prefix = f.numberPrefix();
  // A suffix that is set but empty is respected; the full stop is for lists that set none.
  const QString suffix = f.hasProperty(QTextFormat::ListNumberSuffix) ? f.numberSuffix() : QStringLiteral(".");
  const QString n = rtflist::numberText(number(block), f.style());
  return block.textDirection() == Qt::RightToLeft ? suffix + n + prefix : prefix + n + suffix;
}

QString withListStarts(const QString& html, const QTextDocument& doc) {
  // Qt writes an <ol> where a numbered list's first item stands, in the document's order.
  std::vector<int> starts;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (const QTextList* l = b.textList(); l && isNumberStyle(l->format().style()) && l->item(0) == b)
      starts.push_back(number(b));
  // This also covers a document without numbered lists, where starts is empty.
  if (std::all_of(starts.begin(), starts.end(), [](int n) { return n == 1; })) return html;
  // The lookahead leaves the following space or bracket out of the match, so the start attribute
  // goes in right after the tag's name and before any others.
  static const QRegularExpression tag(QStringLiteral("<ol(?=[ >])"));
  QString out;
  qsizetype from = 0;
  size_t k = 0;
  for (auto it = tag.globalMatch(html); it.hasNext() && k < starts.size(); ++k) {
    const QRegularExpressionMatch m = it.next();
    out += QStringView(html).sliced(from, m.capturedEnd() - from);
    if (starts[k] != 1) out += QStringLiteral(" start=\"%1\"").arg(starts[k]);
    from = m.capturedEnd();
  }
  // Copies what follows the last tag handled, any tags beyond the known starts included.
  out += QStringView(html).sliced(from);
  return out;
}

void drawNumbers(QPainter& painter, const QTextDocument& doc, const QRectF& clip, const QPalette& palette,
                 const Selection& selection) {
  const QAbstractTextDocumentLayout* layout = doc.documentLayout();
  // hitTest gives -1 when it finds no position, and the walk then begins at the start of the
  // document.
  QTextBlock b = doc.findBlock(std::max(0, layout->hitTest(clip.topLeft(), Qt::FuzzyHit)));
  // The cells of a table stand side by side: its items are looked at from its first cell.
  QTextFrame* outer = doc.frameAt(b.position());
  while (outer && outer->parentFrame() && outer->parentFrame() != doc.rootFrame()) outer = outer->parentFrame();
  // The climb ends at the outermost frame below the root, so a table nested in a cell is also
  // entered from the outer table's first cell.
  if (outer && outer != doc.rootFrame()) b = doc.findBlock(outer->firstPosition());
  for (; b.isValid(); b = b.next()) {
    const QRectF r = layout->blockBoundingRect(b);
    if (r.top() > clip.bottom()) {
      // In the main text the blocks after this one lie lower still, so the walk can end. Inside a
      // table the next cell may begin higher up, so the block is only skipped.
      if (doc.frameAt(b.position()) == doc.rootFrame()) break;
      continue;
    }
    if (r.bottom() >= clip.top() && isDrawn(b)) drawNumber(painter, b, *layout, palette, selection);
  }
}

}  // namespace qm::listnumber
