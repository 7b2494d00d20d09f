#pragma once
// The report controls of the document panel in the three report sections (job
// descriptions, disciplinary actions, evaluations) and the archive view that reuses them:
// the chooser, the name box, the four report commands, the report save and the archive
// copies.
#include <QObject>
#include <QString>
#include <QStringList>

#include "documents/reportfiles.h"
#include "platform/controls.h"

class QComboBox;
class QLineEdit;

namespace qm {

class DocumentPanel;
class DocumentPanelHost;

class ReportPanel : public QObject {
  Q_OBJECT

 public:
  // The controls are made on the document panel, placed through the host.
  ReportPanel(DocumentPanel& panel, DocumentPanelHost& host);

  // Position of the entry last picked in the chooser (-1: none).
  int ChosenEntryIndex = -1;

  // The section switch's steps after the document panel's own: sections 9 to 11 set up
  // the report panel, every other section hides it.
  void EnterSection(int index);

  void SelectExistingReport();
  void NewReportFromTemplate();
  void NewBlankReport();
  void LoadChosenEntry(int position);
  void DeleteChosenEntry();
  void RestoreArchiveHeading();
  void MarkChooserTyped();
  void LimitChooserText();
  void MarkTypedReportName();
  // The central save in a report section.
  void SaveReport();

  void CreateArchive();
  void ViewArchives();

  QComboBox* Combo3() const { return combo3_; }
  QLineEdit* Text5() const { return text5_; }
  ui::Label* Label18() const { return label18_; }
  ui::CommandButton* SSCommand24() const { return command24_; }
  ui::CommandButton* SSCommand25() const { return command25_; }
  ui::CommandButton* SSCommand26() const { return command26_; }
  ui::CommandButton* SSCommand27() const { return command27_; }
  // The hidden lists of full file names: reports of the section, archive copies.
  const QStringList& List1() const { return list1_; }
  const QStringList& List2() const { return list2_; }

  static constexpr int NameLength = 35;
  static inline const QString NothingChosen = QStringLiteral("Select Existing Report");
  static inline const QString ArchiveCaption =
      QStringLiteral("Archived Policies, Documents, Disaster Recovery Plan, Print and Copy (Only)");

 private:
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool archiveView() const;
  const ReportKind* kind() const;
  ReportListFile listFile() const;
  QStringList& shownList() { return archiveView() ? list2_ : list1_; }
  void fillChooser(const QStringList& entries);
  void emptyEditor();
  bool loadEditor(const QString& name);
  bool writeEditor(const QString& name, const QString& title);
  bool writeList(const QStringList& entries, const QString& title);
  void enableEditing();
  void centreLabel9();
  void showNameBox(const QString& prompt);
  void restAfterSave(const QString& shownMessage, const QString& title);
  int flag() const;
  void setFlag(int v);

  DocumentPanel& panel_;
  DocumentPanelHost& host_;
  QComboBox* combo3_ = nullptr;
  QLineEdit* text5_ = nullptr;
  ui::Label* label18_ = nullptr;
  ui::CommandButton* command24_ = nullptr;
  ui::CommandButton* command25_ = nullptr;
  ui::CommandButton* command26_ = nullptr;
  ui::CommandButton* command27_ = nullptr;
  QStringList list1_;
  QStringList list2_;
};

}  // namespace qm
