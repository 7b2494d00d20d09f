/*
 * Wraps a QTextEdit in a widget that stores, pastes and copies its text as RTF and reports keys,
 * focus, selection and text changes as signals. The inner editor's overrides take user input,
 * clipboard data and painting, and emit the box's signals through a back pointer. Changes made by
 * the program run inside a ProgramChange, which raises quiet_ so that the editor's notifications
 * are held back and sent once at the end. Reading methods work on the editor's document and
 * cursor, with positions that match those in text(). The destructor cuts the editor off first,
 * because the editor outlives the RichTextBox part of the object.
 */
#include "platform/richtext/richtextbox.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextFragment>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/richtext/charvalues.h"
#include "platform/richtext/keptgroups.h"
#include "platform/richtext/keycode.h"
#include "platform/richtext/listnumbers.h"
#include "platform/richtext/richtextclipboard.h"
#include "platform/richtext/rtfimages.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"

namespace qm {
namespace {

// Paragraph, line and frame marks read as "\n": one character each, as in the document.
QString plainFrom(QString s) {
  // One character is swapped for one, so the length never changes. find() depends on this: it uses
  // an index in text() as a cursor position.
  for (QChar& c : s) {
    const char16_t u = c.unicode();
    if (u == 0x2029 || u == 0x2028 || u == 0xFDD0 || u == 0xFDD1) c = QChar(u'\n');
  }
  return s;
}

// Every line end as "\n", which starts a new paragraph when inserted.
QString paragraphsFrom(const QString& text) {
  QString t = text;
  // The pair must go first. If "\r" were replaced before it, "a\r\nb" would become "a\n\nb" and
  // gain an empty paragraph.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar(u'\r'), QChar(u'\n'));
  return t;
}

std::optional<int> alignmentCode(Qt::Alignment a) {
  // The mask drops vertical alignment bits, which would otherwise keep a case from matching. A
  // block with no horizontal alignment set falls to the default and counts as left; justified text
  // has no code.
  switch (a & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
    case Qt::AlignRight: return RichTextBox::AlignRight;
    case Qt::AlignHCenter: return RichTextBox::AlignCentre;
    case Qt::AlignJustify: return std::nullopt;
    default: return RichTextBox::AlignLeft;
  }
}

// The names of the pictures a document shows, each once.
QStringList pictureNames(const QTextDocument& doc) {
  QStringList names;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.isImageFormat() && !names.contains(f.toImageFormat().name())) names << f.toImageFormat().name();
    }
  return names;
}

// Gives the picture named name in from to into, under the name newName.
void copyPicture(const QTextDocument& from, const QString& name, QTextDocument& into, const QString& newName) {
  // A picture that cannot be found or decoded is skipped, and into stays as it was. When the
  // original file data is known it goes along with the image, so that it is not lost to the copy.
  const QImage image = pictureImage(from, name);
  if (image.isNull()) return;
  const QByteArray original = originalPictureData(from, name);
  if (!original.isEmpty()) addPictureResources(into, newName, image, original);
  else into.addResource(QTextDocument::ImageResource, QUrl(newName), image);
}

