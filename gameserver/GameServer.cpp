#include "gameserver/GameServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>

#include "engine/crypto/Crypto.h"
#include "gameserver/Cipher.h"

#ifndef GW_GAMESERVER_DATA_DIR
#define GW_GAMESERVER_DATA_DIR "gameserver/data"
#endif
#ifndef GW_ASSETS_DIR
#define GW_ASSETS_DIR "assets"
#endif

namespace gameserver {

namespace ec = engine::crypto;
using json = nlohmann::json;

namespace {

// Result codes of the error bodies, as the client's message tables name them.
enum Code {
    FAIL = 1, SERVER_ERROR = 2, PLAYER_NOT_FOUND = 4, INVALID_API_KEY = 5, INVALID_API_VERSION = 6, WRONG_API_KEY = 7,
    WRONG_API_VERSION = 8, INVALID_GAME_MODE = 13, INVALID_MAP = 14, INVALID_COMMENT_OFFSET = 15,
    INVALID_COMMENT_MESSAGE = 16, INVALID_COMMENT_ID = 17, TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY = 18,
    TOURNAMENT_PLAYER_NOT_START = 19, TOURNAMENT_INVALID_SEASON = 20, TOURNAMENT_INVALID_RANKING_TYPE = 21,
    TOURNAMENT_INVALID_DATA = 22, TOURNAMENT_IS_MAINTENANCE = 23, TOURNAMENT_INVALID_ENERGY = 24,
    TOURNAMENT_INVALID_VIP = 25, PLAYER_INVALID_NAME = 26, PLAYER_INVALID_LANGUAGE = 27, PLAYER_INVALID_COUNTRY = 28,
    PLAYER_IS_NOT_ADMIN = 30,
};
// The gift-code server's own result codes.
enum GiftCode {
    GC_FAIL = 0, GC_GAME_NOT_FOUND = 8, GC_NOT_FOUND = 12, GC_ALREADY_USED = 13, GC_EXPIRED = 14,
    GC_SAME_USER_ALREADY_CLAIMED = 16, GC_USER_ID_INVALID = 17, GC_SEARCH_QUERY_INVALID = 21, GC_CODE_INVALID = 29,
};

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}
void Error(httplib::Response& res, int status, int code) { Reply(res, status, json{{"code", code}}); }

std::optional<int64_t> ParseInt(const std::string& s) {
    if (s.empty() || s.size() > 18) return std::nullopt;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return std::nullopt;
    return std::atoll(s.c_str());
}

bool IsLetters(const std::string& s, size_t n) {
    if (s.size() != n) return false;
    for (char c : s)
        if (c < 'a' || c > 'z') return false;
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Valid UTF-8 without control characters other than line breaks.
bool IsCleanText(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\n') || c == 0x7f) return false;
            ++i;
            continue;
        }
        size_t n = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : 0;
        if (n == 0 || i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xc0) != 0x80) ++n;
    return n;
}

std::string Sha256Hex(std::string_view s) { return ec::ToHexLower(ec::Sha256(s)); }

} // namespace

struct GameServer::Impl {
    ServerSettings settings;
    ServerContent content;
    std::unique_ptr<IStorage> storage;
    ServerOptions options;
    Cipher cipher;
    httplib::Server http;
    std::thread thread;
    int port = 0;
    bool running = false;

    Impl(ServerSettings s, ServerContent c, std::unique_ptr<IStorage> st, ServerOptions o)
        : settings(std::move(s)), content(std::move(c)), storage(std::move(st)), options(std::move(o)),
          cipher(settings.password, settings.saltKey) {}

