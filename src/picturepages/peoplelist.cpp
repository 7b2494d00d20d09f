#include "picturepages/peoplelist.h"

#include <QFileInfo>

#include "files/nameindexentry.h"

namespace qm {

bool PicturePathPresent(const QString& path) {
  const QString t = path.trimmed();
  if (t.isEmpty() || t == u"**") return false;
  return path.size() >= 5;
}

PeopleList BuildPeopleList(const RecordFileSet& files, bool onlyWithPictures, const PeopleFilter& filter,
                           bool emptyEnds) {
  PeopleList out;
  const IndexRead index = files.readIndex(true);
  // A missing or empty index is at its end before the first read: no entry at all.
  const QFileInfo indexFile(files.indexPath());
  const bool indexHasBytes = indexFile.exists() && indexFile.size() > 0;
  for (const IndexText& t : index.texts) {
    if (NameIndexEntry::isDeleted(t.text)) continue;
    if (t.text.isEmpty()) {
      // Only the text past the last whole record ends a scan that found nobody; an empty
      // record inside the file is a record never written.
      const bool pastEnd = &t == &index.texts.back();
      if (emptyEnds && pastEnd && indexHasBytes && out.List1.isEmpty()) {
        out.endedEarly = true;
        return out;
      }
      continue;
    }
    out.List1.append(t.text);
  }
  NameIndexEntry::sortItems(out.List1);
  const QByteArray pictures = files.readAllPictureRecords();
  out.List2.reserve(out.List1.size());
  for (const QString& entry : out.List1) {
    const qint64 n = NameIndexEntry::recordNumber(entry);
    if (!RecordFileSet::isRecordNumber(n)) continue;
    const QString path = RecordFileSet::picturePathIn(pictures, n);
    if (onlyWithPictures && !PicturePathPresent(path)) continue;
    if (filter && !filter(n, path)) continue;
    out.List2.append(QString::number(n));
  }
  return out;
}

qint64 PageCount(qint64 people) {
  if (people <= 0) return 0;
  return (people + kPeoplePerPage - 1) / kPeoplePerPage;
}

PagePositions PositionsOfPage(qint64 page) {
  if (page < 1) page = 1;
  const qint64 first = (page - 1) * kPeoplePerPage + 1;
  return {first, first + kPeoplePerPage - 1};
}

}  // namespace qm
