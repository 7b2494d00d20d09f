/*
 * Shows numbered help pages in one shared window that open creates on demand and reuses while it
 * exists. A topic number becomes a file name, findPage looks for it in the two help folders, and
 * the browser loads the result or shows a short notice. Clicked links come back through
 * followLink, which sends web addresses out of the window and loads local pages from those same
 * two folders.
 */
#include "frame/contexthelp.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "frame/programicon.h"
#include "frame/weblink.h"
#include "platform/programfolder.h"

namespace qm {
namespace {

// The window deletes itself on close. The QPointer then turns null by itself, which is how open
// knows that it must build a new one.
QPointer<HelpWindow>& theWindow() {
  static QPointer<HelpWindow> w;
  return w;
}

QString findPage(const QString& bareName) {
  for (const QString& dir :
       {ContextHelp::helpFolder(), QDir(ProgramFolder::shippedFolder()).filePath(QStringLiteral("help"))}) {
    const QString file = ProgramFolder::findInFolder(dir, bareName);
    // isFile passes over a folder that bears the page's name, so the search goes on to the shipped
    // copy.
    if (!file.isEmpty() && QFileInfo(file).isFile()) return file;
  }
  return {};
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
  useProgramIcon();
  setObjectName(QStringLiteral("ContextHelp"));
  setWindowTitle(QStringLiteral("Quillmere Help"));
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  // With this off, a click just emits anchorClicked and followLink decides; otherwise the browser
  // would load the target itself.
  browser_->setOpenLinks(false);
  connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
  // The topic follows the page shown, also after Back and Forward.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
    bool isNumber = false;
    // "1000.html" gives topic 1000; "index.html" has no number for a base name and gives 0.
    const int topic = QFileInfo(url.toLocalFile()).completeBaseName().toInt(&isNumber);
    topic_ = isNumber ? topic : 0;
  });

  auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
  auto* back = new QPushButton(QStringLiteral("&Back"), this);
  auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
  auto* close = new QPushButton(QStringLiteral("C&lose"), this);
  contents->setObjectName(QStringLiteral("HelpContents"));
  back->setObjectName(QStringLiteral("HelpBack"));
  forward->setObjectName(QStringLiteral("HelpForward"));
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  resize(760, 600);
}

void HelpWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

void HelpWindow::showTopic(int topic) {
  const QString page = findPage(QString::number(topic) + QStringLiteral(".html"));
  if (page.isEmpty()) {
    browser_->setHtml(
        QStringLiteral("<h2>Help topic %1</h2><p>This help topic is not in the help folder.</p>").arg(topic));
    // setHtml loads no source, so sourceChanged does not set the topic for this notice.
    topic_ = topic;
    return;
  }
  browser_->setSearchPaths({QFileInfo(page).absolutePath()});
  browser_->setSource(QUrl::fromLocalFile(page));
  topic_ = topic;
}

void HelpWindow::showContents() {
  const QString page = findPage(QStringLiteral("index.html"));
  if (page.isEmpty()) {
    topic_ = 0;
    browser_->setHtml(QStringLiteral("<h2>Quillmere Help</h2><p>The help contents are not in the help folder.</p>"));
    return;
  }
  browser_->setSource(QUrl::fromLocalFile(page));
}

void HelpWindow::followLink(const QUrl& link) {
  if (isWebAddress(link)) {
    OpenWebAddress(link.toString());
    return;
  }
  // Only other pages of the help folder are followed.
  const QUrl target = browser_->source().resolved(link);
  // A relative link is resolved against the page shown: "1014.html" on help/1000.html becomes
  // help/1014.html.
  if (!target.isLocalFile()) return;
  const QFileInfo file(target.toLocalFile());
  const QString dir = file.absolutePath();
  const QString shipped = QDir(QDir(ProgramFolder::shippedFolder()).filePath(QStringLiteral("help"))).absolutePath();
  // The folders must be equal, so a page in a subfolder of help is not opened.
  if (dir != QDir(ContextHelp::helpFolder()).absolutePath() && dir != shipped) return;
  // The file test ignores a fragment, but target keeps it, so a link to "1000.html#part" still
  // scrolls to its anchor. A missing file leaves the present page as it is.
  if (file.isFile()) browser_->setSource(target);
}

QString ContextHelp::helpFolder() { return QDir(ProgramFolder::path()).filePath(QStringLiteral("help")); }

QString ContextHelp::topicPath(int topic) { return findPage(QString::number(topic) + QStringLiteral(".html")); }

void ContextHelp::open(int topic, QWidget* from, bool takeFocus) {
  if (!theWindow()) {
    theWindow() = new HelpWindow;
    theWindow()->setAttribute(Qt::WA_DeleteOnClose);
    // Placed just once, when created, so later topics leave the window where the user moved it.
    // With the size of 760 by 600, a caller centred on (800, 500) puts the top left corner at
    // (420, 200).
    if (from) {
      const QRect over = from->window()->frameGeometry();
      theWindow()->move(over.center() - QPoint(theWindow()->width() / 2, theWindow()->height() / 2));
    }
  }
  theWindow()->showTopic(topic);
  if (!takeFocus) {
    // Set around this one show and then cleared, so that a later opening with takeFocus can
    // activate the same window.
    theWindow()->setAttribute(Qt::WA_ShowWithoutActivating, true);
    theWindow()->show();
    theWindow()->setAttribute(Qt::WA_ShowWithoutActivating, false);
    return;
  }
  theWindow()->show();
  theWindow()->raise();
  theWindow()->activateWindow();
}

// Null before the first opening and again once a closed window has been destroyed.
HelpWindow* ContextHelp::window() { return theWindow().data(); }

// Deletes at once, where close() would leave the deletion to the event loop; with no window this
// deletes null, which does nothing.
void ContextHelp::closeWindow() { delete theWindow().data(); }

}  // namespace qm
