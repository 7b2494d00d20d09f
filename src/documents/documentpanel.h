#pragma once
// The document panel of the work area (SSPanel1): the editor with its views, the document
// buttons of the strip's frames, Save and its question, Exit, the templates and the plan,
// the additional documents' titles, and the editing, spelling and thesaurus tools.
#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QPoint>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "documents/documentfiles.h"
#include "documents/documentpanelhost.h"
#include "platform/controls.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTextDocument;

namespace qm {

class GridControl;
class RichTextBox;
class Thesaurus;

class DocumentPanel : public ui::Panel3D {
  Q_OBJECT

 public:
  // The panel's design size in twips, and where the screen puts it and the strip.
  static constexpr int DesignWidth = 15015;
  static constexpr int DesignHeight = 8000;
  static constexpr int DesignTop = 2400;
  static constexpr int StripTop = 1190;
  static constexpr int StripHeight = 1170;

  // The panel's own controls are its children; the document-button frames go onto strip.
  DocumentPanel(DocumentPanelHost& host, QWidget* parent, QWidget* strip);
  ~DocumentPanel() override;

  // ---- Work-area state kept by the panel (start values 0 or empty).
  int DocumentButtonIndex = 0;
  int AdditionalDocumentIndex = 0;
  int DocumentChosenFlag = 0;
  int DocumentViewCode = 0;
  QString CurrentFileName;
  int ArchiveViewMode = 0;
  QString ArchiveTitle;
  int SkipNextChangeMarker = 0;
  int LastFoundPosition = 0;
  int InsertionSearchStart = 0;
  int PressedAdditionalButton = 99;
  int ReportMode = 0;

  // The file Save writes the editor to in sections 2 to 4, 7 and 8: the one its text was
  // loaded for since the section opened; empty when none was.
  QString saveTarget() const { return saveTarget_; }

  // True, after telling the user, when the document file name is larger than the editor
  // shows: it is not read, and nothing is written to it.
  static bool refusedAsTooLarge(const QString& name);

  // ---- Section switch: the panel's steps when the switch opens section index (0, 2..4,
  // 7..11), after the switch's question and before it shows the panel.
  void EnterSection(int index);
  // The work area's activation.
  void LayOutSafeguardGrid(const QColor& panelColour, GridControl* vsgd1);
  bool howToUseSelected() const;

  // ---- Views.
  void ViewDocument();
  void ShowComments();
  void ShowHowToUse();
  void ClearViewerBoxes();
  void LoadHowToUseText();
  void LoadDocumentComments();
  void LoadDocumentText();
  void SetTextLocation(int index);

  // ---- Save and exit.
  void SaveWorkArea();
  void PromptSaveDocumentChanges();
  void ExitDocumentPanel();

  // ---- Document buttons.
  void SelectDocumentButton(int sectionNumber, int index);
  void SelectAdditionalDocument(int k);
  void MarkFilledAdditionalDocuments();

  // ---- Templates and the plan.
  void InsertTemplate();
  void OpenRecoveryPlan();

  // ---- Additional document titles.
  void ShowButtonTitlesPanel();
  void SaveButtonTitles(int index);
  void LoadButtonTitles();

  // ---- Editing tools.
  void ChooseEditorFont();
  void FindNextInsertionPoint();
  void CopyDocumentToClipboard();
  void MenuFontSelect();
  void MenuSave();
  void MenuThesaurus();
  void TrackEditorChange();
  void SyncTextLocation();
  void EditorGotFocus();
  void EditorLostFocus();
  void EditorTabKey(int keyCode);

  // ---- Spelling and thesaurus.
  void SpellCheckDocument();
  void LookUpThesaurus();
  // The menu's "&Spell Check" outside the to-do list (the to-do list has its own check).
  void SpellCheckMenu();

