#pragma once
// The formatted-text control of the document screens: an editor over QTextEdit whose
// documents are stored and read as RTF by our own reader and writer.
//
// Positions count characters from 0, each paragraph end counting as one character, so a
// position in text() is the same position in the control (selection, find).
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <optional>

#include "platform/files.h"

class QTextCharFormat;
class QTextDocument;
class QTextEdit;

namespace qm {

class RichTextBox : public QWidget {
  Q_OBJECT

 public:
  // Paragraph alignment codes.
  static constexpr int AlignLeft = 0;
  static constexpr int AlignRight = 1;
  static constexpr int AlignCentre = 2;

  explicit RichTextBox(QWidget* parent = nullptr);
  ~RichTextBox() override;

  // The largest RTF file the box shows. A larger one (a broken copy, a file of gigabytes)
  // is refused before any of it is read.
  static constexpr qint64 kMaxFileBytes = qint64(16) << 20;
  static bool isTooLargeToShow(const QString& fullPath);

  // Replaces the whole content by the RTF file's. A file that cannot be read, or is larger
  // than kMaxFileBytes, gives false and leaves the content as it was, with no notification.
  bool loadFile(const QString& fullPath);
  // Writes the whole content as one RTF file, creating or replacing it; a failed write
  // leaves the old file whole and says why.
  WriteResult saveFile(const QString& fullPath) const;

  // The plain text, paragraphs ended by "\n". Writing it replaces the whole content and
  // drops all formatting; "\r\n", "\r" and "\n" each end a paragraph.
  QString text() const;
  void setText(const QString& text);
  // The whole content as RTF, read and written.
  QByteArray rtf() const;
  void setRtf(QByteArrayView rtf);

  // The selection. Setting the start places the caret there with nothing selected;
  // setting the length selects from the start. Values are held within the text.
  int selectionStart() const;
  void setSelectionStart(int start);
  int selectionLength() const;
  void setSelectionLength(int length);
  QString selectedText() const;
  // Replaces the selection by text (locked or not); the caret follows the new text.
  void setSelectedText(const QString& text);

  // Formatting of the selection; no value when the selection mixes several. Without a
  // selection, the formatting at the caret, and what is written applies to the text
  // typed next there.
  std::optional<QString> selectionFontName() const;
  void setSelectionFontName(const QString& name);
  std::optional<double> selectionFontSize() const;  // points
  void setSelectionFontSize(double points);
  std::optional<bool> selectionBold() const;
  void setSelectionBold(bool on);
  std::optional<bool> selectionItalic() const;
  void setSelectionItalic(bool on);
  std::optional<bool> selectionUnderline() const;
  void setSelectionUnderline(bool on);
  std::optional<bool> selectionStrikethru() const;
  void setSelectionStrikethru(bool on);
  std::optional<QColor> selectionColour() const;
  void setSelectionColour(const QColor& colour);
  // AlignLeft, AlignRight or AlignCentre of the paragraphs the selection touches; no value
  // when they differ or are justified. Writing another code does nothing.
  std::optional<int> selectionAlignment() const;
  void setSelectionAlignment(int code);

  // The control's own font, which text without a font of its own shows in.
  QFont baseFont() const;
  void setBaseFont(const QFont& font);

  // When on (the default), the selection is not shown while the control lacks the focus.
  bool hideSelection() const { return hideSelection_; }
  void setHideSelection(bool on);

  // When on, the user cannot change the text; the program's changes still apply.
  bool isLocked() const { return locked_; }
  void setLocked(bool on);

  // When on, the right button opens the box's own edit menu (for a locked box: Copy and
  // Select All); off, as it starts, the right button is left to the screen.
  bool hasEditMenu() const { return editMenu_; }
  void setEditMenu(bool on);

  // Looks for text between start and end (-1: the end of the text), ignoring case. The
  // first match is selected and its position returned; -1 when there is none.
  int find(const QString& text, int start = 0, int end = -1);

  // Puts the whole content on the clipboard as RTF, with its plain text beside it.
  void copyAllToClipboard() const;

  // The editor widget (handed to the spelling checker) and its document.
  QTextEdit* textEdit() const;
  QTextDocument* document() const;

 signals:
  // The text or its formatting changed, by the user or by the program. A program change
  // (load, setText, setRtf, a formatting write ...) gives exactly one.
  void textChanged();
  // The selection or the caret moved.
  void selectionChanged();
  void gotFocus();
  void lostFocus();
  // A key went down (before the control acts on it): see keycode.h for the codes.
  void keyDown(int keyCode, int shift);
  // The right mouse button was released over the text.
  void rightButtonReleased(QPoint globalPos);

 private:
  class Editor;
  class ProgramChange;
  friend class Editor;

  void editTextChanged();
  void checkSelection();
  void mergeFormat(const QTextCharFormat& format);
  template <class T, class F>
  std::optional<T> uniform(F valueOf) const;

  Editor* edit_;
  bool hideSelection_ = true;
  bool locked_ = false;
  bool editMenu_ = false;
  int quiet_ = 0;
  bool changedWhileQuiet_ = false;
  int lastAnchor_ = 0;
  int lastPosition_ = 0;
};

}  // namespace qm
