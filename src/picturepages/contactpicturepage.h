#pragma once
// The business contacts' picture pages: eight contacts a page in alphabetical order, each
// with the contact's picture and the detail lines of the seven switches.
#include "picturepages/picturepagescreen.h"

namespace qm {

// Registers both picture-page screens by name, for the viewers to open.
void registerPicturePageScreens();

class ContactPicturePage : public PicturePageScreen {
  Q_OBJECT

 public:
  static constexpr const char* kName = "ADDBKDISPLAY2";
  static ContactPicturePage* instance() { return instanceOf<ContactPicturePage>(); }
  ContactPicturePage();

  // The text lines of a cell for a contact record, before the cut at 24 characters, under
  // the switches as they are ticked.
  QList<CellLine> detailLines(const QByteArray& record) const override;
};

}  // namespace qm
