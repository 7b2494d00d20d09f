#pragma once
// A simulated medium of small disks and a host that records what a run shows, for driving
// the backup and restore routines without a screen or a real removable disk.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "backup/backupengine.h"
#include "platform/programfolder.h"
#include "support/fixture.h"

namespace qm::backup::test {

// Disks are folders. Each has a byte quota (a write that would pass it fails, as a full
// disk fails); OK at a disk prompt takes the next folder of the list; a disk may be write-
// protected or bad: a bad disk keeps a byte of each file changed from what was written,
// which shows only once the file has left the cache, as on a disk that wrote wrong bytes.
class TestMedium : public BackupMedium {
 public:
  explicit TestMedium(QStringList disks) : BackupMedium(disks.front()), disks_(std::move(disks)) {}

  std::map<int, qint64> quota;  // by disk index; no entry: no limit
  std::map<int, bool> writeProtected, bad;
  int taken = 0;    // disks taken at prompts
  int current = 0;  // index of the disk in the drive
  int dropped = 0;  // files dropped from the cache to be read back
  // In-place writes (the description files) by disk index and case-folded name.
  std::map<std::pair<int, QString>, int> writes;
  // Runs before each in-place write, with the file's name: a test changes the disk there.
  std::function<void(const QString& name)> beforeWriteAt;

  bool writeAt(const QString& name, qint64 offset, const QByteArray& bytes) override {
    ++writes[{current, name.toCaseFolded()}];
    if (beforeWriteAt) beforeWriteAt(name);
    return BackupMedium::writeAt(name, offset, bytes);
  }

  bool takeNextDisk() override {
    ++taken;
    if (current + 1 < int(disks_.size())) useFolder(disks_[++current]);
    else useFolder(disks_[current]);
    return true;
  }

 protected:
  bool fits(qint64 growth) const override {
    if (!quota.count(current)) return true;
    qint64 used = 0;
    for (const QFileInfo& fi : QDir(folder()).entryInfoList(QDir::Files)) used += fi.size();
    return used + growth <= quota.at(current);
  }
  qint64 freeSpace() const override {
    if (!quota.count(current)) return qint64(1) << 40;
    qint64 used = 0;
    for (const QFileInfo& fi : QDir(folder()).entryInfoList(QDir::Files)) used += fi.size();
    return std::max<qint64>(0, quota.at(current) - used);
  }
  bool writable() const override { return !(writeProtected.count(current) && writeProtected.at(current)); }
  void flushToVolume() override {}
  void dropCachedPages(int fd, const QString& path) override {
    BackupMedium::dropCachedPages(fd, path);
    ++dropped;
    if (!bad.count(current) || !bad.at(current)) return;
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || f.size() == 0) return;
    const qint64 at = f.size() / 2;
    f.seek(at);
    char c = 0;
    f.getChar(&c);
    f.seek(at);
    f.putChar(char(c ^ 0x20));
  }

 private:
  QStringList disks_;
};

class TestHost : public BackupHost {
 public:
  QStringList statuses;  // every status text set, in order
  bool statusVisible = false;
  bool progressShown = false;
  int progressMaximum = 0, progress = 0, closings = 0, fallbacks = 0;
  bool runDisabled = false;

  void setStatusText(const QString& text) override { statuses.append(text); }
  void setStatusVisible(bool v) override { statusVisible = v; }
  void closingProgress(const std::function<void()>& then) override {
    ++closings;
    then();
    progressShown = false;
  }
  void showProgress(int maximum) override {
    progressMaximum = maximum;
    progressShown = true;
  }
  void setProgress(int value) override { progress = value; }
  void hideProgress() override { progressShown = false; }
  void disableRun() override { runDisabled = true; }
  void fallBackToFirstDrive() override { ++fallbacks; }
  QString status() const { return statuses.isEmpty() ? QString() : statuses.back(); }
};

// A fresh program folder and a few empty disks.
class EngineTest : public qm::test::QmTest {
 protected:
  void SetUp() override {
    QmTest::SetUp();
    for (auto& d : disks_) ASSERT_TRUE(d.isValid());
  }
  QString disk(int i) const { return disks_[i].path(); }
  // A run of code on the disks in the order given (indexes into the disks).
  BackupRun runOn(int code, std::vector<int> order, int year = 2014) {
    QStringList folders;
    for (int i : order) folders.append(disk(i));
    medium_ = std::make_unique<TestMedium>(folders);
    host_ = TestHost{};
    return BackupRun{code, year, folder_.path(), medium_.get(), &host_};
  }
  QByteArray readDisk(int i, const QString& name) const {
    QFile f(ProgramFolder::findInFolder(disk(i), name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  bool onDisk(int i, const QString& name) const {
    return QFileInfo(ProgramFolder::findInFolder(disk(i), name)).isFile();
  }
  void writeDisk(int i, const QString& name, const QByteArray& bytes) const {
    QFile f(QDir(disk(i)).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // The texts of records 1 to count of a disk's description file.
  QStringList description(int i, const QString& name, int length, int count) const {
    BackupSetDescription d(QDir(disk(i)).filePath(name), length);
    d.loadBytes(readDisk(i, name));
    QStringList out;
    for (int r = 1; r <= count; ++r) out.append(d.text(r));
    return out;
  }
  // Every file of the program folder with its bytes, to show that nothing changed.
  std::map<QString, QByteArray> programFiles() const {
    std::map<QString, QByteArray> out;
    for (const QString& n : QDir(folder_.path()).entryList(QDir::Files)) out[n] = readFile(n);
    return out;
  }
  QStringList titles() const {
    QStringList out;
    for (const auto& q : dialogs_.asked()) out.append(q.title);
    return out;
  }
  QStringList texts() const {
    QStringList out;
    for (const auto& q : dialogs_.asked()) out.append(q.text);
    return out;
  }

  QTemporaryDir disks_[4];
  std::unique_ptr<TestMedium> medium_;
  TestHost host_;
};

}  // namespace qm::backup::test
