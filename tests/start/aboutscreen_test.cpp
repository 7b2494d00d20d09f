/*
 * Drives the About screen through its own buttons, labels and keys, and checks where it stands,
 * what it says, which pages it opens and how it closes. Answers and conditions are set on the
 * fixture before an action: a dialog reply is queued in dialogs_, and webPagesOpen_ or
 * webBrowserInstalled_ is turned off. The records in dialogs_ and webPagesOpened_ are read after
 * it. A second fixture leaves the screen aside and runs webBrowserInstalled() against environment
 * variables that point into the test's folder, so the answer depends on the files a case writes.
 */
#include "start/aboutscreen.h"

#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTimer>
#include <functional>

#include "frame/screenfixture.h"
#include "frame/settingsstore.h"

namespace qm {
namespace {

class AboutTest : public test::ScreenTest {
 protected:
  // The setting is saved before StartScreen::instance() is called, so it is already in the store
  // should that call build the screen. The fixed rectangle then gives the position test known
  // numbers.
  void SetUp() override {
    ScreenTest::SetUp();
    // The Start Screen in the smaller display at a known place, hidden as under the work area.
    SettingsStore::save(settings::StartScreenSmallerDisplay, QStringLiteral("Yes"));
    start_ = StartScreen::instance();
    start_->setGeometry(QRect(150, 120, 1050, 780));
  }
  // Borrowed from StartScreen::instance(); the fixture does not delete it.
  StartScreen* start_ = nullptr;
};

// The distances are in twips, and the tolerance of 15 is one pixel at 96 dpi. At that scale the
// Start Screen is 15750 wide at 2250, so the expected left edge is about 7875 + 2250 - 4672 + 60 =
// 5513. The top is about 5850 + 1800 - 3127 + 460 = 4983.
TEST_F(AboutTest, ItStandsOnTheStartScreensRectangleWhoeverOpensIt) {
  // A hidden widget keeps its geometry, so the About screen must find its place without the Start
  // Screen being visible.
  start_->hide();
  AboutScreen* about = AboutScreen::instance();
  EXPECT_EQ(about->windowTitle(), QStringLiteral("About Quillmere"));
  EXPECT_NEAR(about->leftTwips(), start_->widthTwips() / 2 + start_->leftTwips() - about->widthTwips() / 2 + 60, 15);
  EXPECT_NEAR(about->topTwips(), start_->heightTwips() / 2 + start_->topTwips() - about->heightTwips() / 2 + 460, 15);
  EXPECT_NEAR(about->widthTwips(), 9345, 15);
  EXPECT_NEAR(about->heightTwips(), 6255, 15);
}

TEST_F(AboutTest, TheInformationLines) {
  // The lines are parted by a carriage return alone; a line feed added to the caption would stay
  // inside the pieces and break the exact comparisons.
  const QStringList lines = AboutScreen::instance()->Label1->caption().split(QChar(13));
  // An assertion, not an expectation, because the indexes below would run past the end of a
  // shorter list.
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[0], QStringLiteral("Quillmere"));
  EXPECT_EQ(lines[1], QStringLiteral("Version 2.5"));
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(lines[3], QStringLiteral("Quillmere Project"));
  EXPECT_EQ(lines[5], QString());
  EXPECT_TRUE(lines[7].contains(QChar(169)));
}

TEST_F(AboutTest, TheCodeWordsInAnyCase) {
  struct Case {
    std::optional<QString> typed;  // nothing: Cancel
    const char* form;              // "long", "short" or "" for nothing shown
  };
  // Letter case is ignored but spaces count: "gLiNtS" is accepted, while " KELP" and "MARBLEY "
  // are not. An empty entry and Cancel are separate rows, as one confirms the box and the other
  // leaves it.
  const Case cases[] = {
      {QStringLiteral("kelp"), "long"},     {QStringLiteral("gLiNtS"), "long"},
      {QStringLiteral("Marbley"), "short"}, {QStringLiteral(" KELP"), ""},
      {QStringLiteral("MARBLEY "), ""},     {QStringLiteral(""), ""},
      {QStringLiteral("HERON"), ""},        {std::nullopt, ""},
  };
  AboutScreen* about = AboutScreen::instance();
  about->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or(QStringLiteral("<cancel>")).toStdString());
    // Each row counts its dialogs from none, so asked()[0] is the input box of this row and not of
    // an earlier one.
    dialogs_.clear();
    // The reply has to be waiting before F9 is pressed, because the input box is asked and
    // answered during that key press.
    if (c.typed) dialogs_.type(*c.typed);
    else dialogs_.cancel();
    pressKey(about->Command1, Qt::Key_F9);
    ASSERT_GE(dialogs_.asked().size(), 1);
    EXPECT_EQ(dialogs_.asked()[0].kind, QStringLiteral("input"));
    EXPECT_EQ(dialogs_.asked()[0].text, QStringLiteral("Enter Code Now"));
    EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Code Box"));
    const QString form = QString::fromLatin1(c.form);
    // A word that is not accepted passes in silence: the input box is the one dialog on record,
    // with no message after it.
    if (form.isEmpty()) {
      EXPECT_EQ(dialogs_.asked().size(), 1);
      continue;
    }
    ASSERT_EQ(dialogs_.asked().size(), 2);
    const DialogRecord& box = dialogs_.asked()[1];
    EXPECT_EQ(box.title, QStringLiteral("Software Information"));
    EXPECT_EQ(box.icon, MessageIcon::Information);
    const QStringList lines = box.text.split(QChar(13));
    EXPECT_EQ(lines[0], QStringLiteral("This Software was Written"));
    if (form == QLatin1String("long")) {
      ASSERT_EQ(lines.size(), 8);
      EXPECT_EQ(lines[1], QStringLiteral("by the Quillmere developers,"));
      EXPECT_EQ(lines[2], QStringLiteral("Quillmere Project,"));
      EXPECT_EQ(lines[5], QStringLiteral("Windows Version: 2013 - 2014."));
      EXPECT_EQ(lines[7], QStringLiteral("Last Update: 2/8/2014"));
    } else {
      ASSERT_EQ(lines.size(), 7);
      EXPECT_EQ(lines[1], QStringLiteral("by Quillmere Project,"));
      EXPECT_EQ(lines[5], QStringLiteral("Version 2.5"));
    }
  }
}

