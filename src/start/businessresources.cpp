/*
 * Holds the fixed data behind a screen of business links: a list of federal links, the default
 * captions of the state buttons, and a table with one row for each state, the District of Columbia
 * and Puerto Rico. Each accessor builds its array on the first call and hands out a constant
 * reference to it from then on. The tables work together by position: a row's captions and
 * addresses share the button number with the default captions, which stand in where a row leaves
 * its caption empty. Nothing here opens a link or touches a control; callers only read.
 */
#include "start/businessresources.h"

namespace qm {
namespace {

// The federal small-business agency's office for a district.
QString sbaDistrict(const char* district) {
  // The district name is appended exactly as given, with no escaping and no change of case, so it
  // must already have the form used in an address: lower case, with hyphens for spaces, as in
  // "new-hampshire". It names an office rather than a state, and the two often differ: California
  // passes "los-angeles", Kansas "wichita", Missouri "st-louis", Ohio "columbus", Oregon
  // "portland", Texas "houston" and Washington "seattle". It therefore cannot be derived from the
  // state's name in the row. The conversion reads Latin-1, which is enough for the plain ASCII
  // names passed here.
  return QStringLiteral("https://www.sba.gov/district/") + QString::fromLatin1(district);
}

}  // namespace

// Each entry holds a caption, an address and a number that sets its place from the top. Sorted,
// those numbers run from 600 to 7200 in steps of 1100, but the array is not in that order: entry 2
// has 3900 and entry 3 has 2800, so entry 3 stands higher, and entries 4 and 5 are swapped in the
// same way with 6100 and 5000. Code that needs the visible order must go by the number, not by the
// index. The doubled ampersands are there because Qt controls take a single one as a shortcut mark
// and show a pair as one character.
const std::array<FederalLink, kFederalLinkCount>& federalLinks() {
  // From the top: 0, 1, 3, 2, 5, 4, 6.
  static const std::array<FederalLink, kFederalLinkCount> links = {{
      {QStringLiteral("U.S. Small Business Administration (SBA)"), QStringLiteral("https://www.sba.gov/business-guide"),
       600},
      {QStringLiteral("IRS - Information && Regulations"),
       QStringLiteral("https://www.irs.gov/businesses/small-businesses-self-employed"), 1700},
      {QStringLiteral("Business USA - Starting && Running"), QStringLiteral("https://www.usa.gov/business"), 3900},
      {QStringLiteral("Business Information for Veterans"), QStringLiteral("https://www.va.gov/osdbu/"), 2800},
      {QStringLiteral("OSHA - Resouces && Information (DOL)"), QStringLiteral("https://www.osha.gov/smallbusiness"),
       6100},
      {QStringLiteral("Family && Medical Leave Act (FMLA)"), QStringLiteral("https://www.dol.gov/agencies/whd/fmla"),
       5000},
      {QStringLiteral("Small Business Resource Center"),
       QStringLiteral("https://www.dol.gov/general/topic/business/small-business"), 7200},
  }};
  // The array is a function-local static, so the reference stays valid after the return and
  // callers may keep it while the program runs. The language also makes the first construction
  // happen once, even when several threads call at the same time. The array's size comes from
  // kFederalLinkCount: an entry too many fails to compile, but an entry too few compiles and
  // leaves a blank one at the end, so the constant and the list have to change together.
  return links;
}

// The position is the button number and matches the caption and address slots of a state's row.
// Most rows leave slots 0 and 1 empty because the government website and the SBA office read the
// same for every state. Only two rows differ there: the District of Columbia names both buttons
// itself, and Idaho names button 1 because it leads to a development centre instead of a district
// office. Reordering these four texts would put wrong captions on buttons whose addresses stay
// where they are.
const std::array<QString, kStateLinkButtons>& defaultStateLinkCaptions() {
  static const std::array<QString, kStateLinkButtons> captions = {
      QStringLiteral("State Government Website"), QStringLiteral("Small Business Resource (SBA)"),
      QStringLiteral("Additional Document 1 (Internet/PDF)"), QStringLiteral("Additional Document 2 (Internet/PDF)")};
  // The last two texts are general because they have to fit whatever a row offers there. They
  // matter for few rows: Puerto Rico leaves all four captions empty, and the District of Columbia
  // leaves only the last one empty. The other rows bring their own texts for buttons 2 and 3, so a
  // change to these two defaults is hardly seen, while a change to the first two shows for nearly
  // every state.
  return captions;
}

// A row is made of the short name, the title, four captions and four addresses, and slot n of the
// captions belongs to slot n of the addresses. The rows are numbered 0 to 51 in the comments
// beside them. The order is nearly alphabetical but not quite: "D. C." stands at 8, between
// Delaware and Florida, and Puerto Rico at 38 comes before Pennsylvania at 39. Code that finds a
// state by its number depends on this order, so sorting the rows or inserting one in the middle
// would make later numbers point to other states.
const std::array<StateResourceRow, kStateOptionCount>& stateResourceTable() {
  // Button 0: the state's government portal; 1: the federal small-business agency's office
  // for the state; 2: where a business is registered (mostly the Secretary of State);
  // 3: development centres, growth and the state's business agencies.
  const QString kSbdc =
      QStringLiteral("https://www.sba.gov/local-assistance/resource-partners/small-business-development-centers-sbdc");
  // These two addresses are shared by rows that have no page of their own to offer. The growth
  // page is used for button 3 only, under captions that vary from row to row. The
  // development-centre page serves button 3 in the six rows whose caption names an SBDC (Alabama,
  // Alaska, Kentucky, New Jersey, New York and Virginia) and button 1 in Idaho. Changing either
  // string therefore changes the target in all of its rows at once. Both are ordinary locals made
  // on every call, but the table reads them only while it is first built.
  const QString kGrow = QStringLiteral("https://www.sba.gov/business-guide/grow-your-business");
  // Take row 12, Idaho: its caption 0 is empty, so button 0 gets the default text and leads to the
  // state portal; button 1 has its own caption and the shared development-centre address; buttons
  // 2 and 3 have their own captions and state addresses. Row 8, the District of Columbia, passes
  // full addresses instead of calling sbaDistrict, and its last slot has neither caption nor
  // address. In row 38 the empty braces stand for four empty captions. The outer pair of braces
  // belongs to std::array, the inner one to the plain array it wraps.
  static const std::array<StateResourceRow, kStateOptionCount> table = {{
      // 0
      {QStringLiteral("Alabama"),
       QStringLiteral("State Of Alabama"),
       {QString(), QString(), QStringLiteral("Starting a New Business (PDF)"), QStringLiteral("Alabama SBDC")},
       {QStringLiteral("https://www.alabama.gov"), sbaDistrict("alabama"),
        QStringLiteral("https://www.sos.alabama.gov"), kSbdc}},
      // 1
      {QStringLiteral("Alaska"),
       QStringLiteral("State Of Alaska"),
       {QString(), QString(), QStringLiteral("Starting a New Business (PDF)"), QStringLiteral("Alaska SBDC")},
       {QStringLiteral("https://alaska.gov"), sbaDistrict("alaska"), QStringLiteral("https://www.commerce.alaska.gov"),
        kSbdc}},
      // 2
      {QStringLiteral("Arizona"),
       QStringLiteral("State Of Arizona"),
       {QString(), QString(), QStringLiteral("10 Steps to Starting a Business (PDF)"),
        QStringLiteral("Arizona Commerce Authority")},
       {QStringLiteral("https://az.gov"), sbaDistrict("arizona"), QStringLiteral("https://azcc.gov"),
        QStringLiteral("https://www.azcommerce.com")}},
      // 3
      {QStringLiteral("Arkansas"),
       QStringLiteral("State Of Arkansas"),
       {QString(), QString(), QStringLiteral("Starting a New Business (PDF)"),
        QStringLiteral("Growing an Existing Business")},
       {QStringLiteral("https://portal.arkansas.gov"), sbaDistrict("arkansas"),
        QStringLiteral("https://www.sos.arkansas.gov"), kGrow}},
      // 4
      {QStringLiteral("California"),
       QStringLiteral("State Of California"),
       {QString(), QString(), QStringLiteral("Starting a Business In California (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.ca.gov"), sbaDistrict("los-angeles"), QStringLiteral("https://www.sos.ca.gov"),
        kGrow}},
      // 5
      {QStringLiteral("Colorado"),
       QStringLiteral("State Of Colorado"),
       {QString(), QString(), QStringLiteral("Colorado Small Business Resource (PDF)"),
        QStringLiteral("Growing Your Business")},
       {QStringLiteral("https://www.colorado.gov"), sbaDistrict("colorado"),
        QStringLiteral("https://www.coloradosos.gov"), kGrow}},
      // 6
      {QStringLiteral("Connecticut"),
       QStringLiteral("State Of Connecticut"),
       {QString(), QString(), QStringLiteral("Getting Started In Business (PDF)"),
        QStringLiteral("Connecticut Business Resource Center")},
       {QStringLiteral("https://portal.ct.gov"), sbaDistrict("connecticut"),
        QStringLiteral("https://portal.ct.gov/sots"), QStringLiteral("https://business.ct.gov")}},
      // 7
      {QStringLiteral("Delaware"),
       QStringLiteral("State Of Delaware"),
       {QString(), QString(), QStringLiteral("Small Business Resouce (PDF)"),
        QStringLiteral("Resources For Growing Your Business")},
       {QStringLiteral("https://delaware.gov"), sbaDistrict("delaware"), QStringLiteral("https://corp.delaware.gov"),
        kGrow}},
      // 8
      {QStringLiteral("D. C."),
       QStringLiteral("District of Columbia"),
       {QStringLiteral("D.C. Government Website"), QStringLiteral("Business Resouces"),
        QStringLiteral("Starting a Business in D.C."), QString()},
       {QStringLiteral("https://dc.gov"), QStringLiteral("https://dslbd.dc.gov"), QStringLiteral("https://dlcp.dc.gov"),
        QString()}},
      // 9
      {QStringLiteral("Florida"),
       QStringLiteral("State Of Florida"),
       {QString(), QString(), QStringLiteral("Business Location && Expansion"),
        QStringLiteral("Ideas For Growing Your Business")},
       {QStringLiteral("https://www.myflorida.com"), sbaDistrict("south-florida"),
        QStringLiteral("https://www.floridajobs.org"), kGrow}},
      // 10
      {QStringLiteral("Georgia"),
       QStringLiteral("State Of Georgia"),
       {QString(), QString(), QStringLiteral("Start-Up Basics (PDF)"), QStringLiteral("Grow a Small Business")},
       {QStringLiteral("https://georgia.gov"), sbaDistrict("georgia"), QStringLiteral("https://sos.ga.gov"), kGrow}},
      // 11
      {QStringLiteral("Hawaii"),
       QStringLiteral("State Of Hawaii"),
       {QString(), QString(), QStringLiteral("Small Business Resource (PDF)"),
        QStringLiteral("Ideas For Growing Your Business")},
       {QStringLiteral("https://portal.ehawaii.gov"), sbaDistrict("hawaii"), QStringLiteral("https://cca.hawaii.gov"),
        kGrow}},
      // 12
      {QStringLiteral("Idaho"),
       QStringLiteral("State Of Idaho"),
       {QString(), QStringLiteral("Small Business Devel. Center"), QStringLiteral("Starting a Business (PDF)"),
        QStringLiteral("Idaho Business Resources")},
       {QStringLiteral("https://www.idaho.gov"), kSbdc, QStringLiteral("https://sos.idaho.gov"),
        QStringLiteral("https://commerce.idaho.gov")}},
      // 13
      {QStringLiteral("Illinois"),
       QStringLiteral("State Of Illinois"),
       {QString(), QString(), QStringLiteral("Starting a Business (PDF)"),
        QStringLiteral("Ideas For Growing Your Business")},
       {QStringLiteral("https://www.illinois.gov"), sbaDistrict("illinois"), QStringLiteral("https://www.ilsos.gov"),
        kGrow}},
      // 14
      {QStringLiteral("Indiana"),
       QStringLiteral("State Of Indiana"),
       {QString(), QString(), QStringLiteral("Small Business Resource (PDF)"), QStringLiteral("Growing Your Business")},
       {QStringLiteral("https://www.in.gov"), sbaDistrict("indiana"), QStringLiteral("https://www.in.gov/sos"), kGrow}},
      // 15
      {QStringLiteral("Iowa"),
       QStringLiteral("State Of Iowa"),
       {QString(), QString(), QStringLiteral("Small Business Start-up Guide (PDF)"),
        QStringLiteral("Growing Your Business")},
       {QStringLiteral("https://www.iowa.gov"), sbaDistrict("iowa"), QStringLiteral("https://sos.iowa.gov"), kGrow}},
      // 16
      {QStringLiteral("Kansas"),
       QStringLiteral("State Of Kansas"),
       {QString(), QString(), QStringLiteral("To Do To Start A Business (PDF)"),
        QStringLiteral("Growing Your Business")},
       {QStringLiteral("https://www.kansas.gov"), sbaDistrict("wichita"), QStringLiteral("https://sos.ks.gov"), kGrow}},
      // 17
      {QStringLiteral("Kentucky"),
       QStringLiteral("State Of Kentucky"),
       {QString(), QString(), QStringLiteral("Business Start-Up Checklist (PDF)"), QStringLiteral("Kentucky SBDC")},
       {QStringLiteral("https://www.kentucky.gov"), sbaDistrict("kentucky"), QStringLiteral("https://www.sos.ky.gov"),
        kSbdc}},
      // 18
      {QStringLiteral("Louisiana"),
       QStringLiteral("State Of Louisiana"),
       {QString(), QString(), QStringLiteral("How to Start a Small Business (PDF)"), QStringLiteral("Grow a Business")},
       {QStringLiteral("https://www.louisiana.gov"), sbaDistrict("louisiana"), QStringLiteral("https://www.sos.la.gov"),
        kGrow}},
      // 19
      {QStringLiteral("Maine"),
       QStringLiteral("State Of Maine"),
       {QString(), QString(), QStringLiteral("Small Business Resource (PDF)"), QStringLiteral("Grow a Business")},
       {QStringLiteral("https://www.maine.gov"), sbaDistrict("maine"), QStringLiteral("https://www.maine.gov/sos"),
        kGrow}},
      // 20
      {QStringLiteral("Maryland"),
       QStringLiteral("State Of Maryland"),
       {QString(), QString(), QStringLiteral("Maryland Business Basics (PDF)"), QStringLiteral("Grow Your Business")},
       {QStringLiteral("https://www.maryland.gov"), sbaDistrict("maryland"), QStringLiteral("https://dat.maryland.gov"),
        kGrow}},
      // 21
      {QStringLiteral("Massachusetts"),
       QStringLiteral("State Of Massachusetts"),
       {QString(), QString(), QStringLiteral("Small Business Resource (PDF)"), QStringLiteral("Growing a Business")},
       {QStringLiteral("https://www.mass.gov"), sbaDistrict("massachusetts"),
        QStringLiteral("https://www.sec.state.ma.us"), kGrow}},
      // 22
      {QStringLiteral("Michigan"),
       QStringLiteral("State Of Michigan"),
       {QString(), QString(), QStringLiteral("Starting a Small Business (PDF)"), QStringLiteral("Incentives && Taxes")},
       {QStringLiteral("https://www.michigan.gov"), sbaDistrict("michigan"),
        QStringLiteral("https://www.michigan.gov/lara"), QStringLiteral("https://www.michigan.gov/taxes")}},
      // 23
      {QStringLiteral("Minnesota"),
       QStringLiteral("State Of Minnesota"),
       {QString(), QString(), QStringLiteral("Starting a Business"), QStringLiteral("Build Your Bottom Line")},
       {QStringLiteral("https://mn.gov"), sbaDistrict("minnesota"), QStringLiteral("https://www.sos.state.mn.us"),
        QStringLiteral("https://mn.gov/deed")}},
      // 24
      {QStringLiteral("Mississippi"),
       QStringLiteral("State Of Mississippi"),
       {QString(), QString(), QStringLiteral("Checklist-Starting a Small Business (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.ms.gov"), sbaDistrict("mississippi"), QStringLiteral("https://www.sos.ms.gov"),
        kGrow}},
      // 25
      {QStringLiteral("Missouri"),
       QStringLiteral("State Of Missouri"),
       {QString(), QString(), QStringLiteral("Starting a New Business (PDF)"), QStringLiteral("Grow Your Business")},
       {QStringLiteral("https://www.mo.gov"), sbaDistrict("st-louis"), QStringLiteral("https://www.sos.mo.gov"),
        kGrow}},
      // 26
      {QStringLiteral("Montana"),
       QStringLiteral("State Of Montana"),
       {QString(), QString(), QStringLiteral("Small Business Resource (PDF)"), QStringLiteral("Business Resources")},
       {QStringLiteral("https://mt.gov"), sbaDistrict("montana"), QStringLiteral("https://sosmt.gov"), kGrow}},
      // 27
      {QStringLiteral("Nebraska"),
       QStringLiteral("State Of Nebraska"),
       {QString(), QString(), QStringLiteral("Nebraska.gov"), QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.nebraska.gov"), sbaDistrict("nebraska"), QStringLiteral("https://www.nebraska.gov"),
        kGrow}},
      // 28
      {QStringLiteral("Nevada"),
       QStringLiteral("State Of Nevada"),
       {QString(), QString(), QStringLiteral("Starting a Small Business (PDF)"),
        QStringLiteral("Small Business Resources (PDF)")},
       {QStringLiteral("https://nv.gov"), sbaDistrict("nevada"), QStringLiteral("https://www.nvsos.gov"),
        QStringLiteral("https://goed.nv.gov")}},
      // 29
      {QStringLiteral("New Hampshire"),
       QStringLiteral("State Of New Hampshire"),
       {QString(), QString(), QStringLiteral("Small Business Resource (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.nh.gov"), sbaDistrict("new-hampshire"), QStringLiteral("https://www.sos.nh.gov"),
        kGrow}},
      // 30
      {QStringLiteral("New Jersey"),
       QStringLiteral("State Of New Jersey"),
       {QString(), QString(), QStringLiteral("Starting a Business Checklist (PDF)"), QStringLiteral("New Jersey SBDC")},
       {QStringLiteral("https://www.nj.gov"), sbaDistrict("new-jersey"), QStringLiteral("https://www.nj.gov/state"),
        kSbdc}},
      // 31
      {QStringLiteral("New Mexico"),
       QStringLiteral("State Of New Mexico"),
       {QString(), QString(), QStringLiteral("Creating Your Own Business (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.newmexico.gov"), sbaDistrict("new-mexico"),
        QStringLiteral("https://www.sos.nm.gov"), kGrow}},
      // 32
      {QStringLiteral("New York"),
       QStringLiteral("State Of New York"),
       {QString(), QString(), QStringLiteral("Starting A Business (PDF)"), QStringLiteral("New York SBDC")},
       {QStringLiteral("https://www.ny.gov"), sbaDistrict("new-york"), QStringLiteral("https://dos.ny.gov"), kSbdc}},
      // 33
      {QStringLiteral("North Carolina"),
       QStringLiteral("State Of North Carolina"),
       {QString(), QString(), QStringLiteral("Starting A Business (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.nc.gov"), sbaDistrict("north-carolina"), QStringLiteral("https://www.sosnc.gov"),
        kGrow}},
      // 34
      {QStringLiteral("North Dakota"),
       QStringLiteral("State Of North Dakota"),
       {QString(), QString(), QStringLiteral("Starting A Business -Checklist (PDF)"),
        QStringLiteral("Department of Commerce")},
       {QStringLiteral("https://www.nd.gov"), sbaDistrict("north-dakota"), QStringLiteral("https://www.sos.nd.gov"),
        QStringLiteral("https://www.commerce.nd.gov")}},
      // 35
      {QStringLiteral("Ohio"),
       QStringLiteral("State Of Ohio"),
       {QString(), QString(), QStringLiteral("Starting Your Business (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://ohio.gov"), sbaDistrict("columbus"), QStringLiteral("https://www.ohiosos.gov"), kGrow}},
      // 36
      {QStringLiteral("Oklahoma"),
       QStringLiteral("State Of Oklahoma"),
       {QString(), QString(), QStringLiteral("Business Start-up Guide (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.oklahoma.gov"), sbaDistrict("oklahoma"), QStringLiteral("https://www.sos.ok.gov"),
        kGrow}},
      // 37
      {QStringLiteral("Oregon"),
       QStringLiteral("State Of Oregon"),
       {QString(), QString(), QStringLiteral("How to Start a Business (PDF)"), QStringLiteral("Growing Your Business")},
       {QStringLiteral("https://www.oregon.gov"), sbaDistrict("portland"), QStringLiteral("https://sos.oregon.gov"),
        kGrow}},
      // 38: no title and the default captions; only the last button leads somewhere
      {QStringLiteral("Puerto Rico"),
       QString(),
       {},
       {QString(), QString(), QString(), QStringLiteral("https://www.pr.gov")}},
      // 39
      {QStringLiteral("Pennsylvania"),
       QStringLiteral("State Of Pennsylvania"),
       {QString(), QString(), QStringLiteral("Starting a Business (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.pa.gov"), sbaDistrict("eastern-pennsylvania"),
        QStringLiteral("https://www.dos.pa.gov"), kGrow}},
      // 40
      {QStringLiteral("Rhode Island"),
       QStringLiteral("State Of Rhode Island"),
       {QString(), QString(), QStringLiteral("Small Business Resource (PDF)"),
        QStringLiteral("Helping Businesses Grow && Succeed (PDF)")},
       {QStringLiteral("https://www.ri.gov"), sbaDistrict("rhode-island"), QStringLiteral("https://www.sos.ri.gov"),
        kGrow}},
      // 41
      {QStringLiteral("South Carolina"),
       QStringLiteral("State Of South Carolina"),
       {QString(), QString(), QStringLiteral("Business Resource Guide (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://sc.gov"), sbaDistrict("south-carolina"), QStringLiteral("https://sos.sc.gov"), kGrow}},
      // 42
      {QStringLiteral("South Dakota"),
       QStringLiteral("State Of South Dakota"),
       {QString(), QString(), QStringLiteral("Business Resource Guide (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://sd.gov"), sbaDistrict("south-dakota"), QStringLiteral("https://sdsos.gov"), kGrow}},
      // 43
      {QStringLiteral("Tennessee"),
       QStringLiteral("State Of Tennessee"),
       {QString(), QString(), QStringLiteral("Tennessee Smart Start (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.tn.gov"), sbaDistrict("tennessee"), QStringLiteral("https://sos.tn.gov"), kGrow}},
      // 44
      {QStringLiteral("Texas"),
       QStringLiteral("State Of Texas"),
       {QString(), QString(), QStringLiteral("Starting a Business (PDF)"), QStringLiteral("Grow a Business")},
       {QStringLiteral("https://www.texas.gov"), sbaDistrict("houston"), QStringLiteral("https://www.sos.state.tx.us"),
        kGrow}},
      // 45
      {QStringLiteral("Utah"),
       QStringLiteral("State Of Utah"),
       {QString(), QString(), QStringLiteral("Small Business Resource (PDF)"),
        QStringLiteral("Utah Business Resource Centers")},
       {QStringLiteral("https://www.utah.gov"), sbaDistrict("utah"), QStringLiteral("https://corporations.utah.gov"),
        QStringLiteral("https://business.utah.gov")}},
      // 46
      {QStringLiteral("Vermont"),
       QStringLiteral("State Of Vermont"),
       {QString(), QString(), QStringLiteral("Starting && Growing Your Business (PDF)"),
        QStringLiteral("Doing Business In Vermont")},
       {QStringLiteral("https://www.vermont.gov"), sbaDistrict("vermont"), QStringLiteral("https://sos.vermont.gov"),
        QStringLiteral("https://accd.vermont.gov")}},
      // 47
      {QStringLiteral("Virginia"),
       QStringLiteral("State Of Virginia"),
       {QString(), QString(), QStringLiteral("Q && A - Starting a Business (PDF)"), QStringLiteral("Virginia SBDC")},
       {QStringLiteral("https://www.virginia.gov"), sbaDistrict("virginia"),
        QStringLiteral("https://www.scc.virginia.gov"), kSbdc}},
      // 48
      {QStringLiteral("Washington"),
       QStringLiteral("State Of Washington"),
       {QString(), QString(), QStringLiteral("Start Your Business (PDF)"), QStringLiteral("Grow a Business")},
       {QStringLiteral("https://access.wa.gov"), sbaDistrict("seattle"), QStringLiteral("https://www.sos.wa.gov"),
        kGrow}},
      // 49
      {QStringLiteral("West Virginia"),
       QStringLiteral("State Of West Virginia"),
       {QString(), QString(), QStringLiteral("Going Into Business (PDF)"),
        QStringLiteral("Forbes - Economic Development")},
       {QStringLiteral("https://www.wv.gov"), sbaDistrict("west-virginia"), QStringLiteral("https://sos.wv.gov"),
        kGrow}},
      // 50
      {QStringLiteral("Wisconsin"),
       QStringLiteral("State Of Wisconsin"),
       {QString(), QString(), QStringLiteral("Planning Your New Business (PDF)"), QStringLiteral("Grow Your Business")},
       {QStringLiteral("https://www.wisconsin.gov"), sbaDistrict("wisconsin"), QStringLiteral("https://dfi.wi.gov"),
        kGrow}},
      // 51
      {QStringLiteral("Wyoming"),
       QStringLiteral("State Of Wyoming"),
       {QString(), QString(), QStringLiteral("The Choice is Yours (PDF)"),
        QStringLiteral("Ideas - Growing Your Business")},
       {QStringLiteral("https://www.wyo.gov"), sbaDistrict("wyoming"), QStringLiteral("https://sos.wyo.gov"), kGrow}},
  }};
  // The reference stays valid while the program runs. An index must be kept within 0 to 51 by the
  // caller, since the subscript operator of std::array does not check it. Readers also have to
  // expect empty texts: Puerto Rico has no title and no address for buttons 0 to 2, and the
  // District of Columbia has none for button 3. An empty caption means that the default applies,
  // but an empty address has no replacement here. When a row is added, kStateOptionCount has to
  // grow with it, or the extra row will not compile.
  return table;
}

}  // namespace qm
