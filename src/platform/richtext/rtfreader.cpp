#include "platform/richtext/rtfreader.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/richtext/keptgroups.h"
#include "platform/richtext/listnumbers.h"
#include "platform/richtext/rtfformats.h"
#include "platform/richtext/rtfimages.h"
#include "platform/richtext/rtflistformat.h"
#include "platform/richtext/rtftablegrid.h"
#include "platform/richtext/symbolfont.h"
#include "platform/win1252.h"

namespace qm {
namespace {

// Where the text of the current group goes.
enum class Dest : quint8 {
  Body,           // the document
  FontTable,      // font names
  ColourTable,    // colour entries
  Pict,           // hex picture data
  Upr,            // \upr: its first child is the ANSI copy, its \*\ud child the Unicode one
  UprChild,       // a child of \upr that has not yet shown itself to be \ud
  ListTable,      // \listtable: the lists and their levels
  ListOverrides,  // \listoverridetable: which list each \ls number names
  LevelText,      // a list level's number text
  ListText,       // \listtext or \pntext: the number text written for readers without lists
  FieldInst,      // \fldinst: a field's instruction
  Pn,             // \pn: a paragraph's number in the older form
};

enum class Kw : quint8 {
  Unknown,
  // document
  Rtf,
  Ansi,
  Mac,
  Pc,
  Pca,
  AnsiCpg,
  Deff,
  // tables
  FontTbl,
  ColorTbl,
  FCharset,
  Cpg,
  Red,
  Green,
  Blue,
  // destinations
  SkipDest,
  Upr,
  Ud,
  Pict,
  // pictures
  PngBlip,
  JpegBlip,
  OtherBlip,
  PicWGoal,
  PicHGoal,
  PicScaleX,
  PicScaleY,
  Bin,
  // characters
  Plain,
  F,
  Fs,
  B,
  I,
  Ul,
  UlNone,
  Strike,
  Caps,
  SCaps,
  V,
  Cf,
  // fields
  FldInst,
  FldRslt,
  Uc,
  U,
  // paragraphs
  Pard,
  Ql,
  Qr,
  Qc,
  Qj,
  InTbl,
  Itap,
  // table rows and cells
  TrowD,
  TrGaph,
  TrLeft,
  CellX,
  ClBrdr,
  RowBrdr,
  BrdrStyle,
  BrdrNone,
  BrdrW,
  BrdrCf,
  ClVertAl,
  ClCbPat,
  ClShdng,
  ClMgf,
  ClMrg,
  ClVmgf,
  ClVmrg,
  NestTableProps,
  // lists
  ListTbl,
  ListOverrideTbl,
  List,
  ListLevel,
  LevelNfc,
  LevelStartAt,
  LevelText,
  ListId,
  ListOverride,
  LfoLevel,
  ListOverrideStartAt,
  Ls,
  Ilvl,
  ListText,
  PnDest,
  PnLvlBlt,
  PnLvlBody,
  PnLvl,
  PnLvlCont,
  PnNumber,
  // content
  Par,
  Row,
  NestRow,
  Cell,
  NestCell,
  Char,
};

struct Word {
  Kw kw;
  char16_t ch = 0;  // the character of a Kw::Char word, or the choice a word makes
};

const std::unordered_map<std::string_view, Word>& keywords() {
  static const std::unordered_map<std::string_view, Word> map = [] {
    std::unordered_map<std::string_view, Word> m;
    const std::pair<std::string_view, Kw> plain[] = {
        {"rtf", Kw::Rtf},
        {"ansi", Kw::Ansi},
        {"mac", Kw::Mac},
        {"pc", Kw::Pc},
        {"pca", Kw::Pca},
        {"ansicpg", Kw::AnsiCpg},
        {"deff", Kw::Deff},
        {"fonttbl", Kw::FontTbl},
        {"colortbl", Kw::ColorTbl},
        {"fcharset", Kw::FCharset},
        {"cpg", Kw::Cpg},
        {"red", Kw::Red},
        {"green", Kw::Green},
        {"blue", Kw::Blue},
        {"upr", Kw::Upr},
        {"ud", Kw::Ud},
        {"pict", Kw::Pict},
        {"pngblip", Kw::PngBlip},
        {"jpegblip", Kw::JpegBlip},
        {"wmetafile", Kw::OtherBlip},
        {"emfblip", Kw::OtherBlip},
        {"macpict", Kw::OtherBlip},
        {"pmmetafile", Kw::OtherBlip},
        {"dibitmap", Kw::OtherBlip},
        {"wbitmap", Kw::OtherBlip},
        {"picwgoal", Kw::PicWGoal},
        {"pichgoal", Kw::PicHGoal},
        {"picscalex", Kw::PicScaleX},
        {"picscaley", Kw::PicScaleY},
        {"bin", Kw::Bin},
        {"plain", Kw::Plain},
        {"f", Kw::F},
        {"fs", Kw::Fs},
        {"b", Kw::B},
        {"i", Kw::I},
        {"ul", Kw::Ul},
        {"uld", Kw::Ul},
        {"uldash", Kw::Ul},
        {"uldashd", Kw::Ul},
        {"uldashdd", Kw::Ul},
        {"uldb", Kw::Ul},
        {"ulhwave", Kw::Ul},
        {"ulldash", Kw::Ul},
        {"ulth", Kw::Ul},
        {"ulthd", Kw::Ul},
        {"ulthdash", Kw::Ul},
        {"ulthdashd", Kw::Ul},
        {"ulthdashdd", Kw::Ul},
        {"ulthldash", Kw::Ul},
        {"ululdbwave", Kw::Ul},
        {"ulw", Kw::Ul},
        {"ulwave", Kw::Ul},
        {"ulnone", Kw::UlNone},
        {"strike", Kw::Strike},
        {"striked", Kw::Strike},
        {"caps", Kw::Caps},
        {"scaps", Kw::SCaps},
        {"v", Kw::V},
        {"fldinst", Kw::FldInst},
        {"fldrslt", Kw::FldRslt},
        {"cf", Kw::Cf},
        {"uc", Kw::Uc},
        {"u", Kw::U},
        {"pard", Kw::Pard},
        {"ql", Kw::Ql},
        {"qr", Kw::Qr},
        {"qc", Kw::Qc},
        {"qj", Kw::Qj},
        {"qd", Kw::Qj},
        {"intbl", Kw::InTbl},
        {"itap", Kw::Itap},
        {"par", Kw::Par},
        {"sect", Kw::Par},
        {"page", Kw::Par},
        {"row", Kw::Row},
        {"nestrow", Kw::NestRow},
        {"cell", Kw::Cell},
        {"nestcell", Kw::NestCell},
        {"trowd", Kw::TrowD},
        {"trgaph", Kw::TrGaph},
        {"trpaddl", Kw::TrGaph},
        {"trleft", Kw::TrLeft},
        {"cellx", Kw::CellX},
        {"brdrnone", Kw::BrdrNone},
        {"brdrw", Kw::BrdrW},
        {"brdrcf", Kw::BrdrCf},
        {"clcbpat", Kw::ClCbPat},
        {"clshdng", Kw::ClShdng},
        {"clmgf", Kw::ClMgf},
        {"clmrg", Kw::ClMrg},
        {"clvmgf", Kw::ClVmgf},
        {"clvmrg", Kw::ClVmrg},
        {"nesttableprops", Kw::NestTableProps},
        {"listtable", Kw::ListTbl},
        {"listoverridetable", Kw::ListOverrideTbl},
        {"list", Kw::List},
        {"listlevel", Kw::ListLevel},
        {"levelnfc", Kw::LevelNfc},
        {"levelnfcn", Kw::LevelNfc},
        {"levelstartat", Kw::LevelStartAt},
        {"leveltext", Kw::LevelText},
        {"listid", Kw::ListId},
        {"listoverride", Kw::ListOverride},
        {"lfolevel", Kw::LfoLevel},
        {"listoverridestartat", Kw::ListOverrideStartAt},
        {"ls", Kw::Ls},
        {"ilvl", Kw::Ilvl},
        {"listtext", Kw::ListText},
        {"pntext", Kw::ListText},
        {"pn", Kw::PnDest},
        {"pnlvlblt", Kw::PnLvlBlt},
        {"pnlvlbody", Kw::PnLvlBody},
        {"pnlvl", Kw::PnLvl},
        {"pnlvlcont", Kw::PnLvlCont},
    };
    for (const auto& [w, k] : plain) m.emplace(w, Word{k});
    // Words that choose one of a few values: the value is the word's ch.
    const std::tuple<std::string_view, Kw, char16_t> choices[] = {
        {"clbrdrt", Kw::ClBrdr, 0},     {"clbrdrl", Kw::ClBrdr, 1},     {"clbrdrb", Kw::ClBrdr, 2},
        {"clbrdrr", Kw::ClBrdr, 3},     {"trbrdrt", Kw::RowBrdr, 0},    {"trbrdrl", Kw::RowBrdr, 0},
        {"trbrdrb", Kw::RowBrdr, 0},    {"trbrdrr", Kw::RowBrdr, 0},    {"trbrdrh", Kw::RowBrdr, 0},
        {"trbrdrv", Kw::RowBrdr, 0},    {"brdrt", Kw::RowBrdr, 0},      {"brdrl", Kw::RowBrdr, 0},
        {"brdrb", Kw::RowBrdr, 0},      {"brdrr", Kw::RowBrdr, 0},      {"box", Kw::RowBrdr, 0},
        {"clvertalt", Kw::ClVertAl, 0}, {"clvertalc", Kw::ClVertAl, 1}, {"clvertalb", Kw::ClVertAl, 2},
        {"pndec", Kw::PnNumber, 0},     {"pnucrm", Kw::PnNumber, 1},    {"pnlcrm", Kw::PnNumber, 2},
        {"pnucltr", Kw::PnNumber, 3},   {"pnlcltr", Kw::PnNumber, 4},   {"pncard", Kw::PnNumber, 0},
        {"pnord", Kw::PnNumber, 0},     {"pnordt", Kw::PnNumber, 0},
    };
    for (const auto& [w, k, v] : choices) m.emplace(w, Word{k, v});
    for (std::string_view w :
         {"brdrs", "brdrth", "brdrsh", "brdrdb", "brdrdot", "brdrdash", "brdrhair", "brdrdashsm", "brdrdashd",
          "brdrdashdd", "brdrinset", "brdroutset", "brdrtriple", "brdrwavy", "brdrengrave", "brdremboss", "brdrframe"})
      m.emplace(w, Word{Kw::BrdrStyle});
    const std::pair<std::string_view, char16_t> chars[] = {
        {"tab", u'\t'},      {"line", 0x2028},    {"emdash", 0x2014},    {"endash", 0x2013},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},   {"bullet", 0x2022},
        {"lquote", 0x2018},  {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"zwj", 0x200D},     {"zwnj", 0x200C},    {"ltrmark", 0x200E},   {"rtlmark", 0x200F},
    };
    for (const auto& [w, c] : chars) m.emplace(w, Word{Kw::Char, c});
    // Destinations whose content is not document text.
    const std::string_view skipped[] = {
        "info",         "stylesheet",
        "header",       "headerl",
        "headerr",      "headerf",
        "footer",       "footerl",
        "footerr",      "footerf",
        "footnote",     "nonshppict",
        "nonesttables", "xe",
        "tc",           "txe",
        "private",      "revtbl",
        "filetbl",      "pgdsctbl",
        "rsidtbl",      "generator",
        "themedata",    "colorschememapping",
        "latentstyles", "datastore",
        "xmlnstbl",     "mmathPr",
        "ftnsep",       "ftnsepc",
        "aftnsep",      "aftnsepc",
        "ftncn",        "aftncn",
        "objdata",      "objclass",
        "bkmkstart",    "bkmkend",
        "template",     "author",
        "operator",     "title",
        "subject",      "keywords",
        "comment",      "doccomm",
        "buptim",       "creatim",
        "revtim",       "printim",
        "company",      "category",
        "manager",      "hlinkbase",
        "docvar",       "userprops",
        "atnid",        "atnauthor",
        "annotation",   "atrfstart",
        "atrfend",      "listpicture",
        "protusertbl",  "background",
        "shpinst",      "picprop",
        "blipuid",      "fontemb",
        "fontfile",     "falt",
        "panose",       "pntxta",
        "pntxtb",       "wgrffmtfilter",
        "listname",     "levelnumbers",
        "passwordhash", "formfield",
    };
    for (std::string_view w : skipped) m.emplace(w, Word{Kw::SkipDest});
    return m;
  }();
  return map;
}

// Words that may follow \* and still be read.
bool readsStarred(Kw kw) {
  return kw == Kw::Ud || kw == Kw::ListTbl || kw == Kw::ListOverrideTbl || kw == Kw::PnDest ||
         kw == Kw::NestTableProps || kw == Kw::FldInst;
}

// "shppict" is marked optional but holds the picture that Word means readers to show.
bool isShpPict(std::string_view w) { return w == "shppict"; }

// The code page of an RTF character set number; 0 means the document's own code page.
int codePageForCharset(int charset) {
  switch (charset) {
    case 0:
    case 1: return 0;
    case 2: return 1252;  // symbol fonts: the bytes stand for themselves
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
  }
}

// The Wingdings codes that word processors offer as list bullets: the round bullet, the
// black circle and the black squares.
bool isWingdingsBullet(char16_t code) { return code == 0x6C || code == 0x6E || code == 0x9F || code == 0xA7; }

// Fonts whose characters documents hold as private-use characters.
enum class SymbolFont : quint8 { None, Symbol, Wingdings };

SymbolFont symbolFontOf(const QString& name) {
  if (name.compare(u"Symbol", Qt::CaseInsensitive) == 0) return SymbolFont::Symbol;
  if (name.compare(u"Wingdings", Qt::CaseInsensitive) == 0) return SymbolFont::Wingdings;
  return SymbolFont::None;
}

const std::array<char16_t, 256>& table1252() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    char all[256];
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    const QString s = decode1252(QByteArrayView(all, 256));
    for (int i = 0; i < 256; ++i) t[i] = s[i].unicode();
    return t;
  }();
  return table;
}