// Focus that moves to a pop-up or away with the window is not the control losing it.
bool countsAsFocusChange(const QFocusEvent* e) {
  return e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

// The QTextEdit inside: reports keys, focus and the right button, and leaves the
// selection undrawn while the selection is hidden.
class RichTextBox::Editor : public QTextEdit {
 public:
  explicit Editor(RichTextBox* box) : QTextEdit(box), box_(box) {}
  // The box is going: nothing more is reported to it.
  void detach() { box_ = nullptr; }

 protected:
  bool event(QEvent* e) override {
    if (box_ && e->type() == QEvent::KeyPress) {
      // Emitted before QTextEdit handles the key, so a slot still sees the text and caret as they
      // were before it.
      const auto* k = static_cast<QKeyEvent*>(e);
      emit box_->keyDown(virtualKeyCode(k->key()), shiftState(k->modifiers()));
    }
    return QTextEdit::event(e);
  }

  void focusInEvent(QFocusEvent* e) override {
    QTextEdit::focusInEvent(e);
    // paintEvent() decides by hasFocus() whether and in which colours the selection shows, so the
    // whole viewport is redrawn when the focus comes or goes.
    viewport()->update();
    if (box_ && countsAsFocusChange(e)) emit box_->gotFocus();
  }

  void focusOutEvent(QFocusEvent* e) override {
    QTextEdit::focusOutEvent(e);
    viewport()->update();
    if (box_ && countsAsFocusChange(e)) emit box_->lostFocus();
  }

  void mouseReleaseEvent(QMouseEvent* e) override {
    QTextEdit::mouseReleaseEvent(e);
    if (box_ && e->button() == Qt::RightButton) emit box_->rightButtonReleased(e->globalPosition().toPoint());
  }

  // A copy carries the selection as RTF too, tables, lists and pictures with it, for the
  // word processors that read it best.
  QMimeData* createMimeDataFromSelection() const override {
    QMimeData* data = QTextEdit::createMimeDataFromSelection();
    const QTextCursor c = textCursor();
    if (!data || !c.hasSelection()) return data;
    // The selection is rebuilt as a document of its own because RtfWriter writes whole documents.
    // The default font goes with it so that text without its own font is written against the same
    // base, and the pictures are added under their old names because the writer looks at part
    // alone.
    QTextDocument part;
    part.setDefaultFont(document()->defaultFont());
    QTextCursor(&part).insertFragment(c.selection());
    for (const QString& name : pictureNames(part)) copyPicture(*document(), name, part, name);
    const QByteArray rtf = RtfWriter::write(part);
    for (const QString& type : richTextMimeTypes()) data->setData(type, rtf);
    if (data->hasHtml()) {
      const QString html = data->html();
      const QString numbered = listnumber::withListStarts(html, part);
      // Equal strings mean that no list needed a start number. The OpenDocument and Markdown
      // copies are then kept.
      if (numbered != html) {
        // Qt's OpenDocument and Markdown copies number each list from 1: a reader finds
        // the numbers in the RTF and the HTML instead.
        data->setHtml(numbered);
        data->removeFormat(QStringLiteral("application/vnd.oasis.opendocument.text"));
        data->removeFormat(QStringLiteral("text/markdown"));
      }
    }
    return data;
  }

  bool canInsertFromMimeData(const QMimeData* source) const override {
    for (const QString& type : richTextMimeTypes())
      if (source->hasFormat(type)) return true;
    return QTextEdit::canInsertFromMimeData(source);
  }

  // A paste of RTF is read by the same reader as the documents: the tables, lists and
  // pictures come in as a document read from a file would have them. Anything else is
  // pasted as the editor pastes it.
  void insertFromMimeData(const QMimeData* source) override {
    // The first RTF type that the source offers is used, and the return below ends the loop, so
    // content offered under several type names is pasted once.
    for (const QString& type : richTextMimeTypes()) {
      if (!source->hasFormat(type)) continue;
      // Read into a separate document, since RtfReader fills a whole document; setRtf() uses it to
      // replace all content, while a paste must leave the text around the caret.
      QTextDocument part;
      part.setDefaultFont(document()->defaultFont());
      RtfReader::read(source->data(type), part);
      // The pictures take names of their own in this document.
      for (const QString& name : pictureNames(part)) {
        // The counter runs on across pastes: two pictures in a first paste become "rtfpaste:1" and
        // "rtfpaste:2", and the next paste starts at 3. A name used twice would replace the
        // picture already stored under it, and earlier uses would show the new one.
        const QString newName = QStringLiteral("rtfpaste:%1").arg(++pastedPictures_);
        copyPicture(part, name, *document(), newName);
        // The uses are gathered before any is changed, because setting a format can split or join
        // the fragments that the loops are walking. Renaming changes no text, so the gathered
        // positions stay valid.
        std::vector<std::pair<int, QTextImageFormat>> uses;
        for (QTextBlock b = part.begin(); b.isValid(); b = b.next())
          for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.charFormat().isImageFormat() || f.charFormat().toImageFormat().name() != name) continue;
            // Each picture is one character, and neighbours with the same format share a fragment.
            // A fragment at position 10 with length 2 gives uses at 10 and 11, each renamed on its
            // own below.
            for (int i = 0; i < f.length(); ++i) uses.emplace_back(f.position() + i, f.charFormat().toImageFormat());
          }
        QTextCursor at(&part);
        for (auto& [position, img] : uses) {
          img.setName(newName);
          at.setPosition(position);
          at.setPosition(position + 1, QTextCursor::KeepAnchor);
          at.setCharFormat(img);
        }
      }
      // textCursor() returns a copy. Inserting replaces its selection and leaves it after the new
      // content, and setTextCursor() then moves the visible caret there.
      QTextCursor c = textCursor();
      c.insertFragment(QTextDocumentFragment(&part));
      setTextCursor(c);
      ensureCursorVisible();
      return;
    }
    QTextEdit::insertFromMimeData(source);
  }

  void paintEvent(QPaintEvent* e) override {
    // The selection is left out when three things hold together: hiding is on, the editor lacks
    // the focus, and something is selected. Otherwise QTextEdit paints as usual, caret included.
    const bool selectionShown = !box_ || !box_->hideSelection_ || hasFocus() || !textCursor().hasSelection();
    if (selectionShown) QTextEdit::paintEvent(e);
    QPainter p(viewport());
    const QScrollBar* h = horizontalScrollBar();
    // In a right-to-left layout the horizontal bar runs backwards: with a maximum of 100 and a
    // value of 30, the content is shifted by 70, not 30.
    const int dx = isRightToLeft() ? h->maximum() - h->value() : h->value();
    const int dy = verticalScrollBar()->value();
    QRect r = e->rect();
    // The painter moves back by the scroll offset and the rectangle forward by it, so both are in
    // document coordinates from here on. Scrolled down by 200, a dirty strip at 0 to 50 becomes
    // 200 to 250. The layout and drawNumbers() both expect this.
    p.translate(-dx, -dy);
    r.translate(dx, dy);
    p.setClipRect(r);
    if (!selectionShown) {
      // QTextEdit's own drawing, without the selection and the caret.
      QAbstractTextDocumentLayout::PaintContext ctx;
      ctx.palette = palette();
      ctx.clip = r;
      ctx.cursorPosition = -1;
      document()->documentLayout()->draw(&p, ctx);
    }
    // The numbers Qt cannot show, in the selection's colours where QTextEdit shows it.
    listnumber::Selection selection;
    // selection keeps a pointer to this format, so it is declared outside the if and lives until
    // drawNumbers() returns.
    QTextCharFormat selected;
    const QTextCursor c = textCursor();
    if (selectionShown && c.hasSelection()) {
      const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
      selected.setBackground(palette().brush(group, QPalette::Highlight));
      selected.setForeground(palette().brush(group, QPalette::HighlightedText));
      selection = {c.selectionStart(), c.selectionEnd(), &selected};
    }
    listnumber::drawNumbers(p, *document(), r, palette(), selection);
  }

 private:
  RichTextBox* box_;
  int pastedPictures_ = 0;
};