    int64_t Now() const {
        if (options.clock) return options.clock();
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    int64_t NowMs() const {
        if (options.clock) return options.clock() * 1000;
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    void LogLine(std::string_view line) const {
        if (options.log) options.log(line);
        else std::cerr << line << "\n";
    }

    // --- the checks every call passes -------------------------------------------------------

    // The plain header set: the client key and api version of the group. False (reply set) when
    // they do not match.
    bool CheckKey(const httplib::Request& req, httplib::Response& res, const std::string& key, int apiVersion) {
        if (!req.has_header("client_key")) {
            Error(res, 403, INVALID_API_KEY);
            return false;
        }
        if (!ec::ConstantTimeEquals(req.get_header_value("client_key"), key)) {
            Error(res, 403, WRONG_API_KEY);
            return false;
        }
        auto v = ParseInt(req.get_header_value("api_version"));
        if (!v) {
            Error(res, 400, INVALID_API_VERSION);
            return false;
        }
        if (*v != apiVersion) {
            Error(res, 400, WRONG_API_VERSION);
            return false;
        }
        return true;
    }

    // The security header: "data" must open with the shared cipher, carry the passphrase and
    // the same time as "time".
    bool CheckSecurity(const httplib::Request& req, httplib::Response& res) {
        auto plain = cipher.Open(req.get_header_value("data"));
        json j = plain ? json::parse(*plain, nullptr, false) : json();
        auto time = ParseInt(req.get_header_value("time"));
        bool ok = plain && j.is_object() && j.contains("2") && j["2"].is_number_integer() && j.contains("3") &&
                  j["3"].is_string() && time && j["2"].get<int64_t>() == *time &&
                  ec::ConstantTimeEquals(j["3"].get<std::string>(), settings.passphrase);
        if (!ok) Error(res, 403, FAIL);
        return ok;
    }

    // The session: its player, or nothing (reply set to 401 or 403).
    std::optional<Player> CheckSession(const httplib::Request& req, httplib::Response& res) {
        std::string token = req.get_header_value("session_token");
        if (token.empty() || token.size() > 256) {
            Error(res, 401, FAIL);
            return std::nullopt;
        }
        auto id = storage->SessionPlayer(Sha256Hex(token), Now());
        if (!id) {
            Error(res, 401, FAIL);
            return std::nullopt;
        }
        auto player = storage->GetPlayer(*id);
        if (!player) {
            Error(res, 401, PLAYER_NOT_FOUND);
            return std::nullopt;
        }
        // The identity the call names must be the session's own.
        if (req.has_header("auth_provider") || req.has_header("auth_token")) {
            auto provider = ParseInt(req.get_header_value("auth_provider"));
            if (!provider || *provider != player->provider || req.get_header_value("auth_token") != player->userId) {
                Error(res, 403, FAIL);
                return std::nullopt;
            }
        }
        return player;
    }

    // Client key, api version, security header (when asked) and session, in that order.
    std::optional<Player> Authenticate(const httplib::Request& req, httplib::Response& res, const std::string& key,
                                       int apiVersion, bool security) {
        if (!CheckKey(req, res, key, apiVersion)) return std::nullopt;
        if (security && !CheckSecurity(req, res)) return std::nullopt;
        return CheckSession(req, res);
    }

    // --- routes -----------------------------------------------------------------------------

    void Routes() {
        auto& s = settings;
        http.Get("/region", [this](const httplib::Request&, httplib::Response& res) {
            json info = {{"0", NowMs()}, {"1", settings.country}, {"2", settings.countryName}};
            res.status = 200;
            res.set_content(cipher.Seal(info.dump()), "text/plain");
        });
        http.Get("/config/get", [this](const httplib::Request&, httplib::Response& res) { Reply(res, 200, content.config); });
        http.Get("/version/check", [this](const httplib::Request& req, httplib::Response& res) { VersionCheck(req, res); });

        http.Post("/player/login", [this, &s](const httplib::Request& req, httplib::Response& res) {
            if (!CheckKey(req, res, s.clientKey, s.playerApiVersion)) return;
            Login(req, res);
        });
        http.Post("/player/update-info", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.playerApiVersion, true);
            if (p) UpdateInfo(*p, req, res);
        });
        http.Get("/event/get", [this, &s](const httplib::Request& req, httplib::Response& res) {
            if (Authenticate(req, res, s.clientKey, s.playerApiVersion, true)) Reply(res, 200, content.events);
        });
        http.Get("/social/get-comment", [this, &s](const httplib::Request& req, httplib::Response& res) {
            if (Authenticate(req, res, s.clientKey, s.socialApiVersion, false)) GetComments(req, res);
        });
        http.Post("/social/create-comment", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.socialApiVersion, false);
            if (p) CreateComment(*p, req, res);
        });
        http.Post("/social/like-comment", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.socialApiVersion, false);
            if (p) LikeComment(*p, req, res);
        });
        http.Post("/data/feature/check", [this](const httplib::Request& req, httplib::Response& res) {
            std::string feature = req.get_param_value("feature");
            bool on = content.features.contains(feature) && content.features[feature].is_boolean() &&
                      content.features[feature].get<bool>();
            Reply(res, 200, json{{"code", 0}, {"data", on}});
        });

        http.Get("/tournament/get-config", [this, &s](const httplib::Request& req, httplib::Response& res) {
            if (Authenticate(req, res, s.clientKey, s.tournamentApiVersion, true)) Reply(res, 200, TournamentConfig());
        });
        http.Get("/tournament/buy-energy", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.tournamentApiVersion, true);
            if (p) BuyEnergy(*p, req, res);
        });
        http.Get("/tournament/get-unclaimed-ranking", [this, &s](const httplib::Request& req, httplib::Response& res) {
            if (Authenticate(req, res, s.clientKey, s.tournamentApiVersion, true)) Reply(res, 200, json::array());
        });
        http.Get("/tournament/get-ranking", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.tournamentApiVersion, true);
            if (p) GetRanking(*p, req, res);
        });
        http.Get("/tournament/get-player-data", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.tournamentApiVersion, true);
            if (p) PlayerData(*p, res);
        });
        http.Post("/tournament/start", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.tournamentApiVersion, true);
            if (p) StartTournament(*p, res);
        });
        http.Post("/tournament/update-ranking", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.tournamentApiVersion, true);
            if (p) UpdateRanking(*p, req, res);
        });
        http.Post("/tournament/claim-reward", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.tournamentApiVersion, true);
            if (!p) return;
            json body = json::parse(req.body, nullptr, false);
            if (!body.is_object() || !body.contains("0") || !body["0"].is_array()) return Error(res, 400, TOURNAMENT_INVALID_DATA);
            Reply(res, 200, json::object()); // no ranking reward is waiting for anyone yet
        });
        http.Post("/tournament/set-vip", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.clientKey, s.tournamentApiVersion, true);
            if (!p) return;
            auto vip = ParseInt(req.get_param_value("vip"));
            if (!vip || *vip < 0 || *vip > 99) return Error(res, 400, TOURNAMENT_INVALID_VIP);
            if (!storage->SetVip(p->id, static_cast<int>(*vip))) return Error(res, 500, SERVER_ERROR);
            Reply(res, 200, json{{"code", 0}});
        });

        http.Post("/giftcode/claim", [this](const httplib::Request& req, httplib::Response& res) { ClaimGiftCode(req, res); });
        http.Get("/giftcode/admin/search", [this](const httplib::Request& req, httplib::Response& res) { AdminSearch(req, res); });

        http.Post("/data/save", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.backUpClientKey, s.backUpApiVersion, true);
            if (p) SaveBackup(*p, req, res);
        });
        http.Get("/data/load", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.backUpClientKey, s.backUpApiVersion, true);
            if (!p) return;
            auto body = storage->LoadBackup(p->id);
            if (!body) return Error(res, 500, SERVER_ERROR);
            res.status = 200;
            res.set_content(*body, "text/plain");
        });
        http.Post("/data/exception/log", [this, &s](const httplib::Request& req, httplib::Response& res) {
            auto p = Authenticate(req, res, s.backUpClientKey, s.backUpApiVersion, false);
            if (!p) return;
            if (req.body.size() > settings.maxExceptionBytes) return Error(res, 413, FAIL);
            if (!storage->LogException(p->id, req.body, req.get_header_value("game_version").substr(0, 32),
                                       req.get_header_value("device_model").substr(0, 64), Now()))
                return Error(res, 500, SERVER_ERROR);
            Reply(res, 200, json{{"code", 0}});
        });

        http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (res.body.empty()) Reply(res, res.status, json{{"code", res.status == 404 ? 3 : FAIL}});
        });
        http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            LogLine("[Server] A handler failed on " + req.path);
            Error(res, 500, SERVER_ERROR);
        });
        http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            if (options.logRequests) LogLine("[Server] " + req.method + " " + req.path + " " + std::to_string(res.status));
        });
        // The largest body any call may send: the backup body, plus some room for the request.
        http.set_payload_max_length(settings.maxBackupBytes + 4096);
        http.set_read_timeout(10, 0);
        http.set_write_timeout(10, 0);
        http.set_keep_alive_max_count(1000);
        http.set_keep_alive_timeout(5);
        // Replies go out at once, not held back for the client's next packet.
        http.set_tcp_nodelay(true);
        int threads = std::max(1, options.threads);
        http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    }

    void VersionCheck(const httplib::Request& req, httplib::Response& res) {
        auto version = ParseInt(req.get_param_value("version"));
        if (!version) return Error(res, 400, FAIL);
        int64_t minimum = content.version.value("minVersion", int64_t(0));
        int64_t latest = content.version.value("latestVersion", int64_t(0));
        int code = *version < minimum ? 2 : *version < latest ? 1 : 0;
        Reply(res, 200, json{{"code", code},
                             {"data",
                              {{"message", content.version.value("message", std::string())},
                               {"storeUrl", content.version.value("storeUrl", std::string())},
                               {"dateTime", "1970-01-01T00:00:00Z"}}}});
    }

    void Login(const httplib::Request& req, httplib::Response& res) {
        auto provider = ParseInt(req.get_param_value("auth_provider"));
        std::string userId = req.get_param_value("auth_token");
        std::string proof = req.get_param_value("auth_proof");
        if (!provider || *provider < 0 || *provider > 3 || userId.empty() || userId.size() > 128 || !IsCleanText(userId) ||
            proof.size() < 16 || proof.size() > 256)
            return Error(res, 400, FAIL);
        auto player = storage->FindPlayer(static_cast<int>(*provider), userId);
        if (!player) {
            // The first sign-in of an account binds its proof.
            auto saltBytes = ec::RandomBytes(16);
            if (!saltBytes) return Error(res, 500, SERVER_ERROR);
            std::string salt = ec::ToHexLower(*saltBytes);
            player = storage->CreatePlayer(static_cast<int>(*provider), userId, Sha256Hex(salt + proof), salt, Now());
            if (!player) player = storage->FindPlayer(static_cast<int>(*provider), userId); // made meanwhile
            if (!player) return Error(res, 500, SERVER_ERROR);
        }
        std::string hash, salt;
        if (!storage->GetProof(player->id, hash, salt)) return Error(res, 500, SERVER_ERROR);
        if (!ec::ConstantTimeEquals(Sha256Hex(salt + proof), hash)) return Error(res, 403, FAIL);
        auto tokenBytes = ec::RandomBytes(32);
        if (!tokenBytes) return Error(res, 500, SERVER_ERROR);
        std::string token = ec::ToHexLower(*tokenBytes);
        if (!storage->PutSession(Sha256Hex(token), player->id, Now() + settings.sessionSeconds))
            return Error(res, 500, SERVER_ERROR);
        Reply(res, 200, json{{"code", 0}, {"session_token", token}, {"player_id", std::to_string(player->id)},
                             {"name", player->name}, {"expires_in", settings.sessionSeconds}});
    }

    void UpdateInfo(const Player& p, const httplib::Request& req, httplib::Response& res) {
        std::string name = Trim(req.get_param_value("name"));
        std::string country = req.get_param_value("country");
        std::string language = req.get_param_value("language");
        if (name.empty() || Utf8Length(name) > 24 || !IsCleanText(name) || name.find('\n') != std::string::npos)
            return Error(res, 400, PLAYER_INVALID_NAME);
        if (!IsLetters(country, 2)) return Error(res, 400, PLAYER_INVALID_COUNTRY);
        if (!IsLetters(language, 2)) return Error(res, 400, PLAYER_INVALID_LANGUAGE);
        if (!storage->UpdateProfile(p.id, name, country, language)) return Error(res, 500, SERVER_ERROR);
        Reply(res, 200, json{{"code", 0}});
    }

    static json CommentJson(const Comment& c) {
        return json{{"0", std::to_string(c.id)}, {"1", c.language}, {"2", std::to_string(c.time)},
                    {"3", c.likes},              {"4", c.playerName}, {"5", c.message}};
    }

    bool ReadMapParams(const httplib::Request& req, httplib::Response& res, int& mode, int& map, std::string& language) {
        auto m = ParseInt(req.get_param_value("game_mode"));
        auto id = ParseInt(req.get_param_value("map_id"));
        language = req.get_param_value("language");
        if (!m || *m < 0 || *m > 6) {
            Error(res, 400, INVALID_GAME_MODE);
            return false;
        }
        if (!id || *id < 0 || *id > 10000) {
            Error(res, 400, INVALID_MAP);
            return false;
        }
        if (!IsLetters(language, 2)) {
            Error(res, 400, PLAYER_INVALID_LANGUAGE);
            return false;
        }
        mode = static_cast<int>(*m);
        map = static_cast<int>(*id);
        return true;
    }

    void GetComments(const httplib::Request& req, httplib::Response& res) {
        int mode = 0, map = 0;
        std::string language;
        if (!ReadMapParams(req, res, mode, map, language)) return;
        auto offset = ParseInt(req.get_param_value("offset"));
        if (!offset || *offset < 0 || *offset > 100000) return Error(res, 400, INVALID_COMMENT_OFFSET);
        json out = json::array();
        for (const Comment& c : storage->ListComments(mode, map, language, static_cast<int>(*offset), 20))
            out.push_back(CommentJson(c));
        Reply(res, 200, out);
    }

    void CreateComment(const Player& p, const httplib::Request& req, httplib::Response& res) {
        int mode = 0, map = 0;
        std::string language;
        if (!ReadMapParams(req, res, mode, map, language)) return;
        std::string message = Trim(req.get_param_value("message"));
        if (message.empty() || Utf8Length(message) > settings.maxCommentChars || !IsCleanText(message))
            return Error(res, 400, INVALID_COMMENT_MESSAGE);
        auto c = storage->AddComment(p.id, mode, map, language, message, Now());
        if (!c) return Error(res, 500, SERVER_ERROR);
        Reply(res, 200, CommentJson(*c));
    }

    void LikeComment(const Player& p, const httplib::Request& req, httplib::Response& res) {
        auto id = ParseInt(req.get_param_value("comment_id"));
        if (!id || *id <= 0) return Error(res, 400, INVALID_COMMENT_ID);
        switch (storage->LikeComment(*id, p.id)) {
            case LikeResult::Liked: return Reply(res, 200, json{{"code", 0}});
            case LikeResult::AlreadyLiked: return Error(res, 400, FAIL);
            case LikeResult::NotFound: return Error(res, 400, INVALID_COMMENT_ID);
            case LikeResult::Failed: return Error(res, 500, SERVER_ERROR);
        }
    }

    // --- tournament -------------------------------------------------------------------------

    const json& Section(const char* key) const {
        static const json empty = json::object();
        return content.tournament.contains(key) && content.tournament[key].is_object() ? content.tournament[key] : empty;
    }
    static int64_t Num(const json& j, const char* key, int64_t def) {
        return j.contains(key) && j[key].is_number_integer() ? j[key].get<int64_t>() : def;
    }

    json TournamentConfig() const {
        json config = content.tournament;
        if (!config.is_object()) config = json::object();
        config["6"] = Now();
        return config;
    }

    // 0 before the start; otherwise 1 + whole periods since the start. `maintenance` tells
    // whether the season's play time is over.
    int CurrentSeason(bool* maintenance = nullptr) const {
        const json& season = Section("1");
        int64_t start = Num(season, "4", 0), duration = Num(season, "0", 7 * 86400), pause = Num(season, "1", 0);
        int64_t now = Now();
        if (maintenance) *maintenance = false;
        if (now < start || duration + pause <= 0) return 0;
        int64_t since = now - start;
        if (maintenance) *maintenance = since % (duration + pause) >= duration;
        return static_cast<int>(1 + since / (duration + pause));
    }

    TournamentRecord Record(const Player& p) {
        const json& energy = Section("3");
        int64_t maxEnergy = Num(energy, "0", 5), reset = Num(energy, "3", 86400);
        auto r = storage->GetTournament(p.id);
        TournamentRecord t = r ? *r : TournamentRecord{};
        if (!r) {
            t.playerId = p.id;
            t.energy = static_cast<int>(maxEnergy);
            t.energyResetAt = Now();
            t.usedHeroes = "[]";
        } else if (reset > 0 && Now() - t.energyResetAt >= reset) {
            t.energy = std::max<int>(t.energy, static_cast<int>(maxEnergy));
            t.energyResetAt = Now();
        }
        int season = CurrentSeason();
        if (t.season != season) {
            t.season = season;
            t.bestScore = 0;
            t.bestWave = 0;
        }
        return t;
    }

    void BuyEnergy(const Player& p, const httplib::Request& req, httplib::Response& res) {
        TournamentRecord t = Record(p);
        int maxEnergy = static_cast<int>(Num(Section("3"), "0", 5));
        if (req.has_param("energy")) {
            auto e = ParseInt(req.get_param_value("energy"));
            if (!e || *e <= 0 || *e > maxEnergy) return Error(res, 400, TOURNAMENT_INVALID_ENERGY);
            t.energy = std::min<int>(t.energy + static_cast<int>(*e), maxEnergy * 2);
        } else {
            t.energy = std::max(t.energy, maxEnergy);
        }
        if (!storage->PutTournament(t)) return Error(res, 500, SERVER_ERROR);
        Reply(res, 200, json{{"code", 0}});
    }

    void StartTournament(const Player& p, httplib::Response& res) {
        bool maintenance = false;
        int season = CurrentSeason(&maintenance);
        if (season == 0) return Error(res, 400, TOURNAMENT_INVALID_SEASON);
        if (maintenance) return Error(res, 400, TOURNAMENT_IS_MAINTENANCE);
        TournamentRecord t = Record(p);
        int usage = static_cast<int>(Num(Section("3"), "1", 1));
        if (t.energy < usage) return Error(res, 400, TOURNAMENT_PLAYER_NOT_ENOUGH_ENERGY);
        t.energy -= usage;
        t.startedSeason = season;
        if (!storage->PutTournament(t)) return Error(res, 500, SERVER_ERROR);
        Reply(res, 200, json{{"code", 0}});
    }

    void UpdateRanking(const Player& p, const httplib::Request& req, httplib::Response& res) {
        if (req.body.size() > settings.maxFormBytes) return Error(res, 413, TOURNAMENT_INVALID_DATA);
        json play = json::parse(req.body, nullptr, false);
        auto intMember = [&](const char* k) -> std::optional<int64_t> {
            if (!play.is_object() || !play.contains(k) || !play[k].is_number_integer()) return std::nullopt;
            return play[k].get<int64_t>();
        };
        auto season = intMember("1"), wave = intMember("2"), early = intMember("3"), time = intMember("5");
        if (!season || !wave || !early || !time || *wave < 0 || *wave > 1000 || *early < 0 || *early > 100000 ||
            *time < 0 || (play.contains("4") && !play["4"].is_object()) || (play.contains("6") && !play["6"].is_array()))
            return Error(res, 400, TOURNAMENT_INVALID_DATA);
        TournamentRecord t = Record(p);
        if (t.startedSeason == 0) return Error(res, 400, TOURNAMENT_PLAYER_NOT_START);
        if (*season != t.startedSeason || t.startedSeason != t.season) {
            t.startedSeason = 0;
            storage->PutTournament(t);
            return Error(res, 400, TOURNAMENT_INVALID_SEASON);
        }
        const json& score = Section("7");
        int64_t total = *early * Num(score, "0", 1);
        json enemyScore = score.contains("1") && score["1"].is_object() ? score["1"] : json::object();
        if (play.contains("4"))
            for (auto& [enemy, count] : play["4"].items()) {
                if (!count.is_number_integer() || count.get<int64_t>() < 0 || count.get<int64_t>() > 100000)
                    return Error(res, 400, TOURNAMENT_INVALID_DATA);
                total += count.get<int64_t>() * Num(enemyScore, enemy.c_str(), 1);
            }
        t.startedSeason = 0;
        if (total > t.bestScore) {
            t.bestScore = total;
            t.bestWave = static_cast<int>(*wave);
            t.usedHeroes = play.contains("6") ? play["6"].dump() : "[]";
        }
        if (!storage->PutTournament(t)) return Error(res, 500, SERVER_ERROR);
        Reply(res, 200, json{{"code", 0}});
    }

    void GetRanking(const Player& p, const httplib::Request& req, httplib::Response& res) {
        auto type = ParseInt(req.get_param_value("type"));
        if (!type || *type < 0 || *type > 3) return Error(res, 400, TOURNAMENT_INVALID_RANKING_TYPE);
        TournamentRecord mine = Record(p);
        json list = json::array();
        int64_t order = 0;
        for (const RankingRow& r : storage->Ranking(mine.season, 100)) {
            json heroes = json::parse(r.record.usedHeroes, nullptr, false);
            if (!heroes.is_array()) heroes = json::array();
            ++order;
            if (*type <= 1)
                list.push_back(json{{"0", order}, {"1", r.player.name}, {"2", r.player.country}, {"3", heroes},
                                    {"4", r.record.bestScore}, {"5", r.record.bestWave}, {"6", 0}, {"7", json::object()}});
            else
                list.push_back(json{{"0", order}, {"1", std::to_string(r.player.id)}, {"2", r.player.name},
                                    {"3", r.player.country}, {"4", 0}, {"5", r.record.elo}, {"6", heroes},
                                    {"7", json::object()}});
        }
        if (*type == 0) return Reply(res, 200, json{{"1", list}, {"2", mine.energy}});
        Reply(res, 200, list);
    }

    void PlayerData(const Player& p, httplib::Response& res) {
        TournamentRecord t = Record(p);
        Reply(res, 200, json{{"0", std::to_string(p.id)}, {"1", p.name}, {"2", p.country}, {"3", p.language}, {"4", 0},
                             {"5", t.energy}, {"6", t.elo}, {"7", !p.name.empty()}, {"8", p.vip}});
    }

    // --- gift codes -------------------------------------------------------------------------

    void ClaimGiftCode(const httplib::Request& req, httplib::Response& res) {
        // The claim names its player by provider and user id; the session must be that player's.
        auto player = CheckSession(req, res);
        if (!player) return;
        auto gameId = ParseInt(req.get_param_value("game_id"));
        std::string code = Trim(req.get_param_value("code"));
        auto provider = ParseInt(req.get_param_value("login_provider"));
        std::string userId = Trim(req.get_param_value("user_id"));
        if (!gameId || *gameId != settings.giftCodeGameId) return Error(res, 400, GC_GAME_NOT_FOUND);
        if (userId.empty() || !provider) return Error(res, 400, GC_USER_ID_INVALID);
        if (*provider != player->provider || userId != player->userId) return Error(res, 403, GC_USER_ID_INVALID);
        if (code.empty() || code.size() > 64 || !IsCleanText(code)) return Error(res, 400, GC_CODE_INVALID);
        const json* found = nullptr;
        for (const json& c : content.giftCodes)
            if (c.is_object() && c.value("code", std::string()) == code) found = &c;
        if (!found) return Error(res, 400, GC_NOT_FOUND);
        if (Num(*found, "expires", 0) > 0 && Now() > Num(*found, "expires", 0)) return Error(res, 400, GC_EXPIRED);
        int64_t limit = Num(*found, "max_claims", 0);
        if (limit > 0 && storage->CountGiftCodeClaims(code) >= limit) return Error(res, 400, GC_ALREADY_USED);
        bool failed = false;
        if (!storage->ClaimGiftCode(code, player->id, Now(), failed))
            return failed ? Error(res, 500, GC_FAIL) : Error(res, 400, GC_SAME_USER_ALREADY_CLAIMED);
        Reply(res, 200, found->contains("reward") ? (*found)["reward"] : json{{"item", json::array()}});
    }

    void AdminSearch(const httplib::Request& req, httplib::Response& res) {
        // Only the admin credential of the server's settings opens this; a player's session
        // never does.
        std::string key = req.get_header_value("admin_key");
        if (key.empty()) return Error(res, 401, PLAYER_IS_NOT_ADMIN);
        if (settings.adminKey.empty() || !ec::ConstantTimeEquals(key, settings.adminKey))
            return Error(res, 403, PLAYER_IS_NOT_ADMIN);
        std::string code = Trim(req.get_param_value("code")), userId = Trim(req.get_param_value("user_id"));
        if (code.empty() && userId.empty()) return Error(res, 400, GC_SEARCH_QUERY_INVALID);
        json out = json::array();
        for (const auto& c : storage->SearchGiftCodeClaims(code, userId))
            out.push_back(json{{"code", c.code}, {"user_id", c.userId}, {"time", c.time}});
        Reply(res, 200, out);
    }

    // --- backup -----------------------------------------------------------------------------

    void SaveBackup(const Player& p, const httplib::Request& req, httplib::Response& res) {
        if (req.body.empty() || req.body.size() > settings.maxBackupBytes) return Error(res, 413, FAIL);
        auto gameId = ParseInt(req.get_header_value("game_id"));
        if (!gameId || *gameId != settings.backUpGameId) return Error(res, 400, FAIL);
        auto type = ParseInt(req.get_header_value("type"));
        if (!type || (*type != 0 && *type != 1)) return Error(res, 400, FAIL);
        // Refused unless it expands to the saved state's JSON object: a damaged body would
        // otherwise replace the player's good backup.
        auto plain = ExpandBackupBody(req.body, settings.maxBackupPlainBytes);
        if (!plain) return Error(res, 400, FAIL);
        json state = json::parse(*plain, nullptr, false);
        if (!state.is_object()) return Error(res, 400, FAIL);
        if (!storage->SaveBackup(p.id, req.body, static_cast<int>(*type), req.get_header_value("description").substr(0, 200),
                                 req.get_header_value("game_version").substr(0, 32),
                                 req.get_header_value("device_model").substr(0, 64), Now()))
            return Error(res, 500, SERVER_ERROR);
        Reply(res, 200, json{{"code", 0}});
    }
};

