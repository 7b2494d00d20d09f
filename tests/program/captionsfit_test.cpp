// Every caption of every screen fits its box at 1280 x 1024 and at 1024 x 768, in both
// display modes: no label, button, option or frame title shows a cut text, no frame or panel cuts a box
// or a captioned control, and a label beside a box stands on the box's text line.
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/controls.h"
#include "screenwalk.h"

namespace qm {
namespace {

using test::ScreenWalkTest;

struct Shown {
  QString text;
  QFont font;
  QRect room;
  bool wrap = false;
};

// What a control draws: its caption, the font and the room it is drawn in.
std::optional<Shown> shownCaption(QWidget* w) {
  if (auto* l = qobject_cast<ui::Label*>(w))
    return Shown{l->shownCaption(), l->captionFont(), l->captionRect(), l->wordWrap()};
  if (auto* b = qobject_cast<ui::CommandButton*>(w))
    return Shown{ui::captionText(b->caption()), b->captionFont(), b->captionRect(), true};
  if (auto* p = qobject_cast<ui::Panel3D*>(w)) return Shown{p->caption(), p->captionFont(), p->captionRect(), true};
  if (auto* frame = qobject_cast<QGroupBox*>(w))
    return Shown{ui::captionText(frame->title()), frame->font(), ui::frameTitleRoom(frame), false};
  auto* option = qobject_cast<QAbstractButton*>(w);
  if (option && (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))) {
    QStyleOptionButton o;
    o.initFrom(option);
    o.text = option->text();
    const QRect room = option->style()->subElementRect(
        qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &o, option);
    return Shown{ui::captionText(option->text()), option->font(), room, false};
  }
  return std::nullopt;
}

// What is cut of a caption, empty when it fits.
QString cut(const Shown& s) {
  if (s.text.trimmed().isEmpty()) return {};
  const QFontMetrics fm(s.font);
  if (!s.wrap) {
    for (const QString& line : s.text.split(u'\n')) {
      const int width = fm.horizontalAdvance(line.trimmed());
      if (width > s.room.width())
        return QStringLiteral("\"%1\" is %2 pixels wide in %3").arg(line).arg(width).arg(s.room.width());
    }
    return {};
  }
  const QRect br = fm.boundingRect(QRect(0, 0, std::max(1, s.room.width()), 100000), Qt::TextWordWrap, s.text);
  if (br.width() > s.room.width())
    return QStringLiteral("\"%1\" is %2 pixels wide in %3").arg(s.text).arg(br.width()).arg(s.room.width());
  if (br.height() > s.room.height())
    return QStringLiteral("\"%1\" takes %2 pixels of height in %3").arg(s.text).arg(br.height()).arg(s.room.height());
  return {};
}

bool isLineBox(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w);
}

// What of a box or a captioned control its frame or panel cuts off, empty when nothing.
QString cutByFrame(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (!parent || parent->isWindow()) return {};
  QRect room = parent->rect();
  // A frame's edge line is not room.
  if (qobject_cast<const QGroupBox*>(parent)) room.adjust(1, 1, -1, -1);
  if (room.contains(w->geometry())) return {};
  return QStringLiteral("cut by %1: %2,%3 %4 x %5 in %6 x %7")
      .arg(parent->objectName())
      .arg(w->x())
      .arg(w->y())
      .arg(w->width())
      .arg(w->height())
      .arg(parent->width())
      .arg(parent->height());
}

