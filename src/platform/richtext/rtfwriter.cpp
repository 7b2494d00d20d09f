#include "platform/richtext/rtfwriter.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <algorithm>

#include "platform/richtext/charvalues.h"
#include "platform/richtext/rtfimages.h"
#include "platform/win1252.h"

namespace qm {
namespace {

struct RunState {
  int font = 0;
  int halfPoints = 24;
  int colour = 0;  // colour table index; 0 is the automatic colour
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
};

const char kHex[] = "0123456789abcdef";

// Appends text as RTF: code page 1252 escaped as \'hh, anything beyond it as \uN with a
// question mark for readers that do not know \u.
void appendEscaped(QByteArray& out, QStringView text, bool inTable = false) {
  for (const QChar qc : text) {
    const char16_t u = qc.unicode();
    if (u >= 0x20 && u < 0x80) {
      if (u == '\\' || u == '{' || u == '}') out += '\\';
      if (inTable && u == ';') continue;
      out += char(u);
    } else if (u == u'\t') {
      out += "\\tab ";
    } else if (u == 0x2028) {
      out += "\\line ";
    } else if (u < 0x20 || u == 0x2029 || u == 0xFFFC || u == 0xFDD0 || u == 0xFDD1) {
      // paragraph, frame and object marks are written by the structure, not as text
    } else if (const int b = byteFor1252(qc); b >= 0x80) {
      out += "\\'";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += "\\u";
      out += QByteArray::number(int(qint16(u)));
      out += '?';
    }
  }
}

QByteArray familyClass(const QString& name) {
  const QString n = name.toLower();
  if (n.contains(u"courier") || n.contains(u"mono")) return "\\fmodern";
  if (n.contains(u"times") || n.contains(u"roman") || (n.contains(u"serif") && !n.contains(u"sans")))
    return "\\froman";
  if (n.contains(u"arial") || n.contains(u"helvetica") || n.contains(u"sans")) return "\\fswiss";
  return "\\fnil";
}

class Writer {
 public:
  explicit Writer(const QTextDocument& doc) : doc_(doc), base_(doc.defaultFont()) {
    fontIndex(base_.family());
    body_.reserve(doc.characterCount() * 11 / 10 + 256);
  }

  QByteArray write() {
    for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) block(b);
    QByteArray out;
    out.reserve(body_.size() + 512);
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
    for (int i = 0; i < fonts_.size(); ++i) {
      out += "{\\f";
      out += QByteArray::number(i);
      out += familyClass(fonts_[i]);
      out += "\\fcharset0 ";
      appendEscaped(out, fonts_[i], true);
      out += ";}";
    }
    out += "}\r\n";
    if (!colours_.isEmpty()) {
      out += "{\\colortbl ;";
      for (const QRgb c : colours_) {
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
               "\\blue" + QByteArray::number(qBlue(c)) + ';';
      }
      out += "}\r\n";
    }
    out += "\\uc1";
    out += body_;
    out += "}\r\n";
    return out;
  }

 private:
  void block(const QTextBlock& b) {
    body_ += "\\pard";
    switch (b.blockFormat().alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
      case Qt::AlignRight: body_ += "\\qr"; break;
      case Qt::AlignHCenter: body_ += "\\qc"; break;
      case Qt::AlignJustify: body_ += "\\qj"; break;
      default: break;
    }
    needSpace_ = true;
    bool empty = true;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      empty = false;
      const QTextCharFormat f = frag.charFormat();
      change(stateFor(frag.charFormatIndex(), f));
      if (f.isImageFormat()) {
        const QTextImageFormat img = f.toImageFormat();
        for (const QChar c : frag.text())
          if (c.unicode() == 0xFFFC) picture(img);
        continue;
      }
      if (needSpace_) body_ += ' ';
      needSpace_ = false;
      appendEscaped(body_, frag.text());
    }
    if (empty) change(stateOf(b.charFormat()));
    body_ += "\\par\r\n";
  }

  RunState stateFor(int formatIndex, const QTextCharFormat& f) {
    const auto it = states_.constFind(formatIndex);
    if (it != states_.constEnd()) return *it;
    const RunState s = stateOf(f);
    states_.insert(formatIndex, s);
    return s;
  }

