/*
 * Decodes numeric message styles into buttons, icons and answers, then asks questions through
 * whichever Dialogs object is current at the time of the call. QtDialogs builds Qt widgets, blocks
 * in exec() and turns the outcome into an answer number, an optional value or a bool.
 * ScriptedDialogs sends the same questions through take(), which records the question first and
 * then uses up the oldest script step. Both work from MessageStyle, so default and Esc answers
 * follow one set of rules. The print functions share one remembered folder that lasts as long as
 * the process: it is offered before a print dialog opens and updated only after the dialog is
 * accepted.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace qm {

QFont FontChoice::toFont() const {
  QFont f(name);
  // A size of 0 or less leaves Qt's default size, since setPointSizeF needs a value above 0.
  if (size > 0) f.setPointSizeF(size);
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  f.setStrikeOut(strikethru);
  return f;
}

// Splits the number by bit masks: the low three bits choose the buttons, 0x70 the icon and 0x300
// the default button. For 548 (4 + 32 + 512) that gives Yes/No, the question icon and a third
// default button, which is then capped to the second, No.
MessageStyle MessageStyle::fromCode(int style) {
  MessageStyle s;
  const int buttons = style & 0x7;
  // The mask lets 6 and 7 through, which no MessageButtons value has, so they become a plain OK
  // box before the cast.
  s.buttons = buttons <= 5 ? static_cast<MessageButtons>(buttons) : MessageButtons::Ok;
  switch (style & 0x70) {
    case 16: s.icon = MessageIcon::Critical; break;
    case 32: s.icon = MessageIcon::Question; break;
    case 48: s.icon = MessageIcon::Exclamation; break;
    case 64: s.icon = MessageIcon::Information; break;
    default: s.icon = MessageIcon::None; break;
  }
  const int def = ((style & 0x300) >> 8) + 1;
  // answers() reads s.buttons, so the buttons have to be set before this cap is worked out.
  s.defaultButton = std::min<int>(def, int(s.answers().size()));
  return s;
}

// The order matters: defaultButton counts along this list, so moving an entry changes which answer
// is the default.
QList<int> MessageStyle::answers() const {
  switch (buttons) {
    case MessageButtons::Ok: return {AnswerOk};
    case MessageButtons::OkCancel: return {AnswerOk, AnswerCancel};
    case MessageButtons::AbortRetryIgnore: return {AnswerAbort, AnswerRetry, AnswerIgnore};
    case MessageButtons::YesNoCancel: return {AnswerYes, AnswerNo, AnswerCancel};
    case MessageButtons::YesNo: return {AnswerYes, AnswerNo};
    case MessageButtons::RetryCancel: return {AnswerRetry, AnswerCancel};
  }
  return {AnswerOk};
}

int MessageStyle::defaultAnswer() const {
  const QList<int> a = answers();
  // defaultButton is a public field and may be set without fromCode, so it is clamped again here:
  // 0 gives the first answer and 9 the last.
  return a.value(std::clamp(defaultButton, 1, int(a.size())) - 1, AnswerOk);
}

int MessageStyle::escapeAnswer() const {
  const QList<int> a = answers();
  if (a.contains(AnswerCancel)) return AnswerCancel;
  if (buttons == MessageButtons::Ok) return AnswerOk;
  return AnswerNone;
}

namespace {

// Returns a reference to the pointer so that install() can write through it and current() can read
// it; null means Qt's dialogs are in use.
Dialogs*& installedDialogs() {
  static Dialogs* d = nullptr;
  return d;
}

QString withLineBreaks(QString text) {
  // The pairs go first; replacing the lone CR first would turn one CR LF into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

QString titleOr(const QString& title) { return title.isEmpty() ? QStringLiteral("Quillmere") : title; }

}  // namespace

// Looks the pointer up on each call, so an install takes effect from the next question on. The
// parent window is kept in each Dialogs object and does not carry over from one to the other.
Dialogs& Dialogs::current() {
  static QtDialogs qt;
  return installedDialogs() ? *installedDialogs() : qt;
}

// Only the pointer is kept, so the object must outlive its installation; install(nullptr) before
// destroying it.
void Dialogs::install(Dialogs* d) { installedDialogs() = d; }

int message(const QString& text, int style, const QString& title) {
  return Dialogs::current().message(text, style, title);
}

// ---- Qt's dialogs

int QtDialogs::message(const QString& text, int style, const QString& title) {
  const MessageStyle s = MessageStyle::fromCode(style);
  QMessageBox box(parentWindow());
  box.setWindowTitle(titleOr(title));
  box.setText(withLineBreaks(text));
  // Without this Qt guesses the format, and a text that looks like HTML would be rendered instead
  // of shown as written.
  box.setTextFormat(Qt::PlainText);
  switch (s.icon) {
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MessageIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::None: break;
  }
  // Pairs each button with its answer number, because Qt may arrange the buttons in the platform's
  // own order and position alone would not identify the answer.
  QList<QPair<QPushButton*, int>> buttons;
  for (int a : s.answers()) {
    QMessageBox::StandardButton sb = QMessageBox::Ok;
    switch (a) {
      case AnswerOk: sb = QMessageBox::Ok; break;
      case AnswerCancel: sb = QMessageBox::Cancel; break;
      case AnswerAbort: sb = QMessageBox::Abort; break;
      case AnswerRetry: sb = QMessageBox::Retry; break;
      case AnswerIgnore: sb = QMessageBox::Ignore; break;
      case AnswerYes: sb = QMessageBox::Yes; break;
      case AnswerNo: sb = QMessageBox::No; break;
    }
    buttons.append({box.addButton(sb), a});
  }
  for (const auto& [b, a] : buttons) {
    if (a == s.defaultAnswer()) box.setDefaultButton(b);
    if (a == s.escapeAnswer()) box.setEscapeButton(b);
  }
  box.exec();
  for (const auto& [b, a] : buttons)
    if (box.clickedButton() == b) return a;
  // Reached when the clicked button is none of ours. The caller still gets a usable answer: the
  // Esc answer where the box has one, otherwise the default.
  return s.escapeAnswer() != AnswerNone ? s.escapeAnswer() : s.defaultAnswer();
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title, const QString& initial) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(parentWindow(), titleOr(title), withLineBreaks(prompt), QLineEdit::Normal, initial, &ok);
  // ok tells Cancel from an empty text: OK on an empty box returns an empty string, not nullopt.
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QColor> QtDialogs::colour(const QColor& initial, const QString& title) {
  const QColor c = QColorDialog::getColor(initial, parentWindow(), titleOr(title));
  // Qt reports a cancelled colour dialog as an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return c;
}

QFontDialog* embedFontDialog(QDialog& outer) {
  auto* fd = new QFontDialog(&outer);
  // As a plain widget the font dialog can sit in the outer dialog's layout instead of opening as a
  // window. Its own buttons are turned off because the outer dialog supplies them.
  fd->setWindowFlags(Qt::Widget);
  fd->setOptions(QFontDialog::NoButtons);
  // Esc or Enter inside the font part would close only that part and leave the outer dialog
  // blank: its end ends the whole dialog, as Cancel or OK do.
  QObject::connect(fd, &QDialog::rejected, &outer, &QDialog::reject);
  QObject::connect(fd, &QDialog::accepted, &outer, &QDialog::accept);
  return fd;
}

// Runs the dialog and reads the result back from the embedded part. minSize must not exceed
// maxSize, as std::clamp requires.
std::optional<FontChoice> QtDialogs::font(const FontChoice& initial, const QString& title, double minSize,
                                          double maxSize) {
  // Qt's font dialog, embedded, with a colour button beside OK and Cancel.
  QDialog dlg(parentWindow());
  dlg.setWindowTitle(titleOr(title));
  auto* layout = new QVBoxLayout(&dlg);
  QFontDialog* fd = embedFontDialog(dlg);
  FontChoice start = initial;
  if (start.name.isEmpty()) start.name = QStringLiteral("Liberation Serif");
  // An unset size starts at 12 points and is then clamped, so a range of 14 to 72 opens at 14.
  start.size = std::clamp(initial.size > 0 ? initial.size : 12.0, minSize, maxSize);
  fd->setCurrentFont(start.toFont());
  layout->addWidget(fd);
  QColor colour = initial.colour.isValid() ? initial.colour : QColor(Qt::black);
  auto* row = new QHBoxLayout;
  auto* colourButton = new QPushButton(QStringLiteral("&Color..."), &dlg);
  auto* swatch = new QLabel(&dlg);
  swatch->setFixedSize(40, 20);
  auto paintSwatch = [&] {
    swatch->setStyleSheet(QStringLiteral("background:%1;border:1px solid gray").arg(colour.name()));
  };
  paintSwatch();
  // The handler uses this function's locals by reference, which holds because exec() below keeps
  // them alive while the button can be clicked. Cancel in the colour dialog returns an invalid
  // colour and leaves the earlier choice.
  QObject::connect(colourButton, &QPushButton::clicked, &dlg, [&] {
    const QColor c = QColorDialog::getColor(colour, &dlg, QStringLiteral("Color"));
    if (c.isValid()) {
      colour = c;
      paintSwatch();
    }
  });
  row->addWidget(colourButton);
  row->addWidget(swatch);
  row->addStretch();
  auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  QObject::connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  row->addWidget(bb);
  layout->addLayout(row);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = fd->currentFont();
  FontChoice out;
  out.name = chosen.family();
  // Clamped again because the user can pick or type a size outside the range.
  out.size = std::clamp(chosen.pointSizeF(), minSize, maxSize);
  out.bold = chosen.bold();
  out.italic = chosen.italic();
  out.underline = chosen.underline();
  out.strikethru = chosen.strikeOut();
  out.colour = colour;
  return out;
}

bool QtDialogs::pageSetup(QPrinter& printer) {
  QPageSetupDialog dlg(&printer, parentWindow());
  return dlg.exec() == QDialog::Accepted;
}

namespace {

QString& chosenPrintFolder() {
  static QString folder;
  return folder;
}

}  // namespace

// Checks the folders on each call, so a chosen folder that has been deleted is passed over without
// being forgotten, and is offered again if it comes back.
QString printFolder() {
  const QString chosen = chosenPrintFolder();
  if (!chosen.isEmpty() && QFileInfo(chosen).isDir()) return chosen;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void setPrintFolder(const QString& folder) { chosenPrintFolder() = folder; }

// Takes only the file name from the printer, never its folder: with "/a/letter.pdf" in the printer
// and "/b" as the print folder, the offer is "/b/letter.pdf".
QString offeredPrintFile(const QPrinter& printer) {
  QString name = QFileInfo(printer.outputFileName()).fileName();
  if (name.isEmpty()) name = QStringLiteral("print.pdf");
  return QDir(printFolder()).filePath(name);
}

// Finds the box by the object name "filename" in Qt's dialog; a dialog without such a child is
// left as it is.
void offerPrintFile(QDialog& printDialog, const QPrinter& printer) {
  // Left alone, Qt's print dialog offers a file in the working folder, which is the
  // program's own data folder.
  if (auto* box = printDialog.findChild<QLineEdit*>(QStringLiteral("filename")))
    box->setText(offeredPrintFile(printer));
}

void rememberPrintFile(const QPrinter& printer) {
  // Printing on paper, or with no file name set, keeps the remembered folder.
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return;
  setPrintFolder(QFileInfo(printer.outputFileName()).absolutePath());
}

bool QtDialogs::print(QPrinter& printer) {
  QPrintDialog dlg(&printer, parentWindow());
  // The offer must be in the box before exec(), and the folder is remembered only after
  // acceptance, when the printer holds the user's file.
  offerPrintFile(dlg, printer);
  if (dlg.exec() != QDialog::Accepted) return false;
  rememberPrintFile(printer);
  return true;
}

namespace {

class DialogProgress : public Progress {
 public:
  DialogProgress(const QString& title, int steps, QWidget* parent)
      : dialog_(QString(), QObject::tr("Cancel"), 0, std::max(1, steps), parent) {
    dialog_.setWindowTitle(title);
    dialog_.setWindowModality(Qt::ApplicationModal);  // nothing else starts meanwhile
    dialog_.setMinimumDuration(0);
    // With these two left on, reaching the last step would reset and hide the dialog, and a reset
    // also clears the cancelled state that advance() reports.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
  }
  bool advance(int done, const QString& text) override {
    dialog_.setLabelText(text);
    dialog_.setValue(std::clamp(done, 0, dialog_.maximum()));
    if (!dialog_.isVisible()) dialog_.show();
    // Delivers a waiting click on Cancel before wasCanceled() is read. Timers and other queued
    // events can run here too, so the caller's data must be in a consistent state at each
    // advance().
    QCoreApplication::processEvents();
    return !dialog_.wasCanceled();
  }

 private:
  QProgressDialog dialog_;
};

}  // namespace

std::unique_ptr<Progress> QtDialogs::progress(const QString& title, int steps) {
  return std::make_unique<DialogProgress>(title, steps, parentWindow());
}

DialogAnswer QtDialogs::custom(const QString&, const QString&, const QString&,
                               const std::function<DialogAnswer()>& show) {
  // The kind, text and title serve only the scripted version's record; an empty function counts as
  // Cancel.
  return show ? show() : DialogAnswer{false, AnswerCancel, {}, {}};
}

// ---- scripted dialogs

ScriptedDialogs& ScriptedDialogs::push(const DialogAnswer& a) {
  // Steps join at the end and take() removes them from the front. A step does not know which kind
  // of dialog it is for, so the script must follow the order of the questions: an answer() step
  // met by input() yields an empty text.
  script_.append(a);
  return *this;
}
ScriptedDialogs& ScriptedDialogs::answer(int code) { return push({true, code, {}, {}}); }
ScriptedDialogs& ScriptedDialogs::type(const QString& text) { return push({true, AnswerOk, text, {}}); }
ScriptedDialogs& ScriptedDialogs::cancel() { return push({false, AnswerCancel, {}, {}}); }
ScriptedDialogs& ScriptedDialogs::accept() { return push({true, AnswerOk, {}, {}}); }
ScriptedDialogs& ScriptedDialogs::setUpPage(const QPageLayout& layout) {
  return push({true, AnswerOk, {}, QVariant::fromValue(layout)});
}
ScriptedDialogs& ScriptedDialogs::pickColour(const QColor& c) { return push({true, AnswerOk, {}, c}); }
ScriptedDialogs& ScriptedDialogs::pickFont(const FontChoice& f) {
  return push({true, AnswerOk, {}, QVariant::fromValue(f)});
}
ScriptedDialogs& ScriptedDialogs::choose(const QString& choice, const QVariant& value) {
  return push({true, AnswerOk, choice, value});
}

void ScriptedDialogs::clear() {
  script_.clear();
  asked_.clear();
  unanswered_ = 0;
  progress_.clear();
  cancelProgressAt_ = 0;
}

ScriptedDialogs& ScriptedDialogs::cancelProgressAt(int steps) {
  cancelProgressAt_ = steps;
  return *this;
}

// Keeps an index into the owner's records, not a pointer, since opening another progress can move
// the list's contents. The owner must outlive it.
class ScriptedDialogs::ScriptedProgress : public Progress {
 public:
  ScriptedProgress(ScriptedDialogs& owner, qsizetype index, int cancelAt)
      : owner_(owner), index_(index), cancelAt_(cancelAt) {}
  bool advance(int done, const QString& text) override {
    if (index_ >= owner_.progress_.size()) return true;  // the records were cleared
    ProgressRecord& r = owner_.progress_[index_];
    r.texts << text;
    // A limit of 0 never cancels. With 3, calls with done at 1 and 2 return true and the call with
    // 3 returns false; the record stays cancelled, so later calls return false as well.
    if (cancelAt_ > 0 && done >= cancelAt_) r.cancelled = true;
    return !r.cancelled;
  }

 private:
  ScriptedDialogs& owner_;
  qsizetype index_;
  int cancelAt_;
};

std::unique_ptr<Progress> ScriptedDialogs::progress(const QString& title, int steps) {
  progress_.append({title, steps, {}, false});
  // The exchange sets the limit back to 0, so it applies to one progress only.
  return std::make_unique<ScriptedProgress>(*this, progress_.size() - 1, std::exchange(cancelProgressAt_, 0));
}

QStringList ScriptedDialogs::askedTexts() const {
  QStringList out;
  for (const auto& r : asked_) out << r.text;
  return out;
}

std::optional<DialogAnswer> ScriptedDialogs::take(DialogRecord rec) {
  // Recorded before the script is looked at, so unanswered questions also show in asked().
  asked_.append(std::move(rec));
  if (script_.isEmpty()) {
    ++unanswered_;
    return std::nullopt;
  }
  return script_.takeFirst();
}

int ScriptedDialogs::message(const QString& text, int style, const QString& title) {
  const MessageStyle s = MessageStyle::fromCode(style);
  const auto a = take({QStringLiteral("message"), text, title, s.icon, s.buttons, s.defaultButton});
  if (!a) return s.defaultAnswer();
  // A cancel() step on a box without Cancel acts like Esc: OK on an OK box, otherwise the default,
  // so style 292 (Yes/No, second button default) gives No. Other codes are returned unchecked,
  // even if the box has no such button.
  if (!a->accepted && a->code == AnswerCancel && !s.answers().contains(AnswerCancel))
    return s.escapeAnswer() != AnswerNone ? s.escapeAnswer() : s.defaultAnswer();
  return a->code;
}

// The initial text is not used: an accept() step returns an empty string.
std::optional<QString> ScriptedDialogs::input(const QString& prompt, const QString& title, const QString&) {
  const auto a = take({QStringLiteral("input"), prompt, title, {}, MessageButtons::OkCancel, 1});
  if (!a || !a->accepted) return std::nullopt;
  return a->text;
}

std::optional<QColor> ScriptedDialogs::colour(const QColor&, const QString& title) {
  const auto a = take({QStringLiteral("colour"), {}, title, {}, MessageButtons::OkCancel, 1});
  // A step whose value is no colour counts as Cancel, and is used up all the same.
  if (!a || !a->accepted || !a->value.canConvert<QColor>()) return std::nullopt;
  return a->value.value<QColor>();
}

std::optional<FontChoice> ScriptedDialogs::font(const FontChoice&, const QString& title, double minSize,
                                                double maxSize) {
  const auto a = take({QStringLiteral("font"), {}, title, {}, MessageButtons::OkCancel, 1});
  if (!a || !a->accepted || !a->value.canConvert<FontChoice>()) return std::nullopt;
  FontChoice f = a->value.value<FontChoice>();
  // The same limits as in the Qt version: a scripted 200 with a maximum of 72 comes back as 72.
  f.size = std::clamp(f.size, minSize, maxSize);
  return f;
}

bool ScriptedDialogs::pageSetup(QPrinter& printer) {
  const auto a = take({QStringLiteral("pageSetup"), {}, {}, {}, MessageButtons::OkCancel, 1});
  if (!a || !a->accepted) return false;
  // A plain accept() carries no layout and leaves the printer's page as it was.
  if (a->value.canConvert<QPageLayout>()) printer.setPageLayout(a->value.value<QPageLayout>());
  return true;
}

// Neither the printer nor the remembered print folder is touched.
bool ScriptedDialogs::print(QPrinter&) {
  const auto a = take({QStringLiteral("print"), {}, {}, {}, MessageButtons::OkCancel, 1});
  return a && a->accepted;
}

// show is never run, so no window opens, and the step comes back whole, with its text and value as
// the script set them.
DialogAnswer ScriptedDialogs::custom(const QString& kind, const QString& text, const QString& title,
                                     const std::function<DialogAnswer()>&) {
  const auto a = take({kind, text, title, {}, MessageButtons::Ok, 1});
  if (!a) return {false, AnswerCancel, {}, {}};
  return *a;
}

}  // namespace qm