TEST_F(ScreenWalkTest, EveryCaptionOfEveryScreenFitsItsBox) {
  walkHiddenPanels_ = true;
  walkEveryScreenAtBothSizes([](Screen* s) {
    QStringList faults;
    for (QWidget* w : shownControls(s)) {
      const auto shown = shownCaption(w);
      QString fault = shown ? cut(*shown) : QString();
      // A panel of controls may run under its parent's edge; a control of its own may not.
      const bool control = isLineBox(w) || (shown && w->findChildren<QWidget*>().isEmpty());
      if (fault.isEmpty() && control) fault = cutByFrame(w);
      if (!fault.isEmpty()) faults << describe(w) + QStringLiteral(": ") + fault;
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  });
}

// A label marks its access key as a button does, so a "&" in its caption is a mark before a
// letter or digit, or "&&" for one "&" shown: none is drawn as a "&" nor eats a blank.
TEST_F(ScreenWalkTest, EveryLabelMarksItsAccessKeyAsAButtonDoes) {
  walkHiddenPanels_ = true;
  asTheUserSees_ = true;
  walkEveryScreenAtBothSizes([](Screen* s) {
    QStringList faults;
    for (QWidget* w : shownControls(s)) {
      auto* l = qobject_cast<ui::Label*>(w);
      if (!l || !l->showsAccessKey()) continue;
      const QString c = l->caption();
      for (qsizetype i = 0; i < c.size(); ++i) {
        if (c[i] != u'&') continue;
        if (i + 1 < c.size() && (c[i + 1] == u'&' || c[i + 1].isLetterOrNumber())) {
          ++i;
          continue;
        }
        faults << describe(w) + QStringLiteral(": a lone \"&\" in \"%1\"").arg(c);
        break;
      }
      if (l->shownCaption().contains(u'&') && !c.contains(QStringLiteral("&&")))
        faults << describe(w) + QStringLiteral(": shows \"&\" in \"%1\"").arg(l->shownCaption());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  });
}

// Every control the walk finds shown lies whole inside its window and inside each panel and
// frame it stands in, the panels that a command shows over the screen (print options,
// chooser, enlarged views) included: no part of it is cut off where the eye cannot see it
// nor the mouse reach it. The screens take the size and activation they have for the user.
TEST_F(ScreenWalkTest, EveryShownControlLiesInsideItsWindow) {
  walkHiddenPanels_ = true;
  asTheUserSees_ = true;
  walkEveryScreenAtBothSizes([](Screen* s) {
    QStringList faults;
    for (QWidget* w : shownControls(s)) {
      const QRect at(w->mapTo(s, QPoint(0, 0)), w->size());
      // A control of no size shows nothing (an empty picture).
      if (at.isEmpty()) continue;
      QRect seen = s->rect();
      QWidget* cutBy = s;
      for (QWidget* p = w->parentWidget(); p && p != s; p = p->parentWidget()) {
        const QRect room(p->mapTo(s, QPoint(0, 0)), p->size());
        if (!room.contains(at) && room.contains(seen.intersected(room))) cutBy = p;
        seen &= room;
      }
      if (seen.contains(at)) continue;
      faults << describe(w) + QStringLiteral(" at %1,%2 %3 x %4 is cut by %5 (%6,%7 %8 x %9)")
                                  .arg(at.x())
                                  .arg(at.y())
                                  .arg(at.width())
                                  .arg(at.height())
                                  .arg(cutBy->objectName())
                                  .arg(seen.x())
                                  .arg(seen.y())
                                  .arg(seen.width())
                                  .arg(seen.height());
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  });
}

// Whether the eye sees w at a point of its own: no other control covers it there.
bool seenAt(QWidget* window, QWidget* w, QPoint own) {
  QWidget* at = window->childAt(w->mapTo(window, own));
  return at && (at == w || w->isAncestorOf(at));
}

// A label of one line that stands beside a box, on the box's row as the eye reads it, is
// centred on the box's text line. Labels stacked on one side of a box (a caption and a note
// under it) and labels that draw a back of their own (a box of their own) are left alone.
TEST_F(ScreenWalkTest, EveryLabelBesideABoxStandsOnItsLine) {
  walkHiddenPanels_ = true;
  walkEveryScreenAtBothSizes([](Screen* s) {
    const QList<QWidget*> shown = shownControls(s);
    struct Beside {
      QWidget* label;
      QWidget* box;
      bool right;
      double off;
    };
    QList<Beside> found;
    for (QWidget* label : shown) {
      const QRect own = ui::captionLine(label);
      if (own.isEmpty() || !seenAt(s, label, own.center())) continue;
      if (auto* l = qobject_cast<ui::Label*>(label);
          l && (l->caption().trimmed().isEmpty() || l->backColour().isValid() || l->border()))
        continue;
      if (label->autoFillBackground()) continue;
      if (auto* l = qobject_cast<QLabel*>(label); l && l->text().trimmed().isEmpty()) continue;
      const QRect line(label->mapTo(s, own.topLeft()), own.size());
      const QRect rect(label->mapTo(s, QPoint(0, 0)), label->size());
      std::optional<Beside> nearest;
      int nearestGap = 0;
      for (QWidget* box : shown) {
        if (!isLineBox(box) || !seenAt(s, box, box->rect().center())) continue;
        const QRect b(box->mapTo(s, QPoint(0, 0)), box->size());
        // Beside: most of the label's line lies across the box's height, and the label
        // ends before the box or starts after it, no further off than the box is tall (a
        // heading over a picture beside a list is not the list's).
        const int across = std::min(line.bottom(), b.bottom()) - std::max(line.top(), b.top()) + 1;
        if (across < line.height() / 2) continue;
        int gap = 0;
        if (rect.right() < b.left() + 4) gap = b.left() - rect.right();
        else if (rect.left() > b.right() - 4) gap = rect.left() - b.right();
        else continue;
        if (gap > b.height()) continue;
        if (!nearest || gap < nearestGap) {
          nearest = Beside{label, box, rect.left() > b.right() - 4,
                           (line.top() + line.height() / 2.0) - (b.top() + b.height() / 2.0)};
          nearestGap = gap;
        }
      }
      if (nearest) found.append(*nearest);
    }
    QStringList faults;
    for (const Beside& f : found) {
      bool alone = true;
      for (const Beside& g : found)
        if (g.label != f.label && g.box == f.box && g.right == f.right) alone = false;
      if (alone && std::abs(f.off) > 2)
        faults << describe(f.label) + QStringLiteral(" stands %1 pixels off the line of ").arg(f.off) + describe(f.box);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  });
}

}  // namespace
}  // namespace qm
