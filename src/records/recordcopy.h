#pragma once
// The plain text a record screen puts on the clipboard: one labelled line per filled box, in
// box order, each ending in a single CR. A line break inside a box is written as CR LF, as
// the record files store it; the second address lines have no label and stand behind 15
// blanks.
#include <QString>
#include <QStringList>

#include "files/records.h"

namespace qm {

QString RecordCopyText(const RecordLayout& layout, const QStringList& boxTexts);

}  // namespace qm
