// A caption drawn in its control's room: in the control's font when it fits, else in a
// smaller one that fits, and fitted again whenever the caption, the font or the size changes.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <functional>
#include <memory>

#include "platform/controls.h"
#include "support/fixture.h"

namespace qm {
namespace {

class CaptionFitTest : public test::QmTest {};

// One kind of control as the test drives it.
struct Kind {
  const char* name;
  std::function<QWidget*()> make;
  std::function<void(QWidget*, const QString&)> setCaption;
  std::function<QFont(QWidget*)> captionFont;
  std::function<QRect(QWidget*)> captionRect;
};

// Whether text fits room on one line in f.
bool fitsOnALine(const QFont& f, const QString& text, const QRect& room) {
  return QFontMetrics(f).horizontalAdvance(text) <= room.width();
}

TEST_F(CaptionFitTest, ACaptionChangedAfterItWasFittedIsFittedAgain) {
  const Kind kinds[] = {
      {"label", [] { return new ui::Label; },
       [](QWidget* w, const QString& c) { static_cast<ui::Label*>(w)->setCaption(c); },
       [](QWidget* w) { return static_cast<ui::Label*>(w)->captionFont(); },
       [](QWidget* w) { return static_cast<ui::Label*>(w)->captionRect(); }},
      {"button", [] { return new ui::CommandButton; },
       [](QWidget* w, const QString& c) { static_cast<ui::CommandButton*>(w)->setCaption(c); },
       [](QWidget* w) { return static_cast<ui::CommandButton*>(w)->captionFont(); },
       [](QWidget* w) { return static_cast<ui::CommandButton*>(w)->captionRect(); }},
      {"panel", [] { return new ui::Panel3D; },
       [](QWidget* w, const QString& c) { static_cast<ui::Panel3D*>(w)->setCaption(c); },
       [](QWidget* w) { return static_cast<ui::Panel3D*>(w)->captionFont(); },
       [](QWidget* w) { return static_cast<ui::Panel3D*>(w)->captionRect(); }},
  };
  const QFont design(QStringLiteral("Arial"), 10);
  const QString shortCaption = QStringLiteral("Save");
  // One word (no line to break it onto), too long for the room in the design font.
  const QString longCaption = QStringLiteral("Reconciliations");
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<QWidget> w(k.make());
    w->setFont(design);
    k.setCaption(w.get(), shortCaption);
    const int roomWidth = QFontMetrics(design).horizontalAdvance(longCaption) * 90 / 100;
    const int frame = w->width() - k.captionRect(w.get()).width();
    w->resize(roomWidth + frame, 40);
    ASSERT_EQ(k.captionRect(w.get()).width(), roomWidth);
    EXPECT_EQ(k.captionFont(w.get()), design);

    // A longer caption: a smaller font, in which it fits.
    k.setCaption(w.get(), longCaption);
    QFont f = k.captionFont(w.get());
    EXPECT_LT(f.pointSizeF(), design.pointSizeF());
    EXPECT_TRUE(fitsOnALine(f, longCaption, k.captionRect(w.get())));

    // Back to the short one: the font itself again.
    k.setCaption(w.get(), shortCaption);
    EXPECT_EQ(k.captionFont(w.get()), design);

    // Room enough for the long caption: the font itself; less room: smaller again.
    k.setCaption(w.get(), longCaption);
    w->resize(w->width() * 2, 40);
    EXPECT_EQ(k.captionFont(w.get()), design);
    w->resize(roomWidth + frame, 40);
    EXPECT_LT(k.captionFont(w.get()).pointSizeF(), design.pointSizeF());

    // A larger font in the same room takes a smaller factor, and still fits.
    const QFont larger(QStringLiteral("Arial"), 12);
    w->setFont(larger);
    f = k.captionFont(w.get());
    EXPECT_LT(f.pointSizeF(), larger.pointSizeF());
    EXPECT_TRUE(fitsOnALine(f, longCaption, k.captionRect(w.get())));
  }
}

}  // namespace
}  // namespace qm
