/*
 * Holds the built-in misspelling table and turns it, at the first request, into one list of Qt
 * strings that later callers share. buildAutoReplaceList copies that list into a checker pair by
 * pair, after which the checker works on its own copy and can grow it. The end marker is a pair of
 * a different kind: it is recognised by its text alone, so code that applies pairs has to ask
 * isEndMarker before it uses one.
 */
#include "platform/spell/autoreplacelist.h"

#include "platform/spell/spellchecker.h"

namespace qm {

namespace {

// Holds bare pointers to literals, so the table can be constexpr and its size can be checked at
// compile time. Most entries are one word on the left; "their are" and "their is" hold a blank
// there, and the checker matches such pairs against the running text instead of against a single
// word.
struct RawPair {
  const char* misspelling;
  const char* correction;
};

// clang-format off
constexpr RawPair kPairs[] = {
    {"abbout", "about"}, {"abotu", "about"}, {"absecce", "absence"}, {"accesories", "accessories"},
    {"accidant", "accident"}, {"accross", "across"}, {"acheive", "achieve"}, {"acheived", "achieved"},
    {"adn", "and"}, {"advanage", "advantage"}, {"affraid", "afraid"}, {"agian", "again"},
    {"agressive", "aggressive"}, {"ahppen", "happen"}, {"ahve", "have"}, {"almsot", "almost"},
    {"alot", "a lot"}, {"alway", "always"}, {"amke", "make"}, {"anbd", "and"},
    {"anual", "annual"}, {"apparant", "apparent"}, {"asthe", "as the"}, {"atthe", "at the"},
    {"awya", "away"}, {"bakc", "back"}, {"becaus", "because"}, {"begining", "beginning"},
    {"betwen", "between"}, {"bve", "be"}, {"certian", "certain"}, {"chaneg", "change"},
    {"cheif", "chief"}, {"chekc", "check"}, {"circut", "circuit"}, {"claer", "clear"},
    {"cliant", "client"}, {"cna", "can"}, {"completness", "completeness"}, {"comtain", "contain"},
    {"conferance", "conference"}, {"coudl", "could"}, {"cpoy", "copy"}, {"cxan", "can"},
    {"decison", "decision"}, {"diaplay", "display"}, {"divsion", "division"}, {"doese", "does"},
    {"doign", "doing"}, {"doller", "dollar"}, {"drnik", "drink"}, {"efel", "feel"},
    {"ehr", "her"}, {"enought", "enough"}, {"equippment", "equipment"}, {"esle", "else"},
    {"especally", "especially"}, {"excellant", "excellent"}, {"excercise", "exercise"}, {"excitment", "excitement"},
    {"exhcange", "exchange"}, {"experiance", "experience"}, {"eyt", "yet"}, {"familair", "familiar"},
    {"familar", "familiar"}, {"feild", "field"}, {"feilds", "fields"}, {"fidn", "find"},
    {"firts", "first"}, {"fora", "for a"}, {"forthe", "for the"}, {"forwrds", "forwards"},
    {"freind", "friend"}, {"frmo", "from"}, {"furneral", "funeral"}, {"fwe", "few"},
    {"gaurd", "guard"}, {"gerat", "great"}, {"geting", "getting"}, {"gievn", "given"},
    {"gonig", "going"}, {"goverment", "government"}, {"grwo", "grow"}, {"guidlines", "guidelines"},
    {"hadbeen", "had been"}, {"haev", "have"}, {"hasbeen", "has been"}, {"hda", "had"},
    {"helpfull", "helpful"}, {"hesaid", "he said"}, {"hewas", "he was"}, {"hge", "he"},
    {"hlep", "help"}, {"hsa", "has"}, {"hsi", "his"}, {"hte", "the"},
    {"htey", "they"}, {"htis", "this"}, {"hvae", "have"}, {"hwich", "which"},
    {"i", "I"}, {"idae", "idea"}, {"ihs", "his"}, {"imediate", "immediate"},
    {"importent", "important"}, {"inthe", "in the"}, {"isthe", "is the"}, {"itis", "it is"},
    {"jsut", "just"}, {"judment", "judgment"}, {"knowldge", "knowledge"}, {"knwo", "know"},
    {"lastyear", "last year"}, {"lenght", "length"}, {"levle", "level"}, {"liek", "like"},
    {"likly", "likely"}, {"lisence", "license"}, {"loev", "love"}, {"maintenence", "maintenance"},
    {"makeing", "making"}, {"managment", "management"}, {"merchent", "merchant"}, {"mesage", "message"},
    {"mispell", "misspell"}, {"mkae", "make"}, {"morgage", "mortgage"}, {"mroe", "more"},
    {"mysefl", "myself"}, {"myu", "my"}, {"necesary", "necessary"}, {"nkow", "know"},
    {"nver", "never"}, {"nwo", "now"}, {"obediant", "obedient"}, {"ocasion", "occasion"},
    {"occured", "occurred"}, {"ocur", "occur"}, {"ohter", "other"}, {"omre", "more"},
    {"oneof", "one of"}, {"onepoint", "one point"}, {"onthe", "on the"}, {"onyl", "only"},
    {"orginized", "organized"}, {"orginize", "organize"}, {"otehr", "other"}, {"otu", "out"},
    {"peice", "piece"}, {"permanant", "permanent"}, {"pleasent", "pleasant"}, {"postition", "position"},
    {"pregnent", "pregnant"}, {"puting", "putting"}, {"pwoer", "power"}, {"quesion", "question"},
    {"reccomend", "recommend"}, {"recieve", "receive"}, {"reccomend", "recommend"}, {"religous", "religious"},
    {"reluctent", "reluctant"}, {"remeber", "remember"}, {"representives", "representatives"}, {"resorces", "resources"},
    {"responce", "response"}, {"restaraunt", "restaurant"}, {"reveiw", "review"}, {"rumers", "rumors"},
    {"rythm", "rhythm"}, {"saidhe", "said he"}, {"secratary", "secretary"}, {"seh", "she"},
    {"sentance", "sentence"}, {"shcool", "school"}, {"shineing", "shining"}, {"shiped", "shipped"},
    {"simalar", "similar"}, {"similiar", "similar"}, {"sincerly", "sincerely"}, {"smae", "same"},
    {"smoe", "some"}, {"sohw", "show"}, {"somethign", "something"}, {"speach", "speech"},
    {"statment", "statement"}, {"stpo", "stop"}, {"successfull", "successful"}, {"sucess", "success"},
    {"sufficiant", "sufficient"}, {"suprise", "surprise"}, {"swiming", "swimming"}, {"tahn", "than"},
    {"taht", "that"}, {"tath", "that"}, {"tecnical", "technical"}, {"teh", "the"},
    {"tehy", "they"}, {"termoil", "turmoil"}, {"tghe", "the"}, {"thansk", "thanks"},
    {"their are", "there are"}, {"their is", "there is"}, {"themself", "themselves"}, {"theri", "their"},
    {"thesame", "the same"}, {"thge", "the"}, {"thigsn", "things"}, {"thna", "than"},
    {"thne", "then"}, {"thnig", "thing"}, {"thsi", "this"}, {"thsoe", "those"},
    {"thta", "that"}, {"tihs", "this"}, {"timne", "time"}, {"tje", "the"},
    {"tjhe", "the"}, {"tkae", "take"}, {"tomorow", "tomorrow"}, {"totaly", "totally"},
    {"tothe", "to the"}, {"truely", "truly"}, {"tryed", "tried"}, {"unpleasently", "unpleasantly"},
    {"untill", "until"}, {"vulnerible", "vulnerable"}, {"waht", "what"}, {"warrent", "warrant"},
    {"watn", "want"}, {"wehn", "when"}, {"werre", "were"}, {"whcih", "which"},
    {"whta", "what"}, {"wierd", "weird"}, {"wihch", "which"}, {"wiht", "with"},
    {"withe", "with"}, {"woh", "who"}, {"writting", "writing"}, {"wtih", "with"},
    {"wya", "way"}, {"yuo", "you"}, {"yuor", "your"},
};
// clang-format on

static_assert(std::size(kPairs) == 243);

}  // namespace

// The reference stays valid until the program ends, and each call gives the same list. The
// initialiser runs once, at the first call, also when several threads make that call together.
const QList<ReplacePair>& autoReplaceList() {
  static const QList<ReplacePair> list = [] {
    QList<ReplacePair> l;
    l.reserve(std::size(kPairs));
    // Latin-1 decoding is enough because the entries are plain ASCII. An accented letter typed
    // into the table in a UTF-8 source file would come out as two wrong characters.
    for (const RawPair& p : kPairs) l.append({QString::fromLatin1(p.misspelling), QString::fromLatin1(p.correction)});
    return l;
  }();
  return list;
}

QString endMarker() { return QStringLiteral("TheEnd1"); }

// The comparison ignores letter case and outer blanks, so both the stored "TheEnd1" and the
// capitals that addPair passes in are recognised. " theend1 " is a marker too, but "TheEnd12" is
// not, since the whole text has to match.
bool isEndMarker(const QString& misspelling) {
  return misspelling.trimmed().compare(QLatin1String("THEEND1"), Qt::CaseInsensitive) == 0;
}

// Order matters here: for one misspelling the checker's lookup keeps the pair that came first, so
// a pair added before this call wins over the one in the table. The second "reccomend" is still
// appended to the checker's pairs but does not enter its lookup. In a new checker "abbout" gets
// index 0 and "yuor" index 242. A second call would append all 243 again and shift the indexes of
// whatever is added afterwards.
void buildAutoReplaceList(SpellChecker& checker) {
  for (const ReplacePair& p : autoReplaceList()) checker.addPair(p.misspelling, p.correction);
}

}  // namespace qm