// Brackets a change the program makes: the text-change notifications of the editor are
// gathered into one, given when the change is complete, and the selection is checked.
class RichTextBox::ProgramChange {
 public:
  // A count rather than a flag, so that changes can nest: an inner one takes it from 2 to 1 and
  // stays silent, and the outermost one reports.
  explicit ProgramChange(RichTextBox& box) : box_(box) { ++box_.quiet_; }
  ~ProgramChange() {
    if (--box_.quiet_ > 0) return;
    // The flag is cleared before the signal goes out, so a slot that makes a change of its own
    // starts afresh. checkSelection() comes last and needs the count back at 0, as it does nothing
    // while a change is open.
    if (std::exchange(box_.changedWhileQuiet_, false)) emit box_.textChanged();
    box_.checkSelection();
  }
  ProgramChange(const ProgramChange&) = delete;
  ProgramChange& operator=(const ProgramChange&) = delete;

 private:
  RichTextBox& box_;
};

RichTextBox::RichTextBox(QWidget* parent) : QWidget(parent), edit_(new Editor(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit_);
  setFocusProxy(edit_);
  // No menu of its own: the right button is the screen's (rightButtonReleased).
  edit_->setContextMenuPolicy(Qt::NoContextMenu);
  // Tab stops every half inch, as word processors set them.
  edit_->setTabStopDistance(logicalDpiX() / 2.0);
  // Footnotes and text boxes show their text at their marks.
  keptgroup::showKeptText(*edit_->document());
  connect(edit_, &QTextEdit::textChanged, this, &RichTextBox::editTextChanged);
  // One move of the caret can raise both signals; checkSelection() compares positions and lets a
  // single selectionChanged() through.
  connect(edit_, &QTextEdit::cursorPositionChanged, this, &RichTextBox::checkSelection);
  connect(edit_, &QTextEdit::selectionChanged, this, &RichTextBox::checkSelection);
}

