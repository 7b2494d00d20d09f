#pragma once
// What the user typed or pasted into the Information Advisor's address box, read as one
// of the two things the box may open: a web page, or a PDF document on this computer.
#include <QString>
#include <QUrl>
#include <optional>

namespace qm {

struct TypedAddress {
  enum class Kind { WebPage, PdfDocument };
  Kind kind = Kind::WebPage;
  QUrl url;      // the web page's address
  QString path;  // the document's absolute path
};

// The text trimmed of blanks, with one pair of surrounding double quotes or parentheses
// (or a lone leading or trailing one) dropped, as addresses are copied out of a text. It
// stands for an absolute http or https address with a host ("www." addresses are read
// as web addresses), or for an absolute path or file address of an existing PDF
// document (isPdfDocument). Anything else gives nothing.
std::optional<TypedAddress> readTypedAddress(const QString& typed);

}  // namespace qm