  // ---- Controls, under their design names.
  RichTextBox* Rtext3() const { return rtext3_; }
  QTextDocument* RText1(int i) const { return rtext1_.at(size_t(i)); }
  ui::Label* Label5() const { return label5_; }
  ui::Label* Label7() const { return label7_; }
  ui::Label* Label9() const { return label9_; }
  QComboBox* Combo1() const { return combo1_; }
  QGroupBox* SSFrame2() const { return frame2_; }
  QGroupBox* SSFrame3() const { return frame3_; }
  QGroupBox* SSFrame4() const { return frame4_; }
  QRadioButton* SSOption3() const { return option3_; }
  QRadioButton* SSOption4() const { return option4_; }
  QRadioButton* SSOption5() const { return option5_; }
  QRadioButton* SSOption8(int i) const { return option8_.at(size_t(i)); }
  ui::CommandButton* SSCommand2() const { return command2_; }
  ui::CommandButton* SSCommand5() const { return command5_; }
  ui::CommandButton* SSCommand6() const { return command6_; }
  ui::CommandButton* SSCommand7() const { return command7_; }
  ui::CommandButton* SSCommand8() const { return command8_; }
  ui::CommandButton* SSCommand9() const { return command9_; }
  ui::CommandButton* SSCommand10() const { return command10_; }
  ui::CommandButton* SSCommand22() const { return command22_; }
  ui::CommandButton* SSCommand28() const { return command28_; }
  ui::CommandButton* SSCommand29() const { return command29_; }
  // The frames of the strip: 0 agreements, 1 employee documents, 2 policies, 5 additional.
  QWidget* SSFrame5(int i) const;
  // The buttons of a section's group (2, 3, 4 or 7); nullptr outside it.
  ui::CommandButton* documentButton(int sectionNumber, int index) const;
  ui::CommandButton* SSCommand14(int i) const { return documentButton(section::Agreements, i); }
  ui::CommandButton* SSCommand17(int i) const { return documentButton(section::EmployeeDocuments, i); }
  ui::CommandButton* SSCommand16(int i) const { return documentButton(section::Policies, i); }
  ui::CommandButton* SSCommand12(int i) const { return documentButton(section::AdditionalDocuments, i); }
  // The title panel.
  ui::Panel3D* SSPanel4() const { return panel4_; }
  ui::Label* Label13(int i) const { return label13_.at(size_t(i)); }
  QLineEdit* Text3(int i) const { return text3_.at(size_t(i)); }
  ui::CommandButton* SSCommand21(int i) const { return command21_.at(size_t(i)); }
  Thesaurus& VSThesaurus1() const { return *thesaurus_; }

  // The look of a pressed document button: flat, blue, bold, the text pointer.
  static bool hasPressedLook(const ui::CommandButton* b);

 signals:
  // "&Print Options" was pressed (the print options are the screen's).
  void printOptionsRequested();
  // The scanned-documents button was pressed: the document image records screen shows.
  void imageRecordsRequested();

 private:
  struct Group {
    int section = 0;
    QWidget* frame = nullptr;
    std::vector<ui::CommandButton*> buttons;
  };
  void buildControls(QWidget* strip);
  void buildGroup(Group& g, QWidget* strip, int frameIndex);
  void buildTitlesPanel();
  ui::CommandButton* makeCommand(const QString& name, const QString& caption, const QRect& twips);
  QRadioButton* makeOption(QWidget* parent, const QString& name, const QString& caption, const QRect& twips);
  void place(QWidget* w, const QString& name, const QRect& twips);
  Group* groupOf(int sectionNumber);
  const Group* groupOf(int sectionNumber) const;
  void popUpMenu();
  void watchRightButton(QWidget* w);
  bool eventFilter(QObject* watched, QEvent* e) override;

  void setNormalLook(ui::CommandButton* b);
  void setPressedLook(ui::CommandButton* b);
  void setUnderline(ui::CommandButton* b, bool on);
  void clearViewOptions();
  void clearTextLocation();
  void emptyEditor();
  // False also when the file is refused as too large (lastLoadRefused_).
  bool loadEditor(const QString& name);
  static bool loadCopy(QTextDocument* doc, const QString& name);
  void setEditingCommands(bool on, bool withSave);
  void setSaveEnabled(bool on);
  void showViewText(int viewCode);
  bool editorBlank() const;
  // Writes the editor to a file; on a failure tells the user under title and keeps the mark.
  bool writeEditor(const QString& name, const QString& title);
  int flag() const { return host_.unsavedChangesFlag(); }
  void setFlag(int v) { host_.setUnsavedChangesFlag(v); }

  DocumentPanelHost& host_;
  RichTextBox* rtext3_ = nullptr;
  std::array<QTextDocument*, 8> rtext1_{};
  ui::Label* label5_ = nullptr;
  ui::Label* label7_ = nullptr;
  ui::Label* label9_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QGroupBox* frame2_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QButtonGroup* viewGroup_ = nullptr;
  QButtonGroup* locationGroup_ = nullptr;
  QRadioButton* option3_ = nullptr;
  QRadioButton* option4_ = nullptr;
  QRadioButton* option5_ = nullptr;
  std::array<QRadioButton*, 3> option8_{};
  ui::CommandButton* command2_ = nullptr;
  ui::CommandButton* command5_ = nullptr;
  ui::CommandButton* command6_ = nullptr;
  ui::CommandButton* command7_ = nullptr;
  ui::CommandButton* command8_ = nullptr;
  ui::CommandButton* command9_ = nullptr;
  ui::CommandButton* command10_ = nullptr;
  ui::CommandButton* command22_ = nullptr;
  ui::CommandButton* command28_ = nullptr;
  ui::CommandButton* command29_ = nullptr;
  std::array<Group, 4> groups_;
  ui::Panel3D* panel4_ = nullptr;
  std::array<ui::Label*, AdditionalDocumentCount> label13_{};
  std::array<QLineEdit*, AdditionalDocumentCount> text3_{};
  std::array<ui::CommandButton*, 2> command21_{};
  std::unique_ptr<Thesaurus> thesaurus_;
  QString text6_;  // the search text of "Find Next Insertion Point"
  QString saveTarget_;
  bool editorHasFocus_ = false;
  bool lastSaveFailed_ = false;
  bool lastLoadRefused_ = false;
};

}  // namespace qm
