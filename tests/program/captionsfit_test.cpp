// Every caption of every screen fits its box at 1280 x 1024 and at 1024 x 768, in both
// display modes: no label, button or option shows a cut text.
#include <QCheckBox>
#include <QFontMetrics>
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
  if (auto* l = qobject_cast<ui::Label*>(w)) {
    QString t = l->caption();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return Shown{t, l->captionFont(), l->captionRect(), l->wordWrap()};
  }
  if (auto* b = qobject_cast<ui::CommandButton*>(w))
    return Shown{ui::captionText(b->caption()), b->captionFont(), b->captionRect(), true};
  if (auto* p = qobject_cast<ui::Panel3D*>(w)) return Shown{p->caption(), p->captionFont(), p->captionRect(), true};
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
  const int lines = int(s.text.split(u'\n').size());
  if (br.height() > s.room.height() && br.height() > fm.height() * lines)
    return QStringLiteral("\"%1\" takes %2 pixels of height in %3").arg(s.text).arg(br.height()).arg(s.room.height());
  return {};
}

TEST_F(ScreenWalkTest, EveryCaptionOfEveryScreenFitsItsBox) {
  for (const QSize size : {QSize(1280, 1024), QSize(1024, 768)}) {
    screen_ = ScreenInfo{QRect(QPoint(0, 0), size), 96, 96};
    for (qint16 mode : {qint16(0), qint16(9)}) {
      programState().DisplayMode = mode;
      SCOPED_TRACE(QStringLiteral("%1 x %2, %3")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(mode == 0 ? "full screen" : "smaller display")
                       .toStdString());
      walkEveryScreen([](Screen* s) {
        QStringList faults;
        for (QWidget* w : shownControls(s)) {
          const auto shown = shownCaption(w);
          if (!shown) continue;
          const QString fault = cut(*shown);
          if (!fault.isEmpty()) faults << describe(w) + QStringLiteral(": ") + fault;
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
      });
    }
  }
}

}  // namespace
}  // namespace qm
