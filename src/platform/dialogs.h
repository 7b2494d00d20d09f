#pragma once
// Every message box, input box and colour, font, page set-up, print and progress dialog of
// the program goes through Dialogs. The real implementation shows Qt's dialogs; tests install
// ScriptedDialogs, which answers from a script in order and records every question.
#include <QColor>
#include <QFont>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QFontDialog;
class QPageLayout;
class QPrinter;
class QWidget;

namespace qm {

// Message answers, numbered as the program's stored logic compares them.
enum Answer : int {
  AnswerNone = 0,
  AnswerOk = 1,
  AnswerCancel = 2,
  AnswerAbort = 3,
  AnswerRetry = 4,
  AnswerIgnore = 5,
  AnswerYes = 6,
  AnswerNo = 7,
};

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { Ok = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };

// A message style number: buttons + icon (16 critical, 32 question, 48 exclamation,
// 64 information) + default button (0 first, 256 second, 512 third). 291 is Yes/No/Cancel
// with the question icon and No as the default.
struct MessageStyle {
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  int defaultButton = 1;  // 1-based among the buttons

  static MessageStyle fromCode(int style);
  // The answers of the buttons, left to right.
  QList<int> answers() const;
  int defaultAnswer() const;
  // The answer that Esc or closing the box gives: Cancel where there is one, OK on an OK
  // box, none on Yes/No and Abort/Retry/Ignore boxes (they cannot be closed that way).
  int escapeAnswer() const;
};

// The message styles the screens ask with, by name: the icon, the buttons, and the default
// where it is not the first button.
inline constexpr int PlainOk = 0;
inline constexpr int CriticalOk = 16;
inline constexpr int QuestionOk = 32;
inline constexpr int ExclamationOk = 48;
inline constexpr int InformationOk = 64;
inline constexpr int CriticalYesNo = 4 + 16;
inline constexpr int QuestionYesNo = 4 + 32;
inline constexpr int QuestionYesNoDefaultNo = 4 + 32 + 256;
inline constexpr int QuestionYesNoCancel = 3 + 32;
inline constexpr int QuestionYesNoCancelDefaultNo = 3 + 32 + 256;
inline constexpr int ExclamationYesNoCancelDefaultNo = 3 + 48 + 256;
inline constexpr int InformationYesNoCancel = 3 + 64;

// The seven values of a printer font.
struct FontChoice {
  QString name;
  double size = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethru = false;
  QColor colour = Qt::black;

  // The font itself (name, size in points and the four styles), without the colour.
  QFont toFont() const;
};

// What one answered dialog gives back.
struct DialogAnswer {
  bool accepted = true;   // false for Cancel in an input, colour, font, set-up or print dialog
  int code = AnswerNone;  // message answer
  QString text;           // input text, or the choice made in a dialog of the program's own
  QVariant value;         // colour, font or any other value of a dialog of the program's own
};

// One question as asked.
struct DialogRecord {
  QString kind;  // "message", "input", "colour", "font", "pageSetup", "print" or a custom kind
  QString text;
  QString title;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  int defaultButton = 1;
};

// A progress dialog open over a long piece of work, with a Cancel button; closed when
// destroyed.
class Progress {
 public:
  virtual ~Progress() = default;
  // Shows done of the steps with text and lets pending events run, so that the windows
  // repaint; false once the user has cancelled.
  virtual bool advance(int done, const QString& text) = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows text (a CR or LF is a line break) with a style number; returns the answer.
  virtual int message(const QString& text, int style, const QString& title) = 0;
  // The text typed, or nothing on Cancel.
  virtual std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) = 0;
  virtual std::optional<QColor> colour(const QColor& initial, const QString& title) = 0;
  // A font with its colour; the size is kept within minSize and maxSize.
  virtual std::optional<FontChoice> font(const FontChoice& initial, const QString& title, double minSize,
                                         double maxSize) = 0;
  // Page set-up and print dialogs on a printer; false on Cancel.
  virtual bool pageSetup(QPrinter& printer) = 0;
  virtual bool print(QPrinter& printer) = 0;
  // A progress dialog over steps steps, modal while it is open.
  virtual std::unique_ptr<Progress> progress(const QString& title, int steps) = 0;
  // A dialog of the program's own (spelling, thesaurus and the like): the real
  // implementation runs show(), the scripted one returns its next answer instead.
  virtual DialogAnswer custom(const QString& kind, const QString& text, const QString& title,
                              const std::function<DialogAnswer()>& show) = 0;

  // The window the dialogs are centred on, if any.
  void setParentWindow(QWidget* w) { parent_ = w; }
  QWidget* parentWindow() const { return parent_; }