struct CharState {
  int font = -1;  // font table number; -1 is the document's default font
  int halfPoints = 24;
  int colour = 0;  // colour table index
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  bool caps = false;    // \caps: shown in capitals
  bool scaps = false;   // \scaps: shown in small capitals
  bool hidden = false;  // \v
  int link = -1;        // the hyperlink the text is the result of: an index of links_
  bool operator==(const CharState&) const = default;
};

struct CharStateHash {
  size_t operator()(const CharState& s) const {
    size_t h = std::hash<int>()(s.font);
    h = h * 31 + std::hash<int>()(s.halfPoints);
    h = h * 31 + std::hash<int>()(s.colour);
    h = h * 31 + (s.bold ? 1 : 0) + (s.italic ? 2 : 0) + (s.underline ? 4 : 0) + (s.strike ? 8 : 0) +
        (s.caps ? 16 : 0) + (s.scaps ? 32 : 0) + (s.hidden ? 64 : 0);
    h = h * 31 + std::hash<int>()(s.link);
    return h;
  }
};

enum Align : quint8 { AlignLeftCode, AlignRightCode, AlignCentreCode, AlignJustifyCode };

// A paragraph's number in the older form (\pn).
struct PnState {
  bool on = false;
  bool bullet = true;
  int level = 0;
  int style = 0;  // as \levelnfc: 0 decimal, 1 and 2 roman, 3 and 4 letters
};

struct GroupState {
  CharState chr;
  Align align = AlignLeftCode;
  int nest = 0;  // the table depth of the paragraph: 0 outside tables
  int ls = 0;    // \ls: the list the paragraph is an item of; 0 none
  int ilvl = 0;  // its level in that list
  PnState pn;
  int uc = 1;
  Dest dest = Dest::Body;
  Dest outer = Dest::Body;          // in \upr: where its \ud child's text goes
  bool star = false;                // \* seen: the destination word that follows is optional
  bool ownsPict = false;            // this group's \pict word started the picture being read
  int fieldLink = -1;               // in a field: the hyperlink its instruction gave, for its result
  const char* start = nullptr;      // the group's opening brace
  const char* pictStart = nullptr;  // the \pict word of the picture this group reads
  qint64 contentAtStart = 0;        // the content the document had when the group opened
};

enum class PictType : quint8 { None, Png, Jpeg, Other };

constexpr int kMaxFontName = 256;
constexpr int kMaxNesting = RtfReader::kMaxNesting;
constexpr int kMaxColumns = RtfReader::kMaxColumns;
constexpr int kMaxListLevel = 8;
constexpr int kMaxLists = 4096;
constexpr int kMaxListOverride = 2000;
constexpr int kMaxListStart = 32767;
constexpr int kRowsAhead = 512;
constexpr int kMaxFieldInst = 4096;
constexpr int kMaxLinks = 1 << 16;

// The address of a HYPERLINK field's instruction: its first argument, with the place in
// the document of a \l switch after "#"; empty for any other field.
QString hyperlinkAddress(const QString& instruction) {
  QStringList args;
  const QString in = instruction.trimmed();
  for (qsizetype i = 0; i < in.size();) {
    if (in[i].isSpace()) {
      ++i;
      continue;
    }
    QString arg;
    if (in[i] == u'"') {
      const qsizetype end = in.indexOf(u'"', i + 1);
      arg = in.mid(i + 1, (end < 0 ? in.size() : end) - i - 1);
      i = end < 0 ? in.size() : end + 1;
    } else {
      qsizetype end = i;
      while (end < in.size() && !in[end].isSpace()) ++end;
      arg = in.mid(i, end - i);
      i = end;
    }
    args.append(arg);
  }
  if (args.isEmpty() || args[0].compare(u"HYPERLINK", Qt::CaseInsensitive) != 0) return {};
  QString address, place;
  for (qsizetype k = 1; k < args.size(); ++k) {
    const QString& a = args[k];
    if (a.compare(u"\\l", Qt::CaseInsensitive) == 0 && k + 1 < args.size()) place = args[++k];
    else if (a.startsWith(u'\\') && a.size() == 2 && QStringLiteral("otmn").contains(a[1].toLower()))
      k += a[1].toLower() == u'o' || a[1].toLower() == u't' ? 1 : 0;  // a tip or a target frame
    else if (address.isEmpty() && !a.startsWith(u'\\')) address = a;
  }
  if (!place.isEmpty()) address += u'#' + place;
  return address;
}
constexpr int kMaxTwips = 31680;  // 22 inches

struct BorderDef {
  bool visible = false;
  int twips = 0;
  int colour = 0;  // colour table index; 0 automatic
};

// One cell of a row definition.
struct CellDef {
  int right = 0;                    // \cellx: its right side, twips from the row's origin
  std::array<BorderDef, 4> border;  // top, left, bottom, right
  int valign = 0;                   // 0 top, 1 centre, 2 bottom
  int pattern = -1;                 // \clcbpat colour index
  int shading = 0;                  // \clshdng, in hundredths of a percent
  bool mergeFirst = false, merged = false, vmergeFirst = false, vmerged = false;
};

struct RowDef {
  int gap = 0;
  int left = 0;
  std::vector<CellDef> cells;
};

struct ListLevelDef {
  int nfc = 23;  // \levelnfc; 23 is a bullet
  char16_t bullet = 0x2022;
  int start = 1;  // \levelstartat
  QString text;   // \leveltext after its length, the characters 0 to 8 standing for level numbers
};

struct ListDef {
  std::array<ListLevelDef, kMaxListLevel + 1> levels;
};

