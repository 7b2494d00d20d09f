/*
 * Reads and writes program settings as fixed-length records, and folder names as whole one-item
 * files, all placed through ProgramFolder. load and save open a Bracket for one record; the
 * printer font pair shares one Bracket for two. Bytes pass through decodeItem or encodeItem with
 * the record's ItemKind, so a record must be read with the kind it was written with. Failures
 * surface as empty values, fallbacks or false.
 */
#include "frame/settingsstore.h"

#include "platform/files.h"
#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"
#include "platform/win1252.h"

namespace qm {

struct SettingsStore::Bracket::Impl {
  // A failed open is not reported here: read and write test isOpen themselves on each call.
  Impl(const SettingsFile& f) : file(ProgramFolder::filePath(QString::fromLatin1(f.name)), f.recordLength) {
    file.open(true);
  }
  RecordFile file;
};

SettingsStore::Bracket::Bracket(const SettingsFile& file) : d_(new Impl(file)) {}
// Defined where Impl is complete, so that delete also destroys the RecordFile; copying is deleted,
// which leaves d_ one owner.
SettingsStore::Bracket::~Bracket() { delete d_; }

QVariant SettingsStore::Bracket::read(int record, ItemKind kind) const {
  // Only the stored bytes: a length that runs past the end of the file reads as empty.
  if (!d_->file.isOpen()) return decodeItem(kind, QByteArray());
  return decodeItem(kind, d_->file.readStored(record));
}

bool SettingsStore::Bracket::write(int record, ItemKind kind, const QVariant& item) {
  const auto bytes = encodeItem(kind, item, d_->file.recordLength());
  if (!bytes || !d_->file.isOpen()) return false;
  return d_->file.write(record, *bytes);
}

QVariant SettingsStore::load(const SettingRecord& r) { return Bracket(r.file).read(r.record, r.kind); }

QString SettingsStore::loadText(const SettingRecord& r) {
  const QVariant v = load(r);
  return v.isValid() ? v.toString() : QString();
}

qint16 SettingsStore::loadInteger(const SettingRecord& r) {
  const QVariant v = load(r);
  // Text is parsed with val first; other kinds convert directly, and an invalid variant gives 0.
  if (v.typeId() == QMetaType::QString) return fmt::toInteger(fmt::val(v.toString()));
  return fmt::toInteger(v.toDouble());
}

bool SettingsStore::save(const SettingRecord& r, const QVariant& item) {
  return Bracket(r.file).write(r.record, r.kind, item);
}

QString SettingsStore::loadFolderSetting(const QString& fileName, const QString& fallback) {
  // One folder name: a damaged file of any size is read only as far as that can reach.
  const auto bytes = readBoundedFile(ProgramFolder::filePath(fileName), {qint64(64) << 10, 8192});
  if (!bytes) return fallback;
  ItemReader reader(*bytes);
  // The fallback covers a file without an item; once one exists, its text is returned as it
  // stands.
  if (reader.atEnd()) return fallback;
  return reader.nextText();
}

bool SettingsStore::saveFolderSetting(const QString& fileName, const QString& folder) {
  ItemWriter w;
  w.text(folder);
  return bool(saveWholeFile(ProgramFolder::filePath(fileName), w.bytes()));
}

void SettingsStore::loadPrinterFont(const PrinterFontRecords& r, const QString& defaultName, double defaultSize,
                                    QString* name, double* size) {
  // Both records go through the name's file, so a pair must lie in one file.
  Bracket b(r.name.file);
  const QVariant n = b.read(r.name.record, r.name.kind);
  const QVariant s = b.read(r.size.record, r.size.kind);
  const QString nameText = n.isValid() ? n.toString().trimmed() : QString();
  const double sizeValue = s.typeId() == QMetaType::QString ? fmt::val(s.toString()) : s.toDouble();
  *name = nameText.isEmpty() ? defaultName : nameText;
  *size = sizeValue < 4 || sizeValue > 30 ? defaultSize : sizeValue;
}

void SettingsStore::savePrinterFont(const PrinterFontRecords& r, const QVariant& name, const QVariant& size) {
  Bracket b(r.name.file);
  b.write(r.name.record, r.name.kind, name);
  b.write(r.size.record, r.size.kind, size);
}

}  // namespace qm