GameServer::GameServer(ServerSettings settings, ServerContent content, std::unique_ptr<IStorage> storage, ServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(content), std::move(storage), std::move(options))) {
    impl_->Routes();
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start() {
    if (impl_->running) return true;
    if (!impl_->cipher.Valid()) return false;
    int port = impl_->options.port;
    if (port == 0) port = impl_->http.bind_to_any_port(impl_->options.host);
    else if (!impl_->http.bind_to_port(impl_->options.host, port)) port = -1;
    if (port <= 0) return false;
    impl_->port = port;
    impl_->running = true;
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    // Stop must find it listening, or it would have nothing to stop.
    while (!impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

bool GameServer::Run() {
    if (!impl_->cipher.Valid()) return false;
    int port = impl_->options.port;
    if (port == 0) port = impl_->http.bind_to_any_port(impl_->options.host);
    else if (!impl_->http.bind_to_port(impl_->options.host, port)) port = -1;
    if (port <= 0) return false;
    impl_->port = port;
    impl_->running = true;
    impl_->LogLine("[Server] Listening on " + BaseUrl());
    return impl_->http.listen_after_bind();
}

void GameServer::Stop() {
    if (!impl_ || !impl_->running) return;
    impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->running = false;
}

int GameServer::Port() const { return impl_->port; }
std::string GameServer::BaseUrl() const { return "http://" + impl_->options.host + ":" + std::to_string(impl_->port) + "/"; }
IStorage& GameServer::Storage() { return *impl_->storage; }

std::string DefaultContentDir() { return GW_GAMESERVER_DATA_DIR; }
std::string DefaultSettingsPath(const std::string& assetsDir) {
    return (std::filesystem::path(assetsDir.empty() ? std::string(GW_ASSETS_DIR) : assetsDir) / "settings" / "server.json")
        .string();
}

namespace {
std::mutex g_embeddedMutex;
std::unique_ptr<GameServer> g_embedded;
} // namespace

std::string StartEmbedded(const std::string& dataDir, const std::string& assetsDir) {
    std::lock_guard lock(g_embeddedMutex);
    if (g_embedded) return g_embedded->BaseUrl();
    std::string error;
    ServerSettings settings;
    ServerContent content;
    if (!settings.Load(DefaultSettingsPath(assetsDir), error) || !content.Load(DefaultContentDir(), error)) {
        std::cerr << "[Server] The embedded server cannot start: " << error << "\n";
        return {};
    }
    if (const char* admin = std::getenv("GATEWATCH_ADMIN_KEY")) settings.adminKey = admin;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    auto storage = OpenStorage((std::filesystem::path(dataDir) / "gameserver.sqlite").string(), error);
    if (!storage) {
        std::cerr << "[Server] The embedded server's database cannot be opened: " << error << "\n";
        return {};
    }
    ServerOptions options;
    options.threads = 4;
    auto server = std::make_unique<GameServer>(std::move(settings), std::move(content), std::move(storage), options);
    if (!server->Start()) {
        std::cerr << "[Server] The embedded server cannot bind a loopback port\n";
        return {};
    }
    g_embedded = std::move(server);
    return g_embedded->BaseUrl();
}

void StopEmbedded() {
    std::lock_guard lock(g_embeddedMutex);
    g_embedded.reset();
}

} // namespace gameserver
