/*
 * Stands in for the work area around a document panel, so that tests can drive the panel without
 * the full window. The panel calls back through the host interface; most answers come from plain
 * public fields, which tests set beforehand or read afterwards. Switching a section is the one
 * call with real logic: it may ask to save, then moves the section values and lets the panel
 * enter. The fields flag, section and pressedSection are shared by both sides, so their order of
 * change matters.
 */
#pragma once
// A host for the document panel alone: the work area's values, its menu items and a small
// section switch that asks, resets and enters the section as the work area does.
#include <QMap>
#include <QWidget>
#include <memory>

#include "documents/documentpanel.h"
#include "frame/sharedprocedures.h"
#include "platform/richtext/richtextbox.h"
#include "platform/spell/autoreplacelist.h"
#include "platform/spell/spellchecker.h"

namespace qm::test {

class PanelHost : public DocumentPanelHost {
 public:
  PanelHost() {
    window_.resize(1001, 700);
    strip_ = new QWidget(&window_);
    strip_->setGeometry(0, DocumentPanel::StripTop / 15, 1001, DocumentPanel::StripHeight / 15);
    // Built in the constructor body, when the host's own fields are ready, because the panel
    // receives the host by reference. The strip must exist before it, as the panel is given that
    // too.
    panel = new DocumentPanel(*this, &window_, strip_);
    panel->setObjectName(QStringLiteral("SSPanel1"));
    // The panel's design constants are in units of fifteen to a pixel, hence the division.
    panel->setGeometry(0, DocumentPanel::DesignTop / 15, 1001, 533);
    buildAutoReplaceList(checker_);
  }

  int unsavedChangesFlag() const override { return flag; }
  void setUnsavedChangesFlag(int v) override { flag = v; }
  int sectionNumber() const override { return section; }
  void setPressedSectionIndex(int i) override { pressedSection = i; }
  QString sectionCaption() const override { return QStringLiteral("Company Data - ") + buttonCaption; }
  QString sectionButtonCaption() const override { return buttonCaption; }
  QString mainTabHoverText() const override { return QStringLiteral("  Company Data  "); }
  QString windowCaption() const override { return caption; }
  void setWindowCaption(const QString& c) override { caption = c; }
  void switchSection(int i) override {
    static const QMap<int, QString> kCaptions = {{2, "Company Agreements/Docs"},
                                                 {3, "Employee Documents"},
                                                 {4, "Company Policies"},
                                                 {7, "Company - Additional Docs."},
                                                 {8, "Company Disaster Recovery Plan"},
                                                 {9, "Company Job Descriptions"}};
    // Pressing the current section again does nothing. Tests that want to enter it afresh go to 0
    // first, since 0 is let through even when repeated.
    if (i == pressedSection && i != 0) return;
    // Asked while section still holds the old number, so a save made here belongs to the document
    // being left. Only a flag of 1 asks; a flag of 22 passes.
    if (flag == 1 && !panel->howToUseSelected()) panel->PromptSaveDocumentChanges();
    pressedSection = i;
    // Section 0 only releases the pressed button: section and the captions keep their last values
    // and the panel is not entered.
    if (i == 0) return;
    section = i;
    // Sections missing from the map, such as 10 and 11, get an empty caption.
    buttonCaption = kCaptions.value(i);
    caption = sectionCaption();
    panel->EnterSection(i);
  }
  void restSectionButtons(int closed) override { restedSection = closed; }
  void showCoverPanel() override { coverShown = true; }
  void setStripCaption(const QString& c) override { stripCaption = c; }
  void setMenuItemEnabled(DocumentMenuItem item, bool on) override { menu[item] = on; }
  bool menuItemEnabled(DocumentMenuItem item) const override { return menu.value(item, false); }
  bool printOptionsShown() const override { return printOptions; }
  void popUpOptionsMenu(QPoint) override { ++popUps; }
  void beep() override { SoundBeep(); }
  SpellChecker& spellChecker() override { return checker_; }
  QWidget* window() override { return &window_; }
  void saveToDoList() override { ++toDoSaves; }

  RichTextBox& editor() { return *panel->Rtext3(); }

  int flag = 0;
  int section = 0;
  int pressedSection = 0;
  // Stays -1 until the panel asks for the buttons to be rested.
  int restedSection = -1;
  QString buttonCaption;
  QString caption;
  QString stripCaption;
  bool coverShown = false;
  bool printOptions = false;
  int popUps = 0;
  int toDoSaves = 0;
  QMap<DocumentMenuItem, bool> menu;
  DocumentPanel* panel = nullptr;

 private:
  QWidget window_;
  QWidget* strip_ = nullptr;
  SpellChecker checker_;
};

}  // namespace qm::test
