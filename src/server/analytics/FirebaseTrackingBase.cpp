/*
 * Turns each tracking call into one line of text and hands it to Print, the single place that
 * looks at the test switch. Event methods fill a numbered template through Format, with floats
 * shortened by Number and extra values flattened by Text. User properties are joined by plain
 * concatenation instead. No state changes here and no call depends on an earlier one, so the
 * methods can run in any order.
 */
#include "server/analytics/FirebaseTrackingBase.h"

#include <initializer_list>

#include "engine/core/Console.h"

namespace velmora::bigquery {

namespace {
// The placeholders {0}, {1}, ... filled with the arguments in order.
std::string Format(std::string text, std::initializer_list<std::string> args) {
    // The position in the list decides the placeholder: the first argument fills {0}, the second
    // {1}. For example "{0} - {1}" with "7" and "True" becomes "7 - True". Templates and argument
    // lists must therefore keep the same order.
    int i = 0;
    for (const std::string& a : args) {
        const std::string key = "{" + std::to_string(i++) + "}";
        // The search resumes after the inserted text. Without that step, an argument holding its
        // own placeholder, such as "{0}" given for {0}, would be found again forever. A
        // placeholder that occurs several times is filled at each place, and an empty argument
        // simply removes it.
        for (auto p = text.find(key); p != std::string::npos; p = text.find(key, p + a.size())) text.replace(p, key.size(), a);
    }
    return text;
}
// Shortens the fixed six decimals that std::to_string writes: 2.5 starts as "2.500000" and ends as
// "2.5".
std::string Number(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // The point stops the zero stripping, so 10 goes from "10.000000" to "10." and then to "10",
    // keeping the zero that belongs to the number. Zero itself comes out as "0".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
// A map of extra values as text: "key=value, key=value".
std::string Text(const std::map<std::string, std::string>& custom) {
    // An empty map gives empty text. The separator is written only once something is in the
    // output, so there is none at the front, and std::map puts the pairs in key order: a=1 and b=2
    // give "a=1, b=2".
    std::string out;
    for (const auto& [k, v] : custom) out += (out.empty() ? "" : ", ") + k + "=" + v;
    return out;
}
} // namespace

// The line arrives fully built, so callers pay for the formatting even when the switch is off and
// the text is dropped.
void FirebaseTrackingBase::Print(const std::string& line) const {
    if (isTest) engine::Console::Warning(line);
}

void FirebaseTrackingBase::SetUserId(const std::string& userId) { Print("[Firebase] USER_ID : " + userId); }
// The typed SetProperty_ setters in the header end here, with their numbers already turned into
// text.
void FirebaseTrackingBase::SetUserProperty(const std::string& name, const std::string& property) {
    Print("[Firebase] PROPERTY : NAME " + name + " VALUE:" + property);
}
void FirebaseTrackingBase::LogEvent(const std::string& eventName) {
    Print(Format("[Firebase] Event Name : {0}", {eventName}));
}
void FirebaseTrackingBase::TabToPlay(const Custom&) { Print("[Firebase] TAB_TO_PLAY"); }
// The one event whose extra values reach the printed line. The other methods with a Custom
// parameter leave it unnamed and ignore it.
void FirebaseTrackingBase::UnlockStage(const std::string& stageId, const Custom& custom) {
    Print(Format("[Firebase] UNLOCK_STAGE : {0} - {1}", {stageId, Text(custom)}));
}
void FirebaseTrackingBase::ButtonClick(const std::string& buttonCategory, const std::string& buttonName,
                                       const std::string& buttonId) {
    Print(Format("[Firebase] BUTTON_CLICK : {0} - {1} - {2}", {buttonCategory, buttonName, buttonId}));
}
// The amount is the fourth field, between the item's three names and the source. The spend and buy
// lines keep the same field order, so the three differ in their tag alone.
void FirebaseTrackingBase::EarnResource(const std::string& itemCategory, const std::string& itemBranch,
                                        const std::string& itemId, float value, const std::string& source,
                                        const std::string& sourceId) {
    Print(Format("[Firebase] EARN_RESOURCE : {0} - {1} - {2} - {3} - {4} - {5}",
                 {itemCategory, itemBranch, itemId, Number(value), source, sourceId}));
}
void FirebaseTrackingBase::SpendResource(const std::string& itemCategory, const std::string& itemBranch,
                                         const std::string& itemId, float value, const std::string& source,
                                         const std::string& sourceId) {
    Print(Format("[Firebase] SPEND_RESOURCE : {0} - {1} - {2} - {3} - {4} - {5}",
                 {itemCategory, itemBranch, itemId, Number(value), source, sourceId}));
}
void FirebaseTrackingBase::BuyResource(const std::string& itemCategory, const std::string& itemBranch,
                                       const std::string& itemId, float value, const std::string& source,
                                       const std::string& sourceId) {
    Print(Format("[Firebase] BUY_RESOURCE : {0} - {1} - {2} - {3} - {4} - {5}",
                 {itemCategory, itemBranch, itemId, Number(value), source, sourceId}));
}
void FirebaseTrackingBase::StageStart(const std::string& stage, const Custom&) {
    Print(Format("[Firebase] START_STAGE : {0} ", {stage}));
}
// The result is spelled "True" or "False", so a won stage "12" prints "END_STAGE : 12 - True".
void FirebaseTrackingBase::StageEnd(const std::string& stage, bool win, const Custom&) {
    Print(Format("[Firebase] END_STAGE : {0} - {1}", {stage, win ? "True" : "False"}));
}
void FirebaseTrackingBase::LevelUp(const std::string& level, const std::string& character, const Custom&) {
    Print(Format("[Firebase] LEVEL_UP : {0} - {1}", {level, character}));
}
void FirebaseTrackingBase::UserLogin(const std::string& method, const std::string& id, const Custom&) {
    Print(Format("[Firebase] USER_LOGIN : {0} - {1}", {method, id}));
}
void FirebaseTrackingBase::SignUp(const std::string& method, const std::string& id, const Custom&) {
    Print(Format("[Firebase] USER_SIGN_UP : {0} - {1}", {method, id}));
}
// The product id is accepted but not printed; name and category identify the item in the line.
// PresentItem does the same.
void FirebaseTrackingBase::ViewItem(const std::string&, const std::string& name, const std::string& category) {
    Print(Format("[Firebase] VIEW_ITEM : {0} - {1}", {name, category}));
}
void FirebaseTrackingBase::PresentItem(const std::string&, const std::string& name, const std::string& category) {
    Print(Format("[Firebase] PRESENT_ITEM : {0} - {1}", {name, category}));
}
void FirebaseTrackingBase::TutorialBegin(const std::string& custom) { Print(Format("[Firebase] TUT_BEGIN : {0}", {custom})); }
void FirebaseTrackingBase::TutorialComplete(const std::string& custom) {
    Print(Format("[Firebase] TUT_COMPLETE : {0}", {custom}));
}
void FirebaseTrackingBase::TutorialSkip(const std::string& custom) { Print(Format("[Firebase] TUT_SKIP : {0}", {custom})); }
void FirebaseTrackingBase::FirstTutorialStart(const std::string& custom) {
    Print(Format("[Firebase] FIRST_TUTORIAL_START : {0}", {custom}));
}
void FirebaseTrackingBase::FirstTutorialEnd(const std::string& custom) {
    Print(Format("[Firebase] FIRST_TUTORIAL_END : {0}", {custom}));
}
void FirebaseTrackingBase::UnlockAchievement(const std::string& achievementId, const Custom&) {
    Print(Format("[Firebase] UNLOCK_ACHIEVEMENT : {0}", {achievementId}));
}
// Format takes strings only, so the level is converted first. Level 20 gives "PASS_MAP_NORMAL :
// 20".
void FirebaseTrackingBase::LogPassMapNormal(int mapLevel) {
    Print(Format("[Firebase] PASS_MAP_NORMAL : {0}", {std::to_string(mapLevel)}));
}
void FirebaseTrackingBase::LogPassMapHell(int mapLevel) {
    Print(Format("[Firebase] PASS_MAP_HELL : {0}", {std::to_string(mapLevel)}));
}
void FirebaseTrackingBase::LogFirstTournament() { Print("[Firebase] FIRST_TOURNAMENT"); }

} // namespace velmora::bigquery
