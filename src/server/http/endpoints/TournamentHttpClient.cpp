/*
 * Sends the tournament requests, with the same headers on each. Calls that only read need a
 * GameClient, while those that change something first pass Refused. StartTournament and
 * UpdateRanking belong together: the start remembers the season in this object, and later ranking
 * updates carry it, so both must go through the same instance.
 */
#include "server/http/endpoints/TournamentHttpClient.h"

#include "foundation/core/Log.h"

// Starts as a function returning 0, so a start before the tournament service has installed its own
// still gets a number.
std::function<int()> TournamentHttpClient::currentSeason = [] { return 0; };

JsonObject TournamentHttpClient::Headers() {
    GameClient& c = *GameClient::Instance;
    return AbstractHttpClient::PrepareSecurityHeader(
        AbstractHttpClient::PrepareHeader(c.GetTournamentApiVersion(), c.GetServerClientKey()));
}

// ForRealUser gives null on refusal. Callers go on to use GameClient::Instance unchecked after a
// false answer, so this test must come before Headers() and Url().
bool TournamentHttpClient::Refused(const char* what) { return !GameClient::ForRealUser(what); }

namespace {
std::string Url(const char* path) { return GameClient::Instance->GetServerUrl() + path; }
} // namespace

void TournamentHttpClient::GetConfig(TextCallback callback, bool isShowLoading) {
    if (!GameClient::Instance) return;
    JsonObject h = Headers(), p = JsonObject::object();
    p["client_version"] = GameClient::Instance->GetVersionForCheck();
    GameClient::Instance->CreateGET(Url("tournament/get-config"), &h, &p, std::move(callback), isShowLoading);
}

// Spending is a GET here, yet it changes the player's state, so it takes the same refusal test as
// the POST calls.
void TournamentHttpClient::BuyEnergy(int energy, TextCallback callback, bool isShowLoading) {
    if (Refused("buy energy")) return;
    JsonObject h = Headers(), p = JsonObject::object();
    p["energy"] = energy;
    GameClient::Instance->CreateGET(Url("tournament/buy-energy"), &h, &p, std::move(callback), isShowLoading);
}

void TournamentHttpClient::BuyMaxEnergy(TextCallback callback, bool isShowLoading) {
    if (Refused("buy energy")) return;
    JsonObject h = Headers();
    // Uses the same path as BuyEnergy; the absent energy parameter is what tells the two requests
    // apart.
    GameClient::Instance->CreateGET(Url("tournament/buy-energy"), &h, nullptr, std::move(callback), isShowLoading);
}

void TournamentHttpClient::GetUnclaimedRankingReward(TextCallback callback, bool isShowLoading) {
    if (!GameClient::Instance) return;
    JsonObject h = Headers();
    GameClient::Instance->CreateGET(Url("tournament/get-unclaimed-ranking"), &h, nullptr, std::move(callback), isShowLoading);
}

void TournamentHttpClient::GetRanking(int type, TextCallback callback, bool isShowLoading) {
    if (!GameClient::Instance) return;
    JsonObject h = Headers(), p = JsonObject::object();
    p["type"] = type;
    GameClient::Instance->CreateGET(Url("tournament/get-ranking"), &h, &p, std::move(callback), isShowLoading);
}

void TournamentHttpClient::GetPlayerRanking(TextCallback callback, bool isShowLoading) {
    if (!GameClient::Instance) return;
    JsonObject h = Headers();
    GameClient::Instance->CreateGET(Url("tournament/get-player-data"), &h, nullptr, std::move(callback), isShowLoading);
}

void TournamentHttpClient::StartTournament(TextCallback callback, bool isShowLoading) {
    if (Refused("start tournament")) return;
    // The season is taken when the request is sent, not when it succeeds, and a failed start does
    // not put the old value back. An emptied currentSeason counts as season 0.
    currentSeasonWhenStartTournament = currentSeason ? currentSeason() : 0;
    JsonObject h = Headers();
    GameClient::Instance->CreatePOST(Url("tournament/start"), &h, GameClient::Body::None(), std::move(callback), isShowLoading);
}

void TournamentHttpClient::UpdateRanking(JsonObject data, TextCallback callback, bool isShowLoading) {
    if (Refused("update ranking")) return;
    // Setting a string key on an array, number or string throws in nlohmann::json, so anything
    // that is not an object is replaced by an empty one first.
    if (!data.is_object()) data = JsonObject::object();
    // Overwrites any season the caller put in. A run started in season 7 and reported after season
    // 8 began is still sent with 7.
    data["1"] = currentSeasonWhenStartTournament;
    JsonObject h = Headers();
    GameClient::Instance->CreatePOST(Url("tournament/update-ranking"), &h, GameClient::Body::Text(data.dump()),
                                     std::move(callback), isShowLoading);
}

void TournamentHttpClient::ClaimRankingReward(const std::string& body, TextCallback callback, bool isShowLoading) {
    if (Refused("claim ranking reward")) return;
    JsonObject h = Headers();
    // The body goes out exactly as given; nothing here parses or checks it.
    GameClient::Instance->CreatePOST(Url("tournament/claim-reward"), &h, GameClient::Body::Text(body), std::move(callback),
                                     isShowLoading);
}

void TournamentHttpClient::SetVip(int vip, TextCallback callback, bool isShowLoading) {
    if (Refused("set vip")) return;
    JsonObject h = Headers(), f = JsonObject::object();
    f["vip"] = vip;
    GameClient::Instance->CreatePOST(Url("tournament/set-vip"), &h, GameClient::Body::Form(std::move(f)), std::move(callback),
                                     isShowLoading);
}