  static Dialogs& current();
  // Installs a dialogs implementation (not owned); nullptr restores Qt's.
  static void install(Dialogs* d);

 private:
  QWidget* parent_ = nullptr;
};

// Shorthands for the common calls.
int message(const QString& text, int style, const QString& title);
inline Dialogs& dialogs() { return Dialogs::current(); }

// ---- The file a printout is printed into. The print dialog offers a file in the folder the
// user last printed into a file this run, else in the user's documents folder (the home
// folder when there is none), under the name the printer last printed into or "print.pdf".
QString offeredPrintFile(const QPrinter& printer);
// The folder offered: the last one chosen while it exists, else the documents folder, else home.
QString printFolder();
// Sets the folder offered next; an empty one offers the documents folder again.
void setPrintFolder(const QString& folder);
// Puts the offered file into a print dialog's file box.
void offerPrintFile(QDialog& printDialog, const QPrinter& printer);
// After an accepted print dialog: a printer set to print into a file makes that file's folder
// the one offered next.
void rememberPrintFile(const QPrinter& printer);

// Qt's font dialog as a part of the outer dialog: its Esc cancels the outer dialog, as its
// Cancel does, instead of closing the part alone.
QFontDialog* embedFontDialog(QDialog& outer);

// Qt's own dialogs.
class QtDialogs : public Dialogs {
 public:
  int message(const QString& text, int style, const QString& title) override;
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override;
  std::optional<QColor> colour(const QColor& initial, const QString& title) override;
  std::optional<FontChoice> font(const FontChoice& initial, const QString& title, double minSize,
                                 double maxSize) override;
  bool pageSetup(QPrinter& printer) override;
  bool print(QPrinter& printer) override;
  std::unique_ptr<Progress> progress(const QString& title, int steps) override;
  DialogAnswer custom(const QString& kind, const QString& text, const QString& title,
                      const std::function<DialogAnswer()>& show) override;
};

// Answers from a script, in order, and records each question. A question asked when the
// script is used up is recorded as unanswered and gets the default answer (message),
// Cancel (the others) or an empty custom answer.
class ScriptedDialogs : public Dialogs {
 public:
  // Script steps.
  ScriptedDialogs& answer(int code);                      // a message answer
  ScriptedDialogs& type(const QString& text);             // an input box's text, or a custom choice
  ScriptedDialogs& cancel();                              // Cancel in any dialog
  ScriptedDialogs& accept();                              // OK in a page set-up or print dialog
  ScriptedDialogs& setUpPage(const QPageLayout& layout);  // OK in a page set-up dialog with this layout
  ScriptedDialogs& pickColour(const QColor& c);
  ScriptedDialogs& pickFont(const FontChoice& f);
  ScriptedDialogs& choose(const QString& choice, const QVariant& value = {});  // a custom dialog's answer
  ScriptedDialogs& push(const DialogAnswer& a);
  // The next progress dialog is cancelled once done reaches steps (its own setting, apart
  // from the script of questions); without it a progress runs to its end.
  ScriptedDialogs& cancelProgressAt(int steps);

  // Each progress dialog opened: its title, its steps and the texts it showed.
  struct ProgressRecord {
    QString title;
    int steps = 0;
    QStringList texts;
    bool cancelled = false;
  };
  const QList<ProgressRecord>& progressShown() const { return progress_; }

  const QList<DialogRecord>& asked() const { return asked_; }
  int unanswered() const { return unanswered_; }
  qsizetype pending() const { return script_.size(); }
  void clear();
  // The texts of the questions asked, in order.
  QStringList askedTexts() const;

  int message(const QString& text, int style, const QString& title) override;
  std::optional<QString> input(const QString& prompt, const QString& title, const QString& initial) override;
  std::optional<QColor> colour(const QColor& initial, const QString& title) override;
  std::optional<FontChoice> font(const FontChoice& initial, const QString& title, double minSize,
                                 double maxSize) override;
  bool pageSetup(QPrinter& printer) override;
  bool print(QPrinter& printer) override;
  std::unique_ptr<Progress> progress(const QString& title, int steps) override;
  DialogAnswer custom(const QString& kind, const QString& text, const QString& title,
                      const std::function<DialogAnswer()>& show) override;

 private:
  class ScriptedProgress;
  std::optional<DialogAnswer> take(DialogRecord rec);
  QList<ProgressRecord> progress_;
  int cancelProgressAt_ = 0;
  QList<DialogAnswer> script_;
  QList<DialogRecord> asked_;
  int unanswered_ = 0;
};

}  // namespace qm

Q_DECLARE_METATYPE(qm::FontChoice)
