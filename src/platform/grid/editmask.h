#pragma once
// Edit masks of grid cells: what may be typed, place by place. "9" or "#" takes a digit,
// "?" a letter, "A" or "a" a letter or digit, "&" or "C" any character, "\" makes the next
// character a literal, and every other character stands for itself (a fixed separator such
// as "/"). A text may stop short of the mask; typing a character where a separator stands
// puts the separator in first, so "031526" typed under "99/99/99" gives "03/15/26".
// An editor takes a text longer than the mask as long as the mask's last place takes each
// character past its end: the editor's length limit, not the mask, cuts a long paste to fit,
// and a longer text stored before keeps its end when it is edited.
#include <QString>
#include <QValidator>
#include <optional>
#include <vector>

namespace qm {

class EditMask {
 public:
  explicit EditMask(const QString& mask = {});
  bool isEmpty() const { return places_.empty(); }
  int length() const { return int(places_.size()); }
  // The text fitted to the mask (separators put in where they were left out), or nothing
  // when some character cannot stand where it is. *cursor, when given, follows the fitting.
  // With pastTheEnd, characters beyond the mask are taken where its last place would take
  // them (never after a separator).
  std::optional<QString> fit(const QString& text, int* cursor = nullptr, bool pastTheEnd = false) const;

 private:
  struct Place {
    QChar kind;  // '9', '?', 'A', '&' or 0 for a literal
    QChar literal;
  };
  static bool takes(QChar kind, QChar c);
  std::vector<Place> places_;
};

class EditMaskValidator : public QValidator {
  Q_OBJECT

 public:
  EditMaskValidator(const QString& mask, QObject* parent);
  State validate(QString& input, int& pos) const override;
  const EditMask& mask() const { return mask_; }

 private:
  EditMask mask_;
};

}  // namespace qm
