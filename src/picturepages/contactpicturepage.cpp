/*
 * Supplies what is particular to the business contacts' picture pages and registers both page
 * classes. contactConfig sets the texts and layout that the base class is built with, and
 * detailLines turns one record into the text lines of its cell. The order of detailCaptions
 * matters, because detailLines asks for each switch by its number.
 */
#include "picturepages/contactpicturepage.h"

#include <QCheckBox>

#include "picturepages/employeepicturepage.h"

namespace qm {

void registerPicturePageScreens() {
  registerScreenClass<ContactPicturePage>();
  registerScreenClass<EmployeePicturePage>();
}

namespace {

PicturePageScreen::Config contactConfig() {
  PicturePageScreen::Config c;
  c.kind = RecordKind::Contact;
  c.caption = QStringLiteral("Tools and Program Information - Business Contacts Picture Display");
  c.titleText = QStringLiteral("Business Contacts Pictures - Page No. ");
  c.onlyPicturesCaption = QStringLiteral("Only Those with Pictures");
  c.totalText = QStringLiteral(" Business Contacts... ");
  c.detailCaptions = {QStringLiteral("Address"),           QStringLiteral("City, St, Zip"),
                      QStringLiteral("Job Title"),         QStringLiteral("Company Name"),
                      QStringLiteral("Telephone Number"),  QStringLiteral("Bus. Phone Number"),
                      QStringLiteral("Home Email Address")};
  c.textTops = {1.25, 3.75, 6.25, 8.75};
  c.helpTopic = 4646;
  return c;
}

}  // namespace

ContactPicturePage::ContactPicturePage() : PicturePageScreen(QString::fromLatin1(kName), contactConfig()) {}

QList<PicturePageScreen::CellLine> ContactPicturePage::detailLines(const QByteArray& record) const {
  const RecordLayout& rl = files_.layout();
  auto field = [&](int n) { return rl.boxText(record, n).trimmed(); };
  // A number past the last switch counts as unticked.
  auto ticked = [&](int i) { return i < SSCheck1.size() && SSCheck1[i]->isChecked(); };
  QList<CellLine> lines;
  lines << field(0) + QStringLiteral(", ") + field(1);
  // The second address line depends on the first: if field 2 is empty, field 3 is left out too.
  if (ticked(0) && !field(2).isEmpty()) {
    lines << field(2);
    if (!field(3).isEmpty()) lines << field(3);
  }
  // The city line's column is as wide as its parts cut to 14, 2 and 5 characters, and the
  // line to 24.
  const QString comma = QStringLiteral(", ");
  // A city of 14 characters or more gives up to 14 + 2 + 2 + 2 + 5 = 25 characters, one more than
  // the line's 24, so the width text is cut once more.
  if (ticked(1) && !field(4).isEmpty())
    lines << CellLine(field(4) + comma + field(5) + comma + field(6),
                      (field(4).left(14) + comma + field(5).left(2) + comma + field(6).left(5)).left(kLineCut));
  if (ticked(2) && !field(13).isEmpty()) lines << field(13);
  if (ticked(3) && !field(14).isEmpty()) lines << field(14);
  if (ticked(4) && !field(7).isEmpty()) lines << field(7);
  if (ticked(5) && !field(20).isEmpty()) lines << QStringLiteral("Bus. Ph -") + field(20);
  if (ticked(6) && !field(10).isEmpty()) lines << field(10);
  return lines;
}

}  // namespace qm