RichTextBox::~RichTextBox() {
  // The editor is deleted after this object has stopped being a RichTextBox: whatever it
  // does then (losing the focus, its document going) must not reach this object.
  disconnect(edit_, nullptr, this, nullptr);
  // disconnect() stops the editor's signals, but its event overrides emit directly through box_,
  // which this sets to null.
  edit_->detach();
}

void RichTextBox::editTextChanged() {
  if (quiet_ > 0) changedWhileQuiet_ = true;
  else emit textChanged();
}

void RichTextBox::checkSelection() {
  if (quiet_ > 0) return;
  // Anchor and caret are compared, not the range: a selection from 2 to 5 that is turned round to
  // run from 5 to 2 counts as a change. The new values are stored before the signal, so a slot
  // that comes back here with the same selection stops at the comparison.
  const QTextCursor c = edit_->textCursor();
  if (c.anchor() == lastAnchor_ && c.position() == lastPosition_) return;
  lastAnchor_ = c.anchor();
  lastPosition_ = c.position();
  emit selectionChanged();
}

// ---- files and whole content ----

bool RichTextBox::isTooLargeToShow(const QString& fullPath) { return QFileInfo(fullPath).size() > kMaxFileBytes; }

bool RichTextBox::loadFile(const QString& fullPath) {
  // A file of exactly 16777216 bytes still passes. A missing file has size 0 and passes too; it is
  // the read below that turns it down, before the content is touched.
  if (isTooLargeToShow(fullPath)) return false;
  const std::optional<QByteArray> bytes = readWholeFile(fullPath);
  if (!bytes) return false;
  setRtf(*bytes);
  return true;
}

WriteResult RichTextBox::saveFile(const QString& fullPath) const { return saveWholeFile(fullPath, rtf()); }

QString RichTextBox::text() const { return plainFrom(document()->toRawText()); }

void RichTextBox::setText(const QString& text) {
  ProgramChange change(*this);
  QTextDocument* doc = document();
  const bool undo = doc->isUndoRedoEnabled();
  // Turning undo off also empties its history, so the user cannot undo back into the content that
  // was replaced. It is set back to its earlier state once the new text is in.
  doc->setUndoRedoEnabled(false);
  doc->clear();
  QTextCursor(doc).insertText(paragraphsFrom(text));
  doc->setUndoRedoEnabled(undo);
  edit_->setTextCursor(QTextCursor(doc));
}

QByteArray RichTextBox::rtf() const { return RtfWriter::write(*document()); }

void RichTextBox::setRtf(QByteArrayView rtf) {
  ProgramChange change(*this);
  RtfReader::read(rtf, *document());
  edit_->setTextCursor(QTextCursor(document()));
}

// ---- selection ----

int RichTextBox::selectionStart() const { return edit_->textCursor().selectionStart(); }

void RichTextBox::setSelectionStart(int start) {
  QTextCursor c = edit_->textCursor();
  // characterCount() includes the mark of the last paragraph, so the last caret position is one
  // less: "abc" counts 4 and allows 0 to 3. Without KeepAnchor the anchor moves along, which drops
  // any selection.
  c.setPosition(std::clamp(start, 0, document()->characterCount() - 1));
  edit_->setTextCursor(c);
}