  RunState stateOf(const QTextCharFormat& f) {
    const CharValues v = charValues(f, base_);
    RunState s;
    s.font = fontIndex(v.family);
    s.halfPoints = std::clamp(qRound(v.points * 2), 2, 3276);
    s.bold = v.bold;
    s.italic = v.italic;
    s.underline = v.underline;
    s.strike = v.strike;
    if (v.colour) s.colour = colourIndex(v.colour->rgb());
    return s;
  }

  int fontIndex(const QString& family) {
    const auto it = fontIndex_.constFind(family);
    if (it != fontIndex_.constEnd()) return *it;
    fonts_.append(family);
    fontIndex_.insert(family, int(fonts_.size() - 1));
    return int(fonts_.size() - 1);
  }

  int colourIndex(QRgb rgb) {
    rgb |= 0xFF000000u;
    const auto it = colourIndex_.constFind(rgb);
    if (it != colourIndex_.constEnd()) return *it;
    colours_.append(rgb);
    colourIndex_.insert(rgb, int(colours_.size()));
    return int(colours_.size());
  }

  // Writes the control words that take the RTF from its current formatting to s.
  void change(const RunState& s) {
    const qsizetype before = body_.size();
    auto word = [this](const char* w, int n) {
      body_ += w;
      body_ += QByteArray::number(n);
    };
    if (s.font != at_.font) word("\\f", s.font);
    if (s.halfPoints != at_.halfPoints) word("\\fs", s.halfPoints);
    if (s.bold != at_.bold) body_ += s.bold ? "\\b" : "\\b0";
    if (s.italic != at_.italic) body_ += s.italic ? "\\i" : "\\i0";
    if (s.underline != at_.underline) body_ += s.underline ? "\\ul" : "\\ulnone";
    if (s.strike != at_.strike) body_ += s.strike ? "\\strike" : "\\strike0";
    if (s.colour != at_.colour) word("\\cf", s.colour);
    if (body_.size() != before) needSpace_ = true;
    at_ = s;
  }

  void picture(const QTextImageFormat& f) {
    QByteArray data = originalPictureData(doc_, f.name());
    const char* kind = nullptr;
    if (data.startsWith("\x89PNG")) kind = "\\pngblip";
    else if (data.startsWith("\xFF\xD8")) kind = "\\jpegblip";
    QSize size;
    if (kind) {
      QBuffer buffer(&data);
      buffer.open(QIODevice::ReadOnly);
      size = QImageReader(&buffer).size();
    }
    if (!kind || !size.isValid()) {
      const QImage image = pictureImage(doc_, f.name());
      if (image.isNull()) return;
      data.clear();
      QBuffer buffer(&data);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "PNG")) return;
      kind = "\\pngblip";
      size = image.size();
    }
    const double w = f.width() > 0 ? f.width() : size.width();
    const double h = f.height() > 0 ? f.height() : size.height();
    body_ += "{\\pict";
    body_ += kind;
    body_ += "\\picw" + QByteArray::number(size.width()) + "\\pich" + QByteArray::number(size.height());
    body_ += "\\picwgoal" + QByteArray::number(qRound(w * 15)) + "\\pichgoal" + QByteArray::number(qRound(h * 15));
    body_ += "\r\n";
    for (qsizetype i = 0; i < data.size(); ++i) {
      const auto b = quint8(data[i]);
      body_ += kHex[b >> 4];
      body_ += kHex[b & 15];
      if (i % 64 == 63) body_ += "\r\n";
    }
    body_ += '}';
    needSpace_ = false;
  }

  const QTextDocument& doc_;
  const QFont base_;
  QStringList fonts_;
  QHash<QString, int> fontIndex_;
  QList<QRgb> colours_;
  QHash<QRgb, int> colourIndex_;
  QHash<int, RunState> states_;
  QByteArray body_;
  RunState at_;
  bool needSpace_ = false;
};

}  // namespace

QByteArray RtfWriter::write(const QTextDocument& doc) { return Writer(doc).write(); }

}  // namespace qm