// A saved word replaces its default, so KELP stops working once "Heron" is stored, and the stored
// word also matches in any case. The static softwareInformation() is called directly; an empty
// result means that the word is unknown.
TEST_F(AboutTest, TheCodeWordsComeFromTheSettingsStore) {
  SettingsStore::save(settings::AboutLongFormCodeWord1, QStringLiteral("Heron"));
  EXPECT_FALSE(AboutScreen::softwareInformation(QStringLiteral("heron")).isEmpty());
  EXPECT_TRUE(AboutScreen::softwareInformation(QStringLiteral("KELP")).isEmpty());
  EXPECT_FALSE(AboutScreen::softwareInformation(QStringLiteral("glints")).isEmpty())
      << "an empty record keeps its default";
}

// The list comparison also fixes the order, the label's page first and the picture's second. No
// dialog may have appeared by then, which lets the second half expect exactly one without clearing
// the record.
TEST_F(AboutTest, TheLinksOpenTheirFixedAddresses) {
  AboutScreen* about = AboutScreen::instance();
  about->show();
  releaseMouse(about->Label5, Qt::LeftButton);
  releaseMouse(about->Image3, Qt::LeftButton);
  EXPECT_EQ(webPagesOpened_, (QStringList{QString::fromLatin1(AboutDetails::kMakerWebSite),
                                          QString::fromLatin1(AboutDetails::kComponentsWebSite)}));
  EXPECT_TRUE(dialogs_.asked().isEmpty());

  // From here an attempt to open a page fails, and the message must name the address so that the
  // user can still reach it by hand.
  webPagesOpen_ = false;
  releaseMouse(about->Label5, Qt::LeftButton);
  ASSERT_EQ(dialogs_.asked().size(), 1) << "a page that cannot be opened is reported";
  EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Web Site"));
  EXPECT_TRUE(dialogs_.asked()[0].text.contains(QString::fromLatin1(AboutDetails::kMakerWebSite)));
}

// This differs from a page that fails to open: with no browser the attempt itself is not made, so
// webPagesOpened_ stays empty.
TEST_F(AboutTest, WithoutABrowserTheLinkSaysSoAndStartsNothing) {
  webBrowserInstalled_ = false;
  AboutScreen* about = AboutScreen::instance();
  about->show();
  releaseMouse(about->Label5, Qt::LeftButton);
  EXPECT_TRUE(webPagesOpened_.isEmpty()) << "no launcher that would fail unseen";
  ASSERT_EQ(dialogs_.asked().size(), 1);
  EXPECT_EQ(dialogs_.asked()[0].title, QStringLiteral("Web Site"));
  EXPECT_TRUE(dialogs_.asked()[0].text.contains(QString::fromLatin1(AboutDetails::kMakerWebSite)));
}