int RichTextBox::selectionLength() const {
  const QTextCursor c = edit_->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelectionLength(int length) {
  QTextCursor c = edit_->textCursor();
  const int start = c.selectionStart();
  c.setPosition(start);
  // In "hello" (count 6) with start 2, a length of 10 is cut to end at 5 and selects 3 characters.
  // A negative length counts as 0 and leaves just the caret at the start.
  c.setPosition(std::clamp(start + std::max(length, 0), start, document()->characterCount() - 1),
                QTextCursor::KeepAnchor);
  edit_->setTextCursor(c);
}

QString RichTextBox::selectedText() const { return plainFrom(edit_->textCursor().selectedText()); }

void RichTextBox::setSelectedText(const QString& text) {
  ProgramChange change(*this);
  QTextCursor c = edit_->textCursor();
  // A cursor edits the document directly, so the editor's read-only state does not stop it.
  // insertText() removes the selected text first.
  c.insertText(paragraphsFrom(text));
  edit_->setTextCursor(c);
}

// ---- selection formatting ----

template <class T, class F>
std::optional<T> RichTextBox::uniform(F valueOf) const {
  const QFont base = document()->defaultFont();
  const QTextCursor c = edit_->textCursor();
  // With nothing selected, the editor's current format is used rather than the text's, because it
  // also holds what a setter has just chosen for the text typed next.
  if (!c.hasSelection()) return valueOf(charValues(edit_->currentCharFormat(), base));
  const int start = c.selectionStart();
  const int end = c.selectionEnd();
  std::optional<T> value;
  for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      // Keeps the fragments that overlap the selection, whose end is exclusive. For 4 to 8, a
      // fragment covering 0 to 4 or one starting at 8 is passed over, while one covering 3 to 5
      // counts.
      if (!f.isValid() || f.position() + f.length() <= start || f.position() >= end) continue;
      const T v = valueOf(charValues(f.charFormat(), base));
      if (!value) value = v;
      else if (!(*value == v)) return std::nullopt;
    }
  }
  if (!value) return valueOf(charValues(c.charFormat(), base));  // only paragraph marks selected
  return value;
}

void RichTextBox::mergeFormat(const QTextCharFormat& format) {
  ProgramChange change(*this);
  // Merging touches just the properties set in format, so making a mixed selection bold keeps its
  // different fonts and sizes. Each setter therefore fills in a single property.
  edit_->mergeCurrentCharFormat(format);
}

std::optional<QString> RichTextBox::selectionFontName() const {
  return uniform<QString>([](const CharValues& v) { return v.family; });
}

void RichTextBox::setSelectionFontName(const QString& name) {
  QTextCharFormat f;
  f.setFontFamilies({name});
  mergeFormat(f);
}

std::optional<double> RichTextBox::selectionFontSize() const {
  return uniform<double>([](const CharValues& v) { return v.points; });
}

void RichTextBox::setSelectionFontSize(double points) {
  // Written this way round so that NaN is refused along with zero and negative sizes. What remains
  // is held to the range below: 0.5 becomes 1 and 2000 becomes 1638.
  if (!(points > 0)) return;
  QTextCharFormat f;
  f.setFontPointSize(std::clamp(points, 1.0, 1638.0));
  mergeFormat(f);
}

std::optional<bool> RichTextBox::selectionBold() const {
  return uniform<bool>([](const CharValues& v) { return v.bold; });
}

void RichTextBox::setSelectionBold(bool on) {
  QTextCharFormat f;
  f.setFontWeight(on ? QFont::Bold : QFont::Normal);
  mergeFormat(f);
}

std::optional<bool> RichTextBox::selectionItalic() const {
  return uniform<bool>([](const CharValues& v) { return v.italic; });
}

void RichTextBox::setSelectionItalic(bool on) {
  QTextCharFormat f;
  f.setFontItalic(on);
  mergeFormat(f);
}

std::optional<bool> RichTextBox::selectionUnderline() const {
  return uniform<bool>([](const CharValues& v) { return v.underline; });
}

void RichTextBox::setSelectionUnderline(bool on) {
  QTextCharFormat f;
  f.setFontUnderline(on);
  mergeFormat(f);
}

std::optional<bool> RichTextBox::selectionStrikethru() const {
  return uniform<bool>([](const CharValues& v) { return v.strike; });
}

void RichTextBox::setSelectionStrikethru(bool on) {
  QTextCharFormat f;
  f.setFontStrikeOut(on);
  mergeFormat(f);
}

std::optional<QColor> RichTextBox::selectionColour() const {
  // Text with no colour of its own reports the palette's text colour. Going through rgb() drops
  // any transparency and gives a plain opaque colour, as setSelectionColour() writes.
  const QColor automatic = QColor(edit_->palette().color(QPalette::Text).rgb());
  return uniform<QColor>([&](const CharValues& v) { return v.colour.value_or(automatic); });
}

void RichTextBox::setSelectionColour(const QColor& colour) {
  QTextCharFormat f;
  f.setForeground(QColor(colour.rgb()));
  mergeFormat(f);
}

