#include "frame/settingsstore.h"

#include <QtEndian>
#include <cstring>

#include "platform/files.h"
#include "platform/format.h"
#include "platform/itemfile.h"
#include "platform/programfolder.h"
#include "platform/win1252.h"

namespace qm {
namespace {

void putInt16(QByteArray& b, qint16 v) {
  char buf[2];
  qToLittleEndian(v, buf);
  b.append(buf, 2);
}

qint16 getInt16(QByteArrayView r, qsizetype at) {
  if (at + 2 > r.size()) return 0;
  return qFromLittleEndian<qint16>(r.data() + at);
}

std::optional<QByteArray> encodeText(const QVariant& item, int room) {
  const QString text = item.toString();
  if (text.size() > room) return std::nullopt;
  QByteArray b;
  putInt16(b, qint16(text.size()));
  b += encode1252(text);
  return b;
}

QString decodeText(QByteArrayView r, qsizetype at, int room) {
  const qint16 n = getInt16(r, at);
  if (n < 0 || n > room || at + 2 + n > r.size()) return QString();
  return decode1252(r.sliced(at + 2, n));
}

}  // namespace

std::optional<QByteArray> encodeItem(ItemKind kind, const QVariant& item, int recordLength) {
  QByteArray b;
  switch (kind) {
    case ItemKind::Text:
      return encodeText(item, recordLength - 2);
    case ItemKind::Integer:
      putInt16(b, fmt::toInteger(item.typeId() == QMetaType::QString ? fmt::val(item.toString()) : item.toDouble()));
      return b;
    case ItemKind::Value:
      break;
  }
  char buf[8];
  switch (item.typeId()) {
    case QMetaType::UnknownType:
      putInt16(b, 0);
      break;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      putInt16(b, 2);
      putInt16(b, qint16(item.toInt()));
      break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      putInt16(b, 3);
      qToLittleEndian(qint32(item.toLongLong()), buf);
      b.append(buf, 4);
      break;
    case QMetaType::Float: {
      putInt16(b, 4);
      const float f = item.toFloat();
      quint32 bits;
      std::memcpy(&bits, &f, 4);
      qToLittleEndian(bits, buf);
      b.append(buf, 4);
      break;
    }
    case QMetaType::Double: {
      putInt16(b, 5);
      const double d = item.toDouble();
      quint64 bits;
      std::memcpy(&bits, &d, 8);
      qToLittleEndian(bits, buf);
      b.append(buf, 8);
      break;
    }
    case QMetaType::Bool:
      putInt16(b, 11);
      putInt16(b, item.toBool() ? -1 : 0);
      break;
    default: {
      const auto t = encodeText(item, recordLength - 4);
      if (!t) return std::nullopt;
      putInt16(b, 8);
      b += *t;
      break;
    }
  }
  if (b.size() > recordLength) return std::nullopt;
  return b;
}

QVariant decodeItem(ItemKind kind, QByteArrayView r) {
  const int room = int(r.size());
  switch (kind) {
    case ItemKind::Text:
      return decodeText(r, 0, room - 2);
    case ItemKind::Integer:
      return QVariant::fromValue<qint16>(getInt16(r, 0));
    case ItemKind::Value:
      break;
  }
  const qint16 tag = getInt16(r, 0);
  switch (tag) {
    case 2:
      if (room < 4) return {};
      return QVariant::fromValue<qint16>(getInt16(r, 2));
    case 3:
      if (room < 6) return {};
      return QVariant::fromValue<qint32>(qFromLittleEndian<qint32>(r.data() + 2));
    case 4: {
      if (room < 6) return {};
      const quint32 bits = qFromLittleEndian<quint32>(r.data() + 2);
      float f;
      std::memcpy(&f, &bits, 4);
      return QVariant::fromValue(f);
    }
    case 5: {
      if (room < 10) return {};
      const quint64 bits = qFromLittleEndian<quint64>(r.data() + 2);
      double d;
      std::memcpy(&d, &bits, 8);
      return QVariant::fromValue(d);
    }
    case 8: {
      const qint16 n = getInt16(r, 2);
      if (n < 0 || n > room - 4) return {};
      return decode1252(r.sliced(4, n));
    }
    case 11:
      if (room < 4) return {};
      return QVariant::fromValue(getInt16(r, 2) != 0);
    default:  // 0 (empty) and every tag the store never writes
      return {};
  }
}

struct SettingsStore::Bracket::Impl {
  Impl(const SettingsFile& f) : file(ProgramFolder::filePath(QString::fromLatin1(f.name)), f.recordLength) {
    file.open(true);
  }
  RecordFile file;
};

SettingsStore::Bracket::Bracket(const SettingsFile& file) : d_(new Impl(file)) {}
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