// The desktop's places for web-page programs, each pointed at a folder of the test.
class BrowserLookupTest : public test::ScreenTest {
 public:
  // Public because the lambdas in the case table reach the fixture through a BrowserLookupTest
  // pointer. C++ does not let the derived test class use protected members through a pointer to
  // its base.
  void put(const QString& name, const QByteArray& bytes) const { writeFile(name, bytes); }
  void program(const QString& name) const {
    put("bin/" + name, "#!/bin/sh\nexit 0\n");
    // The owner's execute permission is what makes the written script count as a program when the
    // search path is looked through.
    QFile::setPermissions(path("bin/" + name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The old values are taken before anything is changed. An unset variable and one set to
    // nothing both read as empty bytes, so the flag is needed to restore the difference.
    for (const char* v : kVariables) saved_.append({v, qgetenv(v), qEnvironmentVariableIsSet(v)});
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path("config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(path("etc")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(path("data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(path("usr")));
    qputenv("PATH", QFile::encodeName(path("bin")));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    for (const char* d : {"config", "etc", "data/applications", "usr/applications", "bin"}) QDir().mkpath(path(d));
  }
  void TearDown() override {
    // The environment belongs to the whole process, so a value left behind would reach the tests
    // that run later.
    for (const Saved& s : saved_) {
      if (s.set) qputenv(s.name, s.value);
      else qunsetenv(s.name);
    }
    ScreenTest::TearDown();
  }

 private:
  // Any variable that SetUp or a case changes must be listed here, or it is not restored.
  static constexpr const char* kVariables[] = {
      "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "PATH", "BROWSER", "DEFAULT_BROWSER"};
  struct Saved {
    const char* name;
    QByteArray value;
    bool set;
  };
  QList<Saved> saved_;
};

TEST_F(BrowserLookupTest, AProgramForWebPagesIsFoundWhereTheDesktopLooks) {
  struct Case {
    const char* name;
    std::function<void(BrowserLookupTest*)> setUp;
    bool found;
  };
  // The entry holds nothing but its group header, which is enough for the cases that expect a
  // browser to be found.
  const auto entry = [](BrowserLookupTest* t) { t->put("usr/applications/web.desktop", "[Desktop Entry]\n"); };
  const Case cases[] = {
      {"nothing", [](BrowserLookupTest*) {}, false},
      {"the user's default application",
       [entry](BrowserLookupTest* t) {
         entry(t);
         t->put("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/https=web.desktop\n");
       },
       true},
      {"the system's application cache",
       [entry](BrowserLookupTest* t) {
         entry(t);
         // The first entry listed for http has no file, so the lookup must go on to web.desktop
         // instead of giving up.
         t->put("usr/applications/mimeinfo.cache",
                "[MIME Cache]\ntext/html=other.desktop;\n"
                "x-scheme-handler/http=gone.desktop;web.desktop;\n");
       },
       true},
      {"a default whose entry is missing",
       [](BrowserLookupTest* t) {
         t->put("config/mimeapps.list", "[Default Applications]\nx-scheme-handler/http=web.desktop\n");
       },
       false},
      {"a removed association only",
       [entry](BrowserLookupTest* t) {
         entry(t);
         t->put("config/mimeapps.list", "[Removed Associations]\nx-scheme-handler/http=web.desktop\n");
       },
       false},
      {"BROWSER naming a program",
       [](BrowserLookupTest* t) {
         t->program("mybrowser");
         // BROWSER holds a list parted by colons. The first name leads nowhere, and the second
         // must be found although an argument follows it.
         qputenv("BROWSER", "nosuchbrowser:mybrowser %s");
       },
       true},
      {"BROWSER naming nothing there", [](BrowserLookupTest*) { qputenv("BROWSER", "nosuchbrowser"); }, false},
      {"a usual browser on the search path", [](BrowserLookupTest* t) { t->program("firefox"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every file a case can write is removed before the next one, or an earlier browser would make
    // a later "not found" row fail. A new case that writes another file has to add it here.
    for (const char* f : {"config/mimeapps.list", "usr/applications/mimeinfo.cache", "usr/applications/web.desktop",
                          "bin/mybrowser", "bin/firefox"})
      QFile::remove(path(QString::fromLatin1(f)));
    qunsetenv("BROWSER");
    c.setUp(this);
    EXPECT_EQ(webBrowserInstalled(), c.found);
  }
}

TEST_F(AboutTest, OnlyWebAddressesAreOpened) {
  for (const char* refused :
       {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/", "http://", "notes.txt"}) {
    SCOPED_TRACE(refused);
    dialogs_.clear();
    EXPECT_FALSE(OpenWebAddress(QString::fromLatin1(refused)));
    EXPECT_EQ(dialogs_.asked().size(), 1);
  }
  EXPECT_TRUE(webPagesOpened_.isEmpty());
}

TEST_F(AboutTest, OkEnterEscAndTheOptMenuClose) {
  start_->show();
  for (int way = 0; way < 4; ++way) {
    SCOPED_TRACE(way);
    // The trigger below blocks until the screen closes, so the closing step is queued first and
    // runs inside the modal screen's own event loop.
    QTimer::singleShot(0, [way] {
      AboutScreen* about = static_cast<AboutScreen*>(Screen::find(QStringLiteral("About1")));
      if (!about) return;
      if (way == 0) about->Command1->click();
      if (way == 1) pressKey(about->Command1, Qt::Key_Return);
      if (way == 2) pressKey(about->Command1, Qt::Key_Escape);
      if (way == 3) about->mOOK->trigger();
    });
    start_->mHA->trigger();  // returns when the modal About screen has closed
    EXPECT_EQ(Screen::find(QStringLiteral("About1")), nullptr);
    settle();
  }
}

TEST_F(AboutTest, TheOptMenuIsNeverInAMenuBar) {
  AboutScreen* about = AboutScreen::instance();
  about->show();
  EXPECT_EQ(about->findChild<QMenuBar*>(), nullptr);
  releaseMouse(about->Label1, Qt::RightButton);
  EXPECT_TRUE(about->mO->isVisible());
  // The popup is closed by hand so that it does not stay open past the test.
  about->mO->hide();
}

}  // namespace
}  // namespace qm