std::optional<int> RichTextBox::selectionAlignment() const {
  const QTextCursor c = edit_->textCursor();
  const int start = c.selectionStart();
  // The end is exclusive, so the last selected character decides the last paragraph. In "ab\ncd" a
  // selection from 0 to 3 covers "ab" and its paragraph end: position 2 is in the first paragraph,
  // while 3 would wrongly bring in the second.
  const int last = c.hasSelection() ? c.selectionEnd() - 1 : start;
  const QTextBlock lastBlock = document()->findBlock(last);
  std::optional<int> value;
  for (QTextBlock b = document()->findBlock(start); b.isValid(); b = b.next()) {
    const std::optional<int> code = alignmentCode(b.blockFormat().alignment());
    // One justified paragraph is enough to give no value, even if the others agree.
    if (!code || (value && *value != *code)) return std::nullopt;
    value = code;
    if (b == lastBlock) break;
  }
  return value;
}

void RichTextBox::setSelectionAlignment(int code) {
  Qt::Alignment a;
  switch (code) {
    case AlignLeft: a = Qt::AlignLeft; break;
    case AlignRight: a = Qt::AlignRight; break;
    case AlignCentre: a = Qt::AlignHCenter; break;
    // An unknown code leaves before the ProgramChange is made, so nothing is changed or reported.
    default: return;
  }
  ProgramChange change(*this);
  const QTextCursor sel = edit_->textCursor();
  const int start = sel.selectionStart();
  const int last = sel.hasSelection() ? sel.selectionEnd() - 1 : start;
  const QTextBlock lastBlock = document()->findBlock(last);
  // A cursor apart from the editor's own, so the user's selection stays where it is. The edit
  // block makes all the paragraphs one undo step.
  QTextCursor c(document());
  c.beginEditBlock();
  for (QTextBlock b = document()->findBlock(start); b.isValid(); b = b.next()) {
    c.setPosition(b.position());
    QTextBlockFormat f;
    f.setAlignment(a);
    // Merged, not set: the block's other properties, such as indents and the mark for a drawn list
    // number, must survive.
    c.mergeBlockFormat(f);
    if (b == lastBlock) break;
  }
  c.endEditBlock();
}

// ---- settings ----

QFont RichTextBox::baseFont() const { return document()->defaultFont(); }

void RichTextBox::setBaseFont(const QFont& font) {
  // Both are needed: the widget's font for the editor itself, and the document's default font
  // because uniform(), copying and pasting take it as their base.
  edit_->setFont(font);
  document()->setDefaultFont(font);
}

void RichTextBox::setHideSelection(bool on) {
  hideSelection_ = on;
  edit_->viewport()->update();
}

void RichTextBox::setEditMenu(bool on) {
  editMenu_ = on;
  edit_->setContextMenuPolicy(on ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

void RichTextBox::setLocked(bool on) {
  locked_ = on;
  // setReadOnly() sets the interaction flags itself, so the keyboard flag has to be added after
  // it. Unlocking needs no more than this call, which brings back the flags for editing.
  edit_->setReadOnly(on);
  // Locked text can still be selected and the caret moved, by mouse and keyboard.
  if (on) edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

// ---- find and clipboard ----

int RichTextBox::find(const QString& text, int start, int end) {
  if (text.isEmpty()) return -1;
  const QString all = this->text();
  start = std::max(start, 0);
  // A negative end, or one past the text, means the end of the text.
  if (end < 0 || end > all.size()) end = int(all.size());
  if (start >= end) return -1;
  const qsizetype at = all.indexOf(text, start, Qt::CaseInsensitive);
  // The match must lie wholly before end. In "one two", "two" is found at 4 and ends at 7, so an
  // end of 6 gives -1. Looking further is pointless, as a later match would end later still.
  if (at < 0 || at + text.size() > end) return -1;
  QTextCursor c(document());
  c.setPosition(int(at));
  c.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
  edit_->setTextCursor(c);
  return int(at);
}

void RichTextBox::copyAllToClipboard() const { copyRichTextToClipboard(rtf(), text()); }

QTextEdit* RichTextBox::textEdit() const { return edit_; }

QTextDocument* RichTextBox::document() const { return edit_->document(); }

}  // namespace qm