// The list being read at each list and level.
using ListsByLevel = std::map<std::pair<int, int>, QTextList*>;
constexpr int kMaxColours = 4096;
constexpr int kMaxUc = 16;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Parser {
 public:
  Parser(QByteArrayView in, QTextDocument& doc, QTextCursor& cursor)
      : p_(in.data()), end_(in.data() + in.size()), doc_(doc) {
    auto main = std::make_unique<Sink>();
    main->cur = cursor;
    sinks_.push_back(std::move(main));
    cur_ = &sinks_[0]->cur;
  }

  void run() {
    while (p_ < end_ && !done_) {
      const char c = *p_;
      if (c == '{') {
        ++p_;
        pushGroup();
      } else if (c == '}') {
        ++p_;
        popGroup();
      } else if (c == '\\') {
        ++p_;
        control();
      } else if (c == '\r' || c == '\n') {
        ++p_;
      } else {
        const char* s = p_;
        while (p_ < end_ && *p_ != '{' && *p_ != '}' && *p_ != '\\' && *p_ != '\r' && *p_ != '\n') ++p_;
        text(s, p_);
      }
    }
    if (!done_) finish();
  }

 private:
  // ---- groups ----

  void pushGroup() {
    flushBytes();
    ucSkip_ = 0;
    if (overflow_ > 0 || stack_.size() >= size_t(RtfReader::kMaxGroupDepth)) {
      ++overflow_;
      return;
    }
    stack_.push_back(st_);
    st_.start = p_ - 1;
    st_.contentAtStart = contentCount_;
    st_.star = false;
    st_.ownsPict = false;
    if (st_.dest == Dest::Upr) st_.dest = Dest::UprChild;
  }

  void popGroup() {
    flushBytes();
    ucSkip_ = 0;
    if (overflow_ > 0) {
      --overflow_;
      return;
    }
    if (stack_.empty()) {  // a stray closing brace before any group
      finish();
      return;
    }
    if (stack_.size() == 1) {  // the document group closes: the document ends here
      finish();
      return;
    }
    endOfGroup();
    st_ = stack_.back();
    stack_.pop_back();
  }

  // What a group leaves behind when it closes.
  void endOfGroup() {
    // A font entry that its group (or the table) ends without a semicolon; not a group
    // nested in the entry, such as \*\falt.
    const size_t depth = stack_.size();
    if (st_.dest == Dest::FontTable && (depth == fontTableDepth_ || depth == fontTableDepth_ + 1) &&
        !entryName_.trimmed().isEmpty())
      commitFont();
    if (st_.dest == Dest::Pict && st_.ownsPict && stack_.back().dest == Dest::Body) endPicture();
    if (st_.dest == Dest::LevelText && stack_.back().dest == Dest::ListTable && listOpen_ && listLevel_ >= 0) {
      // The text after its length byte; a bullet's is its one character.
      const QString t = levelText_.mid(1);
      if (!t.isEmpty()) listDraft_.levels[size_t(listLevel_)].bullet = t.front().unicode();
      if (!levelText_.isEmpty()) {
        // Other control characters than the level numbers are no text of a number.
        QString& text = listDraft_.levels[size_t(listLevel_)].text;
        text = t.endsWith(u';') ? t.chopped(1) : t;  // the text ends before its semicolon
        text.truncate(levelText_.front().unicode());
        text.removeIf([](QChar c) { return c.unicode() >= 9 && c.unicode() < 0x20; });
      }
    }
    if (st_.dest == Dest::ListTable && listOpen_ && depth == listDepth_) {
      if (lists_.size() < size_t(kMaxLists)) lists_[listId_] = listDraft_;
      listOpen_ = false;
    }
    if (st_.dest == Dest::Pn && stack_.back().dest == Dest::Body) stack_.back().pn = st_.pn;
    if (st_.dest == Dest::FieldInst && stack_.back().dest == Dest::Body) {
      const QString address = hyperlinkAddress(fieldInst_);
      if (!address.isEmpty() && links_.size() < size_t(kMaxLinks)) {
        links_.push_back(address);
        stack_.back().fieldLink = int(links_.size() - 1);
      }
    }
  }

  // Skips the rest of the current group without reading it, and closes it.
  void skipGroup() {
    int depth = 1;
    while (p_ < end_) {
      const char c = *p_++;
      if (c == '\\') {
        if (p_ >= end_) break;
        if (end_ - p_ > 3 && p_[0] == 'b' && p_[1] == 'i' && p_[2] == 'n' && !isLetter(p_[3])) {
          p_ += 3;
          skipBinary(readNumber());
        } else {
          ++p_;
        }
      } else if (c == '{') {
        ++depth;
      } else if (c == '}') {
        if (--depth == 0) {
          popGroup();
          return;
        }
      }
    }
  }

  qint64 readNumber() {
    bool neg = false;
    if (p_ < end_ && *p_ == '-') {
      neg = true;
      ++p_;
    }
    qint64 v = 0;
    while (p_ < end_ && isDigit(*p_)) {
      if (v < 100'000'000'000LL) v = v * 10 + (*p_ - '0');
      ++p_;
    }
    if (p_ < end_ && *p_ == ' ') ++p_;
    return neg ? -v : v;
  }

  // Passes over n bytes of \bin data, keeping them when they belong to a picture.
  void skipBinary(qint64 n, bool keep = false) {
    n = std::clamp<qint64>(n, 0, end_ - p_);
    if (keep) pict_.append(p_, n);
    p_ += n;
  }

  // ---- control words and symbols ----

  void control() {
    if (p_ >= end_) return;
    const char c = *p_;
    // \\, \{ and \} after a lead byte are its trail byte; any other control ends the bytes.
    if (c != '\'' && !(leadOpen_ && isEscapedTrail(c))) flushBytes();
    if (!isLetter(c)) {
      ++p_;
      symbol(c);
      return;
    }
    const char* s = p_;
    wordStart_ = s - 1;
    while (p_ < end_ && isLetter(*p_)) ++p_;
    std::string_view word(s, size_t(p_ - s));
    if (word.size() > 32) word = {};
    bool hasParam = false;
    bool neg = false;
    if (p_ + 1 < end_ && *p_ == '-' && isDigit(p_[1])) {
      neg = true;
      ++p_;
    }
    qint64 v = 0;
    while (p_ < end_ && isDigit(*p_)) {
      hasParam = true;
      if (v < 10'000'000'000LL) v = v * 10 + (*p_ - '0');
      ++p_;
    }
    if (p_ < end_ && *p_ == ' ') ++p_;
    v = std::min<qint64>(v, 0x7FFFFFFF);
    controlWord(word, hasParam, int(neg ? -v : v));
  }

  void symbol(char c) {
    if (c == '*') {
      st_.star = true;
      return;
    }
    if (c == '\'') {
      // A broken escape (fewer than two hex digits) is dropped with the digits it has.
      if (end_ - p_ < 2 || hexValue(p_[0]) < 0 || hexValue(p_[1]) < 0) {
        if (p_ < end_ && hexValue(*p_) >= 0) ++p_;
        return;
      }
      const int b = hexValue(p_[0]) * 16 + hexValue(p_[1]);
      p_ += 2;
      if (ucSkip_ > 0) {
        --ucSkip_;
        return;
      }
      escapedByte(quint8(b));
      return;
    }
    if (ucSkip_ > 0) {
      --ucSkip_;
      return;
    }
    if (leadOpen_ && isEscapedTrail(c)) {
      appendByte(quint8(c));
      return;
    }
    switch (c) {
      case '\\':
      case '{':
      case '}': character(QChar(char16_t(c))); break;
      case '~': character(QChar(0x00A0)); break;
      case '-': character(QChar(0x00AD)); break;
      case '_': character(QChar(0x2011)); break;
      case '\r':
      case '\n':  // a backslash before a line end is a paragraph mark
        if (st_.dest == Dest::Body) paragraphMark();
        break;
      default: break;
    }
  }

  void controlWord(std::string_view word, bool hasParam, int param) {
    const auto& map = keywords();
    const auto it = word.empty() ? map.end() : map.find(word);
    const Word w = it == map.end() ? Word{Kw::Unknown} : it->second;

    if (st_.dest == Dest::Body && overflow_ == 0 && st_.start) {
      if (stack_.size() > 1 && keptgroup::isKeptDestination(word) && opensGroup()) {
        keepGroup();
        return;
      }
      if (keptgroup::isKeptMark(word) && ucSkip_ == 0) {
        keepMark(word);
        return;
      }
    }
    if (st_.star) {
      st_.star = false;
      if (!readsStarred(w.kw) && !isShpPict(word)) {
        skipGroup();
        return;
      }
    }
    if (w.kw == Kw::Bin) {  // binary data is never a fallback character
      skipBinary(hasParam ? param : 0, st_.dest == Dest::Pict && overflow_ == 0);
      return;
    }
    if (ucSkip_ > 0) {
      --ucSkip_;
      return;
    }
    if (st_.dest == Dest::UprChild) {
      if (w.kw == Kw::Ud) st_.dest = st_.outer;
      else skipGroup();
      return;
    }
    if (overflow_ > 0) {
      // Too deep to keep a state of its own: the group reads text in the formatting
      // around it, and its destinations are skipped.
      switch (w.kw) {
        case Kw::SkipDest:
        case Kw::FontTbl:
        case Kw::ColorTbl:
        case Kw::Pict:
        case Kw::Upr:
        case Kw::ListTbl:
        case Kw::ListOverrideTbl:
        case Kw::PnDest:
        case Kw::ListText: skipGroup(); return;
        case Kw::Par:
        case Kw::Row:
        case Kw::Cell:
        case Kw::NestRow:
        case Kw::NestCell:
        case Kw::Char:
        case Kw::U: break;
        default: return;
      }
    }

    const bool on = !hasParam || param != 0;
    switch (w.kw) {
      case Kw::Unknown:
      case Kw::Rtf:
      case Kw::Bin: break;
      case Kw::Ansi: ansiCodePage_ = 1252; break;
      case Kw::Mac: ansiCodePage_ = 10000; break;
      case Kw::Pc: ansiCodePage_ = 437; break;
      case Kw::Pca: ansiCodePage_ = 850; break;
      case Kw::AnsiCpg:
        if (hasParam && param > 0) ansiCodePage_ = param;
        break;
      case Kw::Deff:
        defaultFont_ = param;
        formats_.clear();
        break;

      case Kw::FontTbl:
        st_.dest = Dest::FontTable;
        fontTableDepth_ = stack_.size();
        resetFontEntry();
        break;
      case Kw::ColorTbl:
        st_.dest = Dest::ColourTable;
        colours_.clear();
        formats_.clear();
        resetColourEntry();
        break;
      case Kw::FCharset:
        if (st_.dest == Dest::FontTable) {
          entryCodePage_ = codePageForCharset(param);
          entrySymbolCharset_ = param == 2;
          entryCharset_ = std::clamp(param, 0, 255);
        }
        break;
      case Kw::Cpg:
        if (st_.dest == Dest::FontTable && param > 0) entryCodePage_ = param;
        break;
      case Kw::Red:
      case Kw::Green:
      case Kw::Blue:
        if (st_.dest == Dest::ColourTable) {
          const int v = std::clamp(param, 0, 255);
          (w.kw == Kw::Red ? red_ : w.kw == Kw::Green ? green_ : blue_) = v;
          colourSet_ = true;
        }
        break;

      case Kw::SkipDest: skipGroup(); break;
      case Kw::Upr:
        st_.outer = st_.dest;
        st_.dest = Dest::Upr;
        break;
      case Kw::Ud: break;
      case Kw::Pict:
        flushBytes();
        st_.dest = Dest::Pict;
        st_.ownsPict = true;
        st_.pictStart = wordStart_;
        pict_.clear();
        pictType_ = PictType::None;
        nibble_ = -1;
        picWGoal_ = picHGoal_ = 0;
        scaleX_ = scaleY_ = 100;
        break;
      case Kw::PngBlip: pictType_ = PictType::Png; break;
      case Kw::JpegBlip: pictType_ = PictType::Jpeg; break;
      case Kw::OtherBlip: pictType_ = PictType::Other; break;
      case Kw::PicWGoal: picWGoal_ = param; break;
      case Kw::PicHGoal: picHGoal_ = param; break;
      case Kw::PicScaleX: scaleX_ = std::clamp(param, 1, 1000); break;
      case Kw::PicScaleY: scaleY_ = std::clamp(param, 1, 1000); break;

      case Kw::Plain: st_.chr = CharState{}; break;
      case Kw::F:
        if (st_.dest == Dest::FontTable) {
          entryFont_ = param;
          entryCodePage_ = 0;
          entrySymbolCharset_ = false;
          entryCharset_ = 0;
          entryName_.clear();
        } else {
          st_.chr.font = param;
        }
        break;
      case Kw::Fs: st_.chr.halfPoints = hasParam ? std::clamp(param, 2, 3276) : 24; break;
      case Kw::B: st_.chr.bold = on; break;
      case Kw::I: st_.chr.italic = on; break;
      case Kw::Ul: st_.chr.underline = on; break;
      case Kw::UlNone: st_.chr.underline = false; break;
      case Kw::Strike: st_.chr.strike = on; break;
      case Kw::Caps: st_.chr.caps = on; break;
      case Kw::SCaps: st_.chr.scaps = on; break;
      case Kw::V: st_.chr.hidden = on; break;

      case Kw::FldInst:
        if (st_.dest == Dest::Body) {
          flushBytes();
          st_.dest = Dest::FieldInst;
          fieldInst_.clear();
        } else {
          skipGroup();
        }
        break;
      case Kw::FldRslt:
        if (st_.dest == Dest::Body && st_.fieldLink >= 0) st_.chr.link = st_.fieldLink;
        break;
      case Kw::Cf: st_.chr.colour = std::max(0, param); break;
      case Kw::Uc: st_.uc = std::clamp(param, 0, kMaxUc); break;
      case Kw::U: {
        int v = param;
        if (v < 0) v += 65536;
        if (v > 0 && v <= 0xFFFF) character(QChar(fromFontPrivateUse(char16_t(v))));
        ucSkip_ = st_.uc;
        break;
      }

      case Kw::Pard:
        st_.align = AlignLeftCode;
        st_.nest = 0;
        st_.ls = 0;
        st_.ilvl = 0;
        st_.pn = PnState{};
        break;
      case Kw::InTbl: st_.nest = std::max(st_.nest, 1); break;
      case Kw::Itap: st_.nest = std::clamp(param, 0, kMaxNesting); break;
      case Kw::Ql: st_.align = AlignLeftCode; break;
      case Kw::Qr: st_.align = AlignRightCode; break;
      case Kw::Qc: st_.align = AlignCentreCode; break;
      case Kw::Qj: st_.align = AlignJustifyCode; break;

      case Kw::TrowD: {
        rowLevel_ = std::clamp(std::max(st_.nest, 1), 1, kMaxNesting);
        if (rowLevel_ == 1 && st_.dest == Dest::Body) rowOpen_ = true;
        if (rowDefs_.size() <= size_t(rowLevel_)) rowDefs_.resize(size_t(rowLevel_) + 1);
        rowDefs_[size_t(rowLevel_)] = RowDef{};
        cellDraft_ = CellDef{};
        border_ = nullptr;
        break;
      }
      case Kw::TrGaph:
        if (rowLevel_ > 0) rowDefs_[size_t(rowLevel_)].gap = std::clamp(param, 0, 1440);
        break;
      case Kw::TrLeft:
        if (rowLevel_ > 0) rowDefs_[size_t(rowLevel_)].left = std::clamp(param, -kMaxTwips, kMaxTwips);
        break;
      case Kw::CellX:
        if (rowLevel_ > 0) {
          auto& cells = rowDefs_[size_t(rowLevel_)].cells;
          cellDraft_.right = std::clamp(param, -kMaxTwips, kMaxTwips);
          if (cells.size() < size_t(kMaxColumns)) cells.push_back(cellDraft_);
        }
        cellDraft_ = CellDef{};
        border_ = nullptr;
        break;
      case Kw::ClBrdr: border_ = &cellDraft_.border[w.ch]; break;
      case Kw::RowBrdr: border_ = nullptr; break;
      case Kw::BrdrStyle:
        if (border_) border_->visible = true;
        break;
      case Kw::BrdrNone:
        if (border_) border_->visible = false;
        break;
      case Kw::BrdrW:
        if (border_) border_->twips = std::clamp(param, 0, 1440);
        break;
      case Kw::BrdrCf:
        if (border_) border_->colour = std::max(0, param);
        break;
      case Kw::ClVertAl: cellDraft_.valign = w.ch; break;
      case Kw::ClCbPat: cellDraft_.pattern = param; break;
      case Kw::ClShdng: cellDraft_.shading = param; break;
      case Kw::ClMgf: cellDraft_.mergeFirst = true; break;
      case Kw::ClMrg: cellDraft_.merged = true; break;
      case Kw::ClVmgf: cellDraft_.vmergeFirst = true; break;
      case Kw::ClVmrg: cellDraft_.vmerged = true; break;
      case Kw::NestTableProps: break;

      case Kw::ListTbl: st_.dest = Dest::ListTable; break;
      case Kw::ListOverrideTbl: st_.dest = Dest::ListOverrides; break;
      case Kw::List:
        if (st_.dest == Dest::ListTable) {
          listDraft_ = ListDef{};
          listLevel_ = -1;
          listId_ = 0;
          listOpen_ = true;
          listDepth_ = stack_.size();
        }
        break;
      case Kw::ListLevel:
        if (st_.dest == Dest::ListTable && listOpen_) listLevel_ = std::min(listLevel_ + 1, kMaxListLevel);
        break;
      case Kw::LevelNfc:
        if (st_.dest == Dest::ListTable && listOpen_ && listLevel_ >= 0)
          listDraft_.levels[size_t(listLevel_)].nfc = param;
        break;
      case Kw::LevelStartAt:
        if (st_.dest == Dest::ListTable && listOpen_ && listLevel_ >= 0)
          listDraft_.levels[size_t(listLevel_)].start = std::clamp(param, 0, kMaxListStart);
        else if (st_.dest == Dest::ListOverrides && lfoLevel_ >= 0)
          lfoDraft_[size_t(lfoLevel_)].start = std::clamp(param, 0, kMaxListStart);
        break;
      case Kw::LevelText:
        if (st_.dest == Dest::ListTable) {
          st_.dest = Dest::LevelText;
          levelText_.clear();
        }
        break;
      case Kw::ListId:
        if (st_.dest == Dest::ListTable && listOpen_) listId_ = param;
        else if (st_.dest == Dest::ListOverrides) overrideList_ = param;
        break;
      case Kw::Ls:
        // List overrides are numbered 1 to 2000 (0 is no list); another number names none.
        if (!hasParam || param < 0 || param > kMaxListOverride) break;
        if (st_.dest == Dest::ListOverrides) {
          if (overrides_.size() < size_t(kMaxLists)) {
            overrides_[param] = overrideList_;
            // The levels whose start the override sets, as Word restarts a list's numbers.
            std::array<std::optional<int>, kMaxListLevel + 1> starts;
            bool any = false;
            for (size_t k = 0; k < starts.size(); ++k)
              if (lfoDraft_[k].startAt && lfoDraft_[k].start) {
                starts[k] = lfoDraft_[k].start;
                any = true;
              }
            if (any) overrideStarts_[param] = starts;
            else overrideStarts_.erase(param);
          }
        } else {
          st_.ls = param;
        }
        break;
      case Kw::ListOverride:
        if (st_.dest == Dest::ListOverrides) {
          lfoDraft_ = {};
          lfoLevel_ = -1;
        }
        break;
      case Kw::LfoLevel:
        if (st_.dest == Dest::ListOverrides) lfoLevel_ = std::min(lfoLevel_ + 1, kMaxListLevel);
        break;
      case Kw::ListOverrideStartAt:
        if (st_.dest == Dest::ListOverrides && lfoLevel_ >= 0) lfoDraft_[size_t(lfoLevel_)].startAt = true;
        break;
      case Kw::Ilvl:
        if (hasParam && param >= 0 && param <= kMaxListLevel) st_.ilvl = param;
        break;
      case Kw::ListText:
        if (st_.dest == Dest::ListText) break;  // \pntext inside \listtext: the same text
        if (st_.dest == Dest::Body) {
          flushBytes();
          st_.dest = Dest::ListText;
          listText_.clear();
          listTextState_ = st_.chr;
        } else {
          skipGroup();
        }
        break;
      case Kw::PnDest:
        if (st_.dest == Dest::Body) {
          st_.dest = Dest::Pn;
          st_.pn = PnState{};
          st_.pn.on = true;
        } else {
          skipGroup();
        }
        break;
      case Kw::PnLvlBlt:
        if (st_.dest == Dest::Pn) st_.pn.bullet = true, st_.pn.level = 0;
        break;
      case Kw::PnLvlBody:
        if (st_.dest == Dest::Pn) st_.pn.bullet = false, st_.pn.level = 0;
        break;
      case Kw::PnLvl:
        if (st_.dest == Dest::Pn && param >= 1 && param <= kMaxListLevel + 1)
          st_.pn.bullet = false, st_.pn.level = param - 1;
        break;
      case Kw::PnLvlCont:
        if (st_.dest == Dest::Pn) st_.pn.on = false;
        break;
      case Kw::PnNumber:
        if (st_.dest == Dest::Pn) st_.pn.style = w.ch;
        break;

      case Kw::Par:
        if (st_.dest == Dest::Body) paragraphMark();
        break;
      case Kw::Row:
      case Kw::NestRow:
        if (st_.dest != Dest::Body) break;
        flushBytes();
        if (level() > 0 || deepestOpen() > 0) endRow(std::max(1, level()));
        else paragraph();  // a row mark outside any table ends the paragraph
        if (w.kw == Kw::Row) rowOpen_ = false;
        break;
      case Kw::Cell:
      case Kw::NestCell:
        if (st_.dest != Dest::Body) break;
        flushBytes();
        if (level() > 0 || deepestOpen() > 0) {
          endCell(std::max(1, level()));
        } else {  // a cell mark outside any table stands apart as a tab
          cellTabs_ = std::min(cellTabs_ + 1, 1 << 20);
        }
        break;
      case Kw::Char: character(QChar(w.ch)); break;
    }
  }

  // ---- text ----

  void text(const char* s, const char* e) {
    while (ucSkip_ > 0 && s < e) {
      ++s;
      --ucSkip_;
    }
    if (s == e) return;
    switch (st_.dest) {
      case Dest::Body: {
        const int cp = codePage();
        if (cp != 1252) {
          for (; s < e; ++s) {
            const quint8 b = quint8(*s);
            // A byte of 0x80 and above, or the trail byte of a double-byte character.
            if (b >= 0x80 || (leadOpen_ && b >= 0x20)) {
              appendByte(b);
            } else {
              flushBytes();
              asciiByte(b);
            }
          }
          return;
        }
        flushBytes();
        beginContent();
        if (symbolCharset()) {
          for (; s < e; ++s)
            if (quint8(*s) >= 0x20 || *s == '\t') pending_ += symbolCharacter(quint8(*s));
          return;
        }
        // The bulk of a document: decoded straight into the run's buffer.
        const auto& t = table1252();
        const qsizetype old = pending_.size();
        pending_.resize(old + (e - s));
        char16_t* out = reinterpret_cast<char16_t*>(pending_.data()) + old;
        for (; s < e; ++s) {
          const quint8 b = quint8(*s);
          if (b >= 0x20 || b == '\t') *out++ = t[b];
        }
        pending_.resize(out - reinterpret_cast<const char16_t*>(pending_.constData()));
        return;
      }
      case Dest::FontTable:
        for (; s < e; ++s) fontTableByte(quint8(*s));
        return;
      case Dest::ColourTable:
        for (; s < e; ++s)
          if (*s == ';') commitColour();
        return;
      case Dest::Pict:
        for (; s < e; ++s) {
          const int h = hexValue(*s);
          if (h < 0) continue;
          if (nibble_ < 0) {
            nibble_ = h;
          } else {
            pict_.append(char(nibble_ * 16 + h));
            nibble_ = -1;
          }
        }
        return;
      case Dest::FieldInst:
        for (; s < e && fieldInst_.size() < kMaxFieldInst; ++s)
          if (quint8(*s) >= 0x20) fieldInst_ += QChar(table1252()[quint8(*s)]);
        return;
      case Dest::LevelText:
      case Dest::ListText: {
        QString& into = st_.dest == Dest::LevelText ? levelText_ : listText_;
        for (; s < e && into.size() < kMaxFontName; ++s)
          if (quint8(*s) >= 0x20) into += QChar(table1252()[quint8(*s)]);
        return;
      }
      case Dest::Upr:
      case Dest::ListTable:
      case Dest::ListOverrides:
      case Dest::Pn: return;
      case Dest::UprChild: skipGroup(); return;
    }
  }

  void asciiByte(quint8 b) {
    if (b >= 0x20) {
      beginContent();
      pending_ += QChar(char16_t(b));
    } else if (b == '\t') {
      beginContent();
      pending_ += QChar(u'\t');
    }
  }

  // A byte given as \'hh.
  void escapedByte(quint8 b) {
    switch (st_.dest) {
      case Dest::Body:
        if (b < 0x20) {
          flushBytes();
          asciiByte(b);
        } else if (codePage() == 1252) {
          flushBytes();
          beginContent();
          pending_ += symbolCharset() ? symbolCharacter(b) : QChar(table1252()[b]);
        } else {
          appendByte(b);
        }
        break;
      case Dest::FontTable: fontTableByte(b); break;
      case Dest::FieldInst:
        if (b >= 0x20 && fieldInst_.size() < kMaxFieldInst) fieldInst_ += QChar(table1252()[b]);
        break;
      case Dest::LevelText:
        if (levelText_.size() < kMaxFontName) levelText_ += QChar(levelText_.isEmpty() ? char16_t(b) : table1252()[b]);
        break;
      case Dest::ListText:
        if (b >= 0x20 && listText_.size() < kMaxFontName) listText_ += decode(QByteArray(1, char(b)), codePage());
        break;
      case Dest::UprChild: skipGroup(); break;
      default: break;
    }
  }

  // Characters the document keeps for its own structure (objects and frames) and control
  // characters other than the tab are not text.
  static bool isText(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\t' || (u >= 0x20 && u != 0xFFFC && u != 0xFDD0 && u != 0xFDD1);
  }

  // One character of the document, from a control word or symbol.
  void character(QChar c) {
    if (st_.dest == Dest::Body) {
      flushBytes();
      if (isText(c)) {
        beginContent();
        pending_ += c;
      }
    } else if (st_.dest == Dest::FontTable) {
      if (entryName_.size() < kMaxFontName) entryName_ += c;
    } else if (st_.dest == Dest::LevelText) {
      if (levelText_.size() < kMaxFontName) levelText_ += c;
    } else if (st_.dest == Dest::ListText) {
      if (isText(c) && listText_.size() < kMaxFontName) listText_ += c;
    } else if (st_.dest == Dest::FieldInst) {
      if (isText(c) && fieldInst_.size() < kMaxFieldInst) fieldInst_ += c;
    } else if (st_.dest == Dest::UprChild) {
      skipGroup();
    }
  }

  // A private-use character of the Symbol or Wingdings font as the character it stands
  // for, when the run's font is that font; any other character as it is.
  char16_t fromFontPrivateUse(char16_t u) const {
    if (u < 0xF020 || u > 0xF0FF) return u;
    const auto it = fonts_.constFind(st_.chr.font >= 0 ? st_.chr.font : defaultFont_);
    if (it == fonts_.constEnd()) return u;
    const char16_t code = u - 0xF000;
    switch (it->symbols) {
      case SymbolFont::Symbol: {
        const char16_t c = symbolFontCharacter(quint8(code));
        return c != 0 ? c : u;
      }
      case SymbolFont::Wingdings: return isWingdingsBullet(code) ? char16_t(0x2022) : u;
      case SymbolFont::None: break;
    }
    return u;
  }

  // Whether the run's font is of the symbol character set, whose bytes are its own codes.
  bool symbolCharset() const {
    const auto it = fonts_.constFind(st_.chr.font >= 0 ? st_.chr.font : defaultFont_);
    return it != fonts_.constEnd() && it->symbolCharset;
  }

  // A byte of a symbol font: the character the Symbol font shows for it, and for any other
  // the private-use character U+F000 plus the byte, as Unicode holds such fonts' codes.
  QChar symbolCharacter(quint8 b) const {
    if (b < 0x20) return QChar(char16_t(b));
    return QChar(fromFontPrivateUse(char16_t(0xF000 + b)));
  }

  int codePage() const {
    const int fontNo = st_.chr.font >= 0 ? st_.chr.font : defaultFont_;
    const auto it = fonts_.constFind(fontNo);
    if (it != fonts_.constEnd() && it->codePage != 0) return it->codePage;
    return ansiCodePage_;
  }

  // Gathers a byte of text in a code page other than 1252, noting whether it opens a
  // double-byte character whose trail byte is still to come.
  void appendByte(quint8 b) {
    bytes_.append(char(b));
    leadOpen_ = !leadOpen_ && isLeadByte(codePage(), b);
  }

  static bool isEscapedTrail(char c) { return c == '\\' || c == '{' || c == '}'; }

  // The first bytes of the double-byte characters of the code pages that have them.
  static bool isLeadByte(int cp, quint8 b) {
    switch (cp) {
      case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
      case 936:
      case 949:
      case 950: return b >= 0x81 && b <= 0xFE;
      default: return false;
    }
  }

  // Decodes the bytes gathered from \'hh escapes in a code page other than 1252.
  void flushBytes() {
    leadOpen_ = false;
    if (bytes_.isEmpty()) return;
    const QByteArray bytes = std::exchange(bytes_, {});
    const QString s = decode(bytes, codePage());
    if (st_.dest != Dest::Body) return;
    beginContent();
    for (QChar c : s)
      if (isText(c)) pending_ += c;
  }

  QString decode(const QByteArray& bytes, int cp) {
    if (cp == 1252) return decode1252(bytes);
    auto it = decoders_.find(cp);
    if (it == decoders_.end()) {
      QStringDecoder d;
      for (const QString& name :
           {QStringLiteral("windows-%1").arg(cp), QStringLiteral("cp%1").arg(cp), QStringLiteral("ibm-%1").arg(cp)}) {
        d = QStringDecoder(name.toLatin1().constData());
        if (d.isValid()) break;
      }
      it = decoders_.emplace(cp, std::move(d)).first;
    }
    if (!it->second.isValid()) return decode1252(bytes);
    it->second.resetState();
    return it->second.decode(bytes);
  }

  // ---- paragraphs and runs ----

  // Makes ready for content: ends the rows of deeper tables still open, opens a new
  // paragraph after a \par, adds the tabs of cells read outside any row, and starts a new
  // run when the formatting changed.
  void beginContent() {
    enterLevel(level());
    if (!blockOpen_) {
      flushText();
      cur_->insertBlock(QTextBlockFormat(), format(st_.chr));
      blockOpen_ = true;
    }
    if (!(pendingState_ == st_.chr)) {
      flushText();
      pendingState_ = st_.chr;
    }
    if (cellTabs_ > 0) {
      pending_ += QString(cellTabs_, QChar(u'\t'));
      cellTabs_ = 0;
    }
    sinks_[size_t(active_)]->hasContent = true;
    ++contentCount_;
  }

  void flushText() {
    if (pending_.isEmpty()) return;
    if (pendingState_.hidden) insertHidden();
    else cur_->insertText(pending_, format(pendingState_));
    pending_.resize(0);  // keeps the buffer for the next run
  }

  // A run of hidden text, as one object character that shows nothing. Hidden text right
  // after hidden text joins it, in the format of the first.
  void insertHidden() {
    if (!cur_->atBlockStart()) {
      QTextCharFormat before = cur_->charFormat();
      if (before.objectType() == rtfformat::HiddenTextObject) {
        before.setProperty(rtfformat::HiddenText, before.stringProperty(rtfformat::HiddenText) + pending_);
        QTextCursor last = *cur_;
        last.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        last.setCharFormat(before);
        return;
      }
    }
    QTextCharFormat f = format(pendingState_);
    f.setObjectType(rtfformat::HiddenTextObject);
    f.setProperty(rtfformat::HiddenText, pending_);
    cur_->insertText(QString(QChar::ObjectReplacementCharacter), f);
  }

  void paragraphMark() { paragraph(); }

  // Ends the current paragraph with the paragraph formatting in effect.
  void paragraph() {
    flushBytes();
    enterLevel(level());
    cellTabs_ = 0;
    if (!blockOpen_) {
      flushText();
      cur_->insertBlock(QTextBlockFormat(), format(st_.chr));
      blockOpen_ = true;
    }
    sinks_[size_t(active_)]->hasContent = true;
    closeBlock();
    blockOpen_ = false;
  }

  void closeBlock() {
    flushText();
    if (st_.align != AlignLeftCode) {
      QTextBlockFormat bf;
      bf.setAlignment(st_.align == AlignRightCode    ? Qt::AlignRight
                      : st_.align == AlignCentreCode ? Qt::AlignHCenter
                                                     : Qt::AlignJustify);
      cur_->setBlockFormat(bf);
    }
    const bool item = listItem();
    if (!item && !listText_.isEmpty()) {
      // A number text without a list: it is the paragraph's own text.
      QTextCursor at = *cur_;
      at.movePosition(QTextCursor::StartOfBlock);
      at.insertText(listText_, format(listTextState_));
    }
    listText_.clear();
    if (cur_->block().length() == 1) cur_->setBlockCharFormat(format(st_.chr));
  }

  void finish() {
    flushBytes();
    enterLevel(0);
    if (blockOpen_) closeBlock();
    done_ = true;
  }

  // ---- lists ----

  // Makes the current paragraph an item of its list, when it has one.
  bool listItem() {
    Sink& sink = *sinks_[size_t(active_)];
    int key = 0, lvl = 0;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    const ListDef* def = nullptr;
    if (st_.ls > 0) {
      const auto o = overrides_.find(st_.ls);
      const auto l = o == overrides_.end() ? lists_.end() : lists_.find(o->second);
      if (l != lists_.end()) def = &l->second;
    }
    if (st_.ls > 0 && (def || !st_.pn.on)) {
      // A \ls that names no list leaves the paragraph to its older-form number, if it has one.
      key = st_.ls;
      lvl = st_.ilvl;
      style = def ? styleOf(def->levels[size_t(lvl)], lvl) : bulletStyle(lvl, 0x2022);
    } else if (st_.pn.on) {
      key = -1;
      lvl = st_.pn.level;
      style = st_.pn.bullet ? bulletStyle(lvl, 0x2022) : styleOf(ListLevelDef{st_.pn.style, 0x2022, 1, {}}, lvl);
    } else {
      // The older form numbers a run of paragraphs: a paragraph outside it ends the run.
      sink.lists.erase(sink.lists.lower_bound({-1, 0}), sink.lists.end());
      return false;
    }
    // A higher level item starts the levels under it afresh.
    sink.lists.erase(sink.lists.upper_bound({key, lvl}), sink.lists.lower_bound({key + 1, 0}));
    const auto it = sink.lists.find({key, lvl});
    if (it != sink.lists.end() && it->second->format().style() == style) {
      QTextList* list = it->second;
      if (list->count() < RtfReader::kListPart) {
        list->add(cur_->block());
        numberItem(*list);
        return true;
      }
      // A long list goes on in a new part, which is written with the others as one list
      // and numbered on from them.
      QTextListFormat f = list->format();
      if (!f.hasProperty(rtfformat::ListChain)) {
        f.setProperty(rtfformat::ListChain, nextListChain());
        list->setFormat(f);
      }
      const int before = itemsBefore(list) + list->count();
      it->second = cur_->createList(f);
      sink.partsBefore[it->second] = before;
      numberItem(*it->second);
      return true;
    }
    QTextListFormat f;
    f.setStyle(style);
    f.setIndent(lvl + 1);
    if (def && !isBulletStyle(style)) numbering(f, *def, overrideStart(st_.ls, lvl), sink.lists, key, lvl);
    QTextList* list = cur_->createList(f);
    sink.lists[{key, lvl}] = list;
    numberItem(*list);
    return true;
  }

  // The items of the parts before list of the list it is a part of.
  int itemsBefore(const QTextList* list) const {
    const auto& parts = sinks_[size_t(active_)]->partsBefore;
    const auto it = parts.find(list);
    return it == parts.end() ? 0 : it->second;
  }

  // A numbered item whose number Qt does not show (its list starts at another number than
  // 1, or goes on from parts before it) has it drawn by the program.
  void numberItem(const QTextList& list) {
    if (isBulletStyle(list.format().style())) return;
    if (!list.format().hasProperty(rtflist::Start) && itemsBefore(&list) == 0) return;
    QTextBlockFormat bf;
    listnumber::setDrawn(bf);
    cur_->mergeBlockFormat(bf);
  }

  // The start the list override gives the level (\listoverridestartat), or none.
  std::optional<int> overrideStart(int ls, int lvl) const {
    const auto it = overrideStarts_.find(ls);
    if (it == overrideStarts_.end()) return std::nullopt;
    return it->second[size_t(lvl)];
  }

  // The start and number text of a numbered level. Parent levels' numbers in the text are
  // those of the items this list follows, so they go into its prefix and suffix as text.
  void numbering(QTextListFormat& f, const ListDef& def, std::optional<int> start, const ListsByLevel& lists, int key,
                 int lvl) const {
    const ListLevelDef& d = def.levels[size_t(lvl)];
    if (const int first = start.value_or(d.start); first != 1) f.setProperty(rtflist::Start, first);
    const QString& t = d.text;
    const qsizetype own = t.indexOf(QChar(char16_t(lvl)));
    if (own < 0 || t == QString(QChar(char16_t(lvl))) + u'.') return;
    const auto expand = [&](QStringView part) {
      QString out;
      for (const QChar c : part) {
        const int k = c.unicode();
        if (k >= 9) out += c;
        else if (k < lvl) out += parentNumber(def, lists, key, k);
      }
      return out;
    };
    f.setProperty(rtflist::LevelText, t);
    f.setNumberPrefix(expand(QStringView(t).left(own)));
    f.setNumberSuffix(expand(QStringView(t).sliced(own + 1)));
  }

  // The number of the last item at level k of the list, or the level's start before any.
  QString parentNumber(const ListDef& def, const ListsByLevel& lists, int key, int k) const {
    const auto it = lists.find({key, k});
    if (it == lists.end()) {
      const QTextListFormat::Style s = styleOf(def.levels[size_t(k)], k);
      return rtflist::numberText(overrideStart(key, k).value_or(def.levels[size_t(k)].start),
                                 isBulletStyle(s) ? QTextListFormat::ListDecimal : s);
    }
    const QTextListFormat pf = it->second->format();
    const int start = rtflist::startOf(pf);
    const int n = start + itemsBefore(it->second) + it->second->count() - 1;
    return rtflist::numberText(n, isBulletStyle(pf.style()) ? QTextListFormat::ListDecimal : pf.style());
  }

  static bool isBulletStyle(QTextListFormat::Style s) {
    return s == QTextListFormat::ListDisc || s == QTextListFormat::ListCircle || s == QTextListFormat::ListSquare;
  }

  // A number no other list read in this run of the program has.
  static int nextListChain() {
    static int last = 0;
    return ++last;
  }

  static QTextListFormat::Style bulletStyle(int lvl, char16_t bullet) {
    switch (bullet) {
      case u'o':
      case 0x25E6:
      case 0x25CB: return QTextListFormat::ListCircle;
      case 0xF0A7:
      case 0x25AA:
      case 0x25A0:
      case 0xF06E: return QTextListFormat::ListSquare;
      case 0x2022:
      case 0xF0B7:
      case 0xF06C:
      case 0x00B7: return QTextListFormat::ListDisc;
      default:
        return lvl % 3 == 1   ? QTextListFormat::ListCircle
               : lvl % 3 == 2 ? QTextListFormat::ListSquare
                              : QTextListFormat::ListDisc;
    }
  }

  static QTextListFormat::Style styleOf(const ListLevelDef& d, int lvl) {
    switch (d.nfc) {
      case 1: return QTextListFormat::ListUpperRoman;
      case 2: return QTextListFormat::ListLowerRoman;
      case 3: return QTextListFormat::ListUpperAlpha;
      case 4: return QTextListFormat::ListLowerAlpha;
      case 23:
      case 255: return bulletStyle(lvl, d.bullet);
      default: return QTextListFormat::ListDecimal;
    }
  }

  // ---- tables ----

  // A table being read. Its cells go into a table of one column, one cell after another
  // in the order of the rows; when the table ends, the cells get their columns and spans
  // and the table its columns all at once, which costs one pass over the table however
  // many cells are merged.
  struct TableDraft {
    QTextTable* table = nullptr;
    RtfTableGrid grid;
  };

  // A document that content goes into: the document itself, or a table cell being read.
  struct Sink {
    std::unique_ptr<QTextDocument> owned;
    QTextCursor cur;
    bool blockOpen = true;
    bool hasContent = false;
    bool keptOpen = false;              // the last cell of a full row, taking the row's further cells
    std::unique_ptr<TableDraft> table;  // the table the next row of the level below joins
    ListsByLevel lists;                 // by list and level
    // The items of the parts before each part of a list read in parts.
    std::unordered_map<const QTextList*, int> partsBefore;
  };

  // A row defined by \trowd is in the table up to its \row, its paragraphs marked \intbl or not.
  int level() const { return std::clamp(std::max(st_.nest, rowOpen_ ? 1 : 0), 0, kMaxNesting); }

  std::unique_ptr<Sink> newCell() {
    auto s = std::make_unique<Sink>();
    s->owned = std::make_unique<QTextDocument>();
    s->owned->setUndoRedoEnabled(false);
    s->cur = QTextCursor(s->owned.get());
    s->cur.setBlockCharFormat(format(st_.chr));
    return s;
  }

  // Makes the content go to depth n, the cells up to it made as needed.
  void activate(int n) {
    if (n == active_ && size_t(n) < sinks_.size()) return;
    flushText();
    if (size_t(active_) < sinks_.size()) sinks_[size_t(active_)]->blockOpen = blockOpen_;
    while (sinks_.size() <= size_t(n)) sinks_.push_back(newCell());
    active_ = n;
    cur_ = &sinks_[size_t(n)]->cur;
    blockOpen_ = sinks_[size_t(n)]->blockOpen;
  }

  // Content at depth n: rows deeper than n that are still open end first, and a table
  // at depth n is over.
  void enterLevel(int n) {
    closeLevelsAbove(n);
    activate(n);
    endTable(*sinks_[size_t(n)]);
  }

  // The table that rows joined is over: the cells made ahead of need go, and the cells
  // take their places in the table's columns.
  static void endTable(Sink& sink) {
    const std::unique_ptr<TableDraft> draft = std::move(sink.table);
    if (!draft) return;
    QTextTable* table = draft->table;
    const std::vector<RtfTableGrid::Column> columns = draft->grid.finish();
    const std::vector<RtfTableGrid::Place>& places = draft->grid.places();
    const int used = int(places.size());
    QTextCursor edit(table->document());
    edit.beginEditBlock();
    // One cell is left over, to be removed last: removing it has the table place its cells
    // again, in the columns and spans set before.
    if (table->rows() > used + 1) table->removeRows(used + 1, table->rows() - used - 1);
    else if (table->rows() == used) table->appendRows(1);
    const int spare = table->rows() - 1;
    for (int i = 0; i < used; ++i) {
      const RtfTableGrid::Place& p = places[size_t(i)];
      if (p.rows == 1 && p.columns == 1) continue;
      const QTextTableCell cell = table->cellAt(i, 0);
      QTextCharFormat f = cell.format();
      f.setTableCellRowSpan(p.rows);
      f.setTableCellColumnSpan(p.columns);
      QTextCursor(cell.firstCursorPosition()).setBlockCharFormat(f);
    }
    QTextTableFormat f = table->format();
    f.setColumns(int(columns.size()));
    f.setLeftMargin(std::clamp(draft->grid.leftTwips(), 0, kMaxTwips) / 15.0);
    QList<QTextLength> widths;
    for (const RtfTableGrid::Column& c : columns)
      widths.append(c.fixed ? QTextLength(QTextLength::FixedLength, c.twips / 15.0)
                            : QTextLength(QTextLength::VariableLength, 0));
    f.setColumnWidthConstraints(widths);
    // QTextTable::setFormat keeps the column count; the frame's own takes the new one.
    table->setFrameFormat(f);
    table->removeRows(spare, 1);
    edit.endEditBlock();
  }

  int deepestOpen() const {
    int d = int(sinks_.size()) - 1;
    for (int k = int(rowCells_.size()) - 1; k > d; --k)
      if (!rowCells_[size_t(k)].empty()) return k;
    return d;
  }

  void closeLevelsAbove(int n) {
    for (int k = deepestOpen(); k > n; --k) endRow(k);
  }

  // \cell at depth d: its last paragraph ends and the cell joins the row. In a row that
  // has all the cells a table may have, the last cell stays open and takes the rest of the
  // row's cells as its paragraphs, until the row ends (last).
  void endCell(int d, bool last = false) {
    closeLevelsAbove(d);
    activate(d);
    Sink& open = *sinks_[size_t(d)];
    // The last cell of a full row ends with the row: its last paragraph is already closed
    // when nothing came after its last cell mark.
    if (!(last && open.keptOpen && !blockOpen_)) {
      if (!blockOpen_) {
        flushText();
        cur_->insertBlock(QTextBlockFormat(), format(st_.chr));
        blockOpen_ = true;
      }
      closeBlock();
    }
    if (rowCells_.size() <= size_t(d)) rowCells_.resize(size_t(d) + 1);
    if (!last && rowCells_[size_t(d)].size() + 1 >= size_t(kMaxColumns)) {
      open.keptOpen = true;
      open.hasContent = true;
      blockOpen_ = false;
      return;
    }
    std::unique_ptr<Sink> cell = std::move(sinks_[size_t(d)]);
    endTable(*cell);
    sinks_.resize(size_t(d));
    active_ = d - 1;
    cur_ = &sinks_[size_t(d - 1)]->cur;
    blockOpen_ = sinks_[size_t(d - 1)]->blockOpen;
    rowCells_[size_t(d)].push_back(std::move(cell));
  }

  // \row at depth d: the row's cells become a row of the table at depth d - 1.
  void endRow(int d) {
    closeLevelsAbove(d);
    if (sinks_.size() > size_t(d)) {
      if (sinks_[size_t(d)]->hasContent) {
        endCell(d, true);  // text after the row's last \cell, or the last cell kept open
      } else {
        sinks_.resize(size_t(d));
        active_ = std::min(active_, d - 1);
        cur_ = &sinks_[size_t(active_)]->cur;
        blockOpen_ = sinks_[size_t(active_)]->blockOpen;
      }
    }
    if (rowCells_.size() <= size_t(d) || rowCells_[size_t(d)].empty()) return;
    std::vector<std::unique_ptr<Sink>> cells = std::move(rowCells_[size_t(d)]);
    rowCells_[size_t(d)].clear();
    activate(d - 1);
    Sink& into = *sinks_[size_t(d - 1)];
    into.hasContent = true;
    const RowDef def = size_t(d) < rowDefs_.size() ? rowDefs_[size_t(d)] : RowDef{};
    const int n = int(cells.size());
    if (!into.table) {
      flushText();
      if (blockOpen_ && cur_->block().length() > 1) closeBlock();
      into.table = std::make_unique<TableDraft>();
      into.table->table = cur_->insertTable(1, 1, tableFormat(def));
      // The paragraph after the table starts with no formatting of its own.
      cur_->setPosition(into.table->table->lastPosition() + 1);
      cur_->setBlockFormat(QTextBlockFormat());
      cur_->setBlockCharFormat(format(st_.chr));
      blockOpen_ = true;
    }
    TableDraft& draft = *into.table;
    QTextTable* table = draft.table;
    std::vector<RtfTableGrid::Side> sides(static_cast<size_t>(n));
    for (size_t i = 0; i < size_t(n) && i < def.cells.size(); ++i) {
      const CellDef& c = def.cells[i];
      sides[i] = RtfTableGrid::Side{c.right, true, c.merged, c.vmerged};
    }
    const std::vector<RtfTableGrid::Placed> placed = draft.grid.addRow(def.left, sides);
    for (int i = 0; i < n; ++i) {
      const RtfTableGrid::Placed& at = placed[size_t(i)];
      if (at.starts) {
        // Cells are made ahead of need, as many again as the table has up to kRowsAhead:
        // each change of the table's cells costs a pass over all of them, so one a cell
        // would cost the square, and so does each cell that goes unused at the end.
        if (at.place >= table->rows()) table->appendRows(std::min(table->rows(), kRowsAhead));
        // The cell's format is its first paragraph's character format: it is set after the
        // content, which brings one.
        QTextTableCell cell = table->cellAt(at.place, 0);
        fillCell(cell, *cells[size_t(i)]);
        cell.setFormat(cellFormat(size_t(i) < def.cells.size() ? def.cells[size_t(i)] : CellDef{}));
      } else {
        QTextTableCell cell = table->cellAt(at.place, 0);
        appendToCell(cell, *cells[size_t(i)]);
      }
    }
  }

  // The table's own format; its columns are set when it ends.
  static QTextTableFormat tableFormat(const RowDef& def) {
    QTextTableFormat f;
    f.setBorder(0);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(std::clamp(def.gap, 0, 1440) / 15.0);
    f.setLeftMargin(std::clamp(def.left, 0, kMaxTwips) / 15.0);
    f.setAlignment(Qt::AlignLeft);
    return f;
  }

  QColor colourAt(int index) const {
    return index > 0 && size_t(index) < colours_.size() ? colours_[size_t(index)] : QColor();
  }

  QTextTableCellFormat cellFormat(const CellDef& d) const {
    QTextTableCellFormat f;
    const std::array<double, 4> widths = [&] {
      std::array<double, 4> w{};
      for (size_t i = 0; i < 4; ++i) w[i] = d.border[i].visible ? std::clamp(d.border[i].twips, 15, 1440) / 15.0 : 0.0;
      return w;
    }();
    const auto brush = [&](size_t i) {
      const QColor c = colourAt(d.border[i].colour);
      return QBrush(c.isValid() ? c : QColor(Qt::black));
    };
    f.setTopBorder(widths[0]);
    f.setLeftBorder(widths[1]);
    f.setBottomBorder(widths[2]);
    f.setRightBorder(widths[3]);
    f.setTopBorderBrush(brush(0));
    f.setLeftBorderBrush(brush(1));
    f.setBottomBorderBrush(brush(2));
    f.setRightBorderBrush(brush(3));
    const auto style = [](double w) {
      return w > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None;
    };
    f.setTopBorderStyle(style(widths[0]));
    f.setLeftBorderStyle(style(widths[1]));
    f.setBottomBorderStyle(style(widths[2]));
    f.setRightBorderStyle(style(widths[3]));
    if (d.valign == 1) f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    else if (d.valign == 2) f.setVerticalAlignment(QTextCharFormat::AlignBottom);
    QColor bg = colourAt(d.pattern);
    if (!bg.isValid() && d.shading > 0) {
      const int v = 255 - std::clamp(d.shading, 0, 10000) * 255 / 10000;
      bg = QColor(v, v, v);
    }
    if (bg.isValid()) f.setBackground(bg);
    return f;
  }

  // The content of a cell that is one paragraph of text, the most common, put in run by
  // run, which costs much less than a fragment of a document. False for any other.
  static bool fillWithText(QTextTableCell& cell, const QTextDocument& src) {
    if (src.blockCount() != 1 || !src.rootFrame()->childFrames().isEmpty()) return false;
    const QTextBlock first = src.begin();
    if (first.textList()) return false;
    for (auto it = first.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().objectType() != QTextFormat::NoObject) return false;
    QTextCursor at = cell.firstCursorPosition();
    for (auto it = first.begin(); !it.atEnd(); ++it) at.insertText(it.fragment().text(), it.fragment().charFormat());
    QTextBlockFormat bf = first.blockFormat();
    bf.setObjectIndex(-1);
    at.setBlockFormat(bf);
    return true;
  }

  // The content of a cell merged into another, after that cell's content.
  static void appendToCell(QTextTableCell& cell, Sink& from) {
    QTextDocument& src = *from.owned;
    if (src.characterCount() <= 1 && src.rootFrame()->childFrames().isEmpty()) return;
    if (cell.firstPosition() == cell.lastPosition()) {
      fillCell(cell, from);
      return;
    }
    QTextCursor at = cell.lastCursorPosition();
    at.insertBlock(QTextBlockFormat(), src.begin().charFormat());
    const int start = at.position();
    at.insertFragment(QTextDocumentFragment(&src));
    QTextCursor head(at.document());
    head.setPosition(start);
    QTextBlockFormat bf = src.begin().blockFormat();
    bf.setObjectIndex(-1);
    head.setBlockFormat(bf);
  }

  // The content read for a cell, into the table's cell.
  static void fillCell(QTextTableCell& cell, Sink& from) {
    QTextDocument& src = *from.owned;
    if (!from.hasContent && src.characterCount() <= 1 && !src.begin().textList()) return;
    if (fillWithText(cell, src)) return;
    QTextCursor at = cell.firstCursorPosition();
    at.insertFragment(QTextDocumentFragment(&src));
    QTextCursor head = cell.firstCursorPosition();
    const QTextBlock first = src.begin();
    int blocks = 0;
    for (QTextBlock b = head.block(); b.isValid() && b.position() <= cell.lastPosition(); b = b.next()) ++blocks;
    if (blocks > src.blockCount() && head.block().length() == 1 && first.textList()) {
      // A fragment that starts with a list item brings it as a paragraph of its own after
      // the cell's empty one, which goes; the item is left with the empty one's formats.
      head.setPosition(head.block().next().position(), QTextCursor::KeepAnchor);
      head.removeSelectedText();
    }
    // Otherwise the fragment's first paragraph went into the cell's empty one. Either way
    // the first paragraph lacks the formats it had, and its list: it joins the list of the
    // items after it, or one of its own.
    if (head.block().textList()) return;
    QTextBlockFormat bf = first.blockFormat();
    bf.setObjectIndex(-1);
    head.setBlockFormat(bf);
    if (QTextList* list = first.textList()) {
      const QTextBlock next = head.block().next();
      if (first.next().isValid() && first.next().textList() == list && next.isValid() &&
          next.position() <= cell.lastPosition() && next.textList())
        next.textList()->add(head.block());
      else head.createList(list->format());
    }
  }

  const QTextCharFormat& format(const CharState& s) {
    auto it = formats_.find(s);
    if (it != formats_.end()) return it->second;
    QTextCharFormat f;
    auto font = fonts_.constFind(s.font >= 0 ? s.font : defaultFont_);
    if (font == fonts_.constEnd()) font = fonts_.constFind(defaultFont_);
    if (font != fonts_.constEnd() && !font->name.isEmpty()) f.setFontFamilies({font->name});
    if (font != fonts_.constEnd() && font->symbolCharset) f.setProperty(rtfformat::SymbolCharset, true);
    f.setFontPointSize(s.halfPoints / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    if (s.caps) f.setFontCapitalization(QFont::AllUppercase);
    else if (s.scaps) f.setFontCapitalization(QFont::SmallCaps);
    if (size_t(s.colour) < colours_.size() && colours_[size_t(s.colour)].isValid())
      f.setForeground(colours_[size_t(s.colour)]);
    if (s.link >= 0 && size_t(s.link) < links_.size()) {
      f.setAnchor(true);
      f.setAnchorHref(links_[size_t(s.link)]);
    }
    return formats_.emplace(s, f).first->second;
  }

  // ---- font and colour tables ----

  void resetFontEntry() {
    entryFont_ = 0;
    entryCodePage_ = 0;
    entrySymbolCharset_ = false;
    entryCharset_ = 0;
    entryName_.clear();
  }

  void fontTableByte(quint8 b) {
    if (b == ';') {
      commitFont();
      return;
    }
    if (b < 0x20) return;
    if (entryName_.size() >= kMaxFontName) return;
    if (b < 0x80) entryName_ += QChar(char16_t(b));
    else entryName_ += decode(QByteArray(1, char(b)), ansiCodePage_);  // may be empty
  }

  void commitFont() {
    const QString name = entryName_.trimmed();
    if (!name.isEmpty() || !fonts_.contains(entryFont_)) {
      int cp = entryCodePage_;
      if (cp != 0 && cp != 1252 && !decoderFor(cp)) cp = 0;
      fonts_.insert(entryFont_, Font{name, cp, symbolFontOf(name), entrySymbolCharset_, entryCharset_});
      formats_.clear();
    }
    entryName_.clear();
  }

  bool decoderFor(int cp) {
    decode(QByteArray("a"), cp);
    return decoders_.at(cp).isValid();
  }

  void resetColourEntry() {
    red_ = green_ = blue_ = 0;
    colourSet_ = false;
  }

  void commitColour() {
    if (colours_.size() < size_t(kMaxColours)) colours_.push_back(colourSet_ ? QColor(red_, green_, blue_) : QColor());
    resetColourEntry();
  }

  // ---- pictures ----

  // A picture the editor shows goes in as an image; any other (a metafile, a device
  // independent bitmap, one too large or broken) is kept as its group.
  void endPicture() {
    const QByteArray data = std::exchange(pict_, {});
    if (!showPicture(data) && st_.pictStart) keep('{' + QByteArray(st_.pictStart, p_ - st_.pictStart));
  }

  bool showPicture(const QByteArray& data) {
    if (pictType_ != PictType::Png && pictType_ != PictType::Jpeg) return false;
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, pictType_ == PictType::Png ? "png" : "jpeg");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > RtfReader::kMaxPicturePixels)
      return false;
    const QImage image = reader.read();
    if (image.isNull()) return false;

    // The shown size: \picwgoal and \pichgoal in twips, 15 twips a pixel; else the
    // picture's own size; then \picscalex and \picscaley in percent.
    const double w = (picWGoal_ > 0 ? picWGoal_ / 15.0 : image.width()) * scaleX_ / 100.0;
    const double h = (picHGoal_ > 0 ? picHGoal_ / 15.0 : image.height()) * scaleY_ / 100.0;
    const QString name = QStringLiteral("rtfimage:%1").arg(++imageCount_);
    addPictureResources(doc_, name, image, data);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(std::clamp(w, 1.0, 20000.0));
    f.setHeight(std::clamp(h, 1.0, 20000.0));
    beginContent();
    flushText();
    cur_->insertImage(f);
    return true;
  }

  // ---- groups kept as they are ----

  // Whether the word being read is the first of its group, after \* or not.
  bool opensGroup() const {
    for (const char* q = st_.start + 1; q < wordStart_; ++q) {
      if (*q == ' ' || *q == '\r' || *q == '\n') continue;
      if (*q == '\\' && q + 1 < wordStart_ && q[1] == '*') {
        ++q;
        continue;
      }
      return false;
    }
    return true;
  }

  // Keeps the group being read, from its opening brace to its end, and closes it. A group
  // the input leaves open is closed in what is kept, when closing braces close it (not
  // when the input ends in a backslash's escape or in \bin data); else it is left out.
  void keepGroup() {
    st_.star = false;
    const QByteArrayView all(st_.start, end_ - st_.start);
    int open = 0;
    const qsizetype end = keptgroup::groupEnd(all, p_ - st_.start, &open);
    p_ = st_.start + end;
    QByteArray kept = all.first(end).toByteArray();
    if (open > 0) {
      const auto closed = [open](const QByteArray& g) {
        const QByteArray c = g + QByteArray(open, '}');
        int left = 0;
        return keptgroup::groupEnd(c, 1, &left) == c.size() && left == 0 ? c : QByteArray();
      };
      const QByteArray whole = closed(kept);
      kept = !whole.isEmpty() || !kept.endsWith('\\') ? whole : closed(kept.chopped(1));
    }
    if (!kept.isEmpty()) keep(kept);
    if (open == 0) popGroup();
  }

  // A footnote or comment mark: with its group when the group holds nothing else than
  // its formatting, the mark and kept groups (as {\super\chftn} or
  // {\super\chftn{\footnote ...}}), else the mark alone.
  void keepMark(std::string_view word) {
    const QByteArrayView all(st_.start, end_ - st_.start);
    bool alone = stack_.size() > 1 && st_.contentAtStart == contentCount_ && cellTabs_ == 0 && onlyWordsBefore();
    qsizetype at = p_ - st_.start;
    while (alone) {
      while (at < all.size() && (all[at] == ' ' || all[at] == '\r' || all[at] == '\n')) ++at;
      if (at < all.size() && all[at] == '}') break;
      if (at < all.size() && keptgroup::isKeptDestination(keptgroup::destinationAt(all, at))) {
        at = keptgroup::groupEnd(all, at + 1);
        continue;
      }
      alone = false;
    }
    if (!alone || at >= all.size()) {
      keep("{\\" + QByteArray(word.data(), qsizetype(word.size())) + '}');
      return;
    }
    p_ = st_.start + at + 1;
    keep(all.first(at + 1).toByteArray());
    popGroup();
  }

  // Whether the group holds nothing but character formatting before the word being read.
  bool onlyWordsBefore() const {
    for (const char* q = st_.start + 1; q < wordStart_;) {
      if (*q == ' ' || *q == '\r' || *q == '\n') {
        ++q;
      } else if (*q == '\\' && q + 1 < wordStart_ && q[1] == '*') {
        q += 2;
      } else if (*q == '\\' && q + 1 < wordStart_ && isLetter(q[1])) {
        const char* w = ++q;
        while (q < wordStart_ && isLetter(*q)) ++q;
        const auto it = keywords().find(std::string_view(w, size_t(q - w)));
        switch (it == keywords().end() ? Kw::Unknown : it->second.kw) {
          case Kw::Unknown:
          case Kw::Plain:
          case Kw::F:
          case Kw::Fs:
          case Kw::B:
          case Kw::I:
          case Kw::Ul:
          case Kw::UlNone:
          case Kw::Strike:
          case Kw::Caps:
          case Kw::SCaps:
          case Kw::Cf: break;
          default: return false;
        }
        if (q < wordStart_ && *q == '-') ++q;
        while (q < wordStart_ && isDigit(*q)) ++q;
        if (q < wordStart_ && *q == ' ') ++q;
      } else {
        return false;
      }
    }
    return true;
  }

  // A kept group, as one object character at the place it stood. Only a whole group is
  // kept: written back, it must end where it ends.
  void keep(const QByteArray& raw) {
    int left = 0;
    if (!raw.startsWith('{') || keptgroup::groupEnd(raw, 1, &left) != raw.size() || left != 0) return;
    beginContent();
    flushText();
    QTextCharFormat f = format(st_.chr);
    f.setObjectType(rtfformat::KeptGroupObject);
    f.setProperty(rtfformat::KeptGroup, raw);
    const QString shown = keptText(raw);
    if (!shown.isEmpty()) f.setProperty(rtfformat::KeptText, shown);
    QVariantList fonts, colours;
    std::set<int> seenFonts, seenColours;
    keptgroup::renumber(raw, [&](keptgroup::Named kind, int n) {
      if (kind == keptgroup::Named::Font) {
        const auto it = fonts_.constFind(n);
        if (it != fonts_.constEnd() && seenFonts.insert(n).second)
          fonts.append(QVariant(QVariantList{n, it->name, it->charset}));
      } else if (n > 0 && size_t(n) < colours_.size() && colours_[size_t(n)].isValid() &&
                 seenColours.insert(n).second) {
        colours.append(QVariant(QVariantList{n, colours_[size_t(n)]}));
      }
      return n;
    });
    if (!fonts.isEmpty()) f.setProperty(rtfformat::KeptFonts, fonts);
    if (!colours.isEmpty()) f.setProperty(rtfformat::KeptColours, colours);
    cur_->insertText(QString(QChar::ObjectReplacementCharacter), f);
  }

  // The text of the footnotes and text boxes in a kept group, read with this document's
  // fonts and code pages, one paragraph a line.
  QString keptText(const QByteArray& raw) const {
    if (keptDepth_ >= kMaxKeptDepth) return {};
    QStringList parts;
    for (const QByteArrayView inner : keptgroup::textGroups(raw)) {
      const QByteArray group = '{' + inner.toByteArray();
      QTextDocument doc;
      QTextCursor cursor(&doc);
      Parser reader(group, doc, cursor);
      reader.fonts_ = fonts_;
      reader.colours_ = colours_;
      reader.ansiCodePage_ = ansiCodePage_;
      reader.defaultFont_ = defaultFont_;
      reader.keptDepth_ = keptDepth_ + 1;
      reader.run();
      QString text = doc.toPlainText();
      text.remove(QChar::ObjectReplacementCharacter);
      text = text.trimmed();
      if (!text.isEmpty()) parts.append(text);
    }
    return parts.join(u'\n');
  }

  struct Font {
    QString name;
    int codePage = 0;  // 0: the document's code page
    SymbolFont symbols = SymbolFont::None;
    bool symbolCharset = false;  // \fcharset2: each byte is a code of the font itself
    int charset = 0;             // \fcharset, as the entry gives it
  };

  const char* p_;
  const char* end_;
  const char* wordStart_ = nullptr;  // the backslash of the control word being read
  int keptDepth_ = 0;                // the kept groups this reader reads the text of
  qint64 contentCount_ = 0;          // the times content was added
  static constexpr int kMaxKeptDepth = 4;
  QTextDocument& doc_;
  QTextCursor* cur_;

  std::vector<GroupState> stack_;
  GroupState st_;
  int overflow_ = 0;
  bool done_ = false;
  int ucSkip_ = 0;

  int ansiCodePage_ = 1252;
  int defaultFont_ = 0;
  QHash<int, Font> fonts_;
  std::vector<QColor> colours_;
  std::unordered_map<int, QStringDecoder> decoders_;
  std::unordered_map<CharState, QTextCharFormat, CharStateHash> formats_;

  size_t fontTableDepth_ = 0;  // the number of groups around the font table's own
  int entryFont_ = 0;
  int entryCodePage_ = 0;
  bool entrySymbolCharset_ = false;
  int entryCharset_ = 0;
  QString entryName_;
  int red_ = 0, green_ = 0, blue_ = 0;
  bool colourSet_ = false;

  QString pending_;
  CharState pendingState_;
  QByteArray bytes_;
  bool leadOpen_ = false;  // bytes_ ends with the lead byte of a double-byte character
  bool blockOpen_ = true;
  int cellTabs_ = 0;  // cell marks outside any table, given as tabs before the next text

  // Tables: the document and the cell read at each depth, the cells of the row read at
  // each depth, and the row definition of each depth.
  std::vector<std::unique_ptr<Sink>> sinks_;
  std::vector<std::vector<std::unique_ptr<Sink>>> rowCells_;
  std::vector<RowDef> rowDefs_;
  int active_ = 0;
  int rowLevel_ = 0;      // the depth whose row \trowd defines
  bool rowOpen_ = false;  // a row of the outermost table was defined and has not ended
  CellDef cellDraft_;
  BorderDef* border_ = nullptr;  // the border the \brdr words describe

  // Lists.
  std::unordered_map<int, ListDef> lists_;  // by \listid
  std::unordered_map<int, int> overrides_;  // \ls number to \listid
  // The levels' starts that list overrides set, by \ls number.
  std::unordered_map<int, std::array<std::optional<int>, kMaxListLevel + 1>> overrideStarts_;
  struct LfoLevelDef {
    bool startAt = false;      // \listoverridestartat
    std::optional<int> start;  // \levelstartat
  };
  std::array<LfoLevelDef, kMaxListLevel + 1> lfoDraft_;  // the \lfolevel groups of the override being read
  int lfoLevel_ = -1;
  ListDef listDraft_;
  int listLevel_ = -1;
  int listId_ = 0;
  bool listOpen_ = false;
  size_t listDepth_ = 0;
  int overrideList_ = 0;
  QString levelText_;
  QString listText_;
  CharState listTextState_;

  QString fieldInst_;
  std::vector<QString> links_;

  QByteArray pict_;
  PictType pictType_ = PictType::None;
  int nibble_ = -1;
  int picWGoal_ = 0, picHGoal_ = 0;
  int scaleX_ = 100, scaleY_ = 100;
  int imageCount_ = 0;
};

bool isRtf(QByteArrayView bytes) {
  qsizetype i = 0;
  if (bytes.startsWith("\xEF\xBB\xBF")) i = 3;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
  return bytes.sliced(i).startsWith("{\\rtf");
}

void readPlain(QByteArrayView bytes, QTextCursor& cursor) {
  QString text = decode1252(bytes);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  if (text.endsWith(u'\n')) text.chop(1);
  text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
  cursor.insertText(text);
}

}  // namespace

void RtfReader::read(QByteArrayView rtf, QTextDocument& doc) {
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  doc.clear();
  {
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    if (isRtf(rtf)) {
      const qsizetype start = rtf.indexOf('{');
      Parser(rtf.sliced(start), doc, cursor).run();
    } else {
      readPlain(rtf, cursor);
    }
    cursor.endEditBlock();
  }
  doc.setUndoRedoEnabled(undo);
}

}  // namespace qm
