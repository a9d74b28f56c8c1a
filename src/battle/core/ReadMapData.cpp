/*
 * Reads a map's text into GameData, in two forms: a plain map, whose rows go into the battle as
 * they are read, and a tournament map, whose waves are gathered first because a row may repeat an
 * earlier wave. In both, the first row also carries the settings of the whole map. The cell
 * helpers throw MapFileError on a bad value, and the two readers catch it, log one line, clear the
 * spawns and return false. A good read ends in Done, which settles the wave count shown and raises
 * the event.
 */
#include "battle/core/ReadMapData.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "battle/core/GameData.h"
#include "battle/core/StartGameData.h"
#include "battle/core/map/MapController.h"
#include "data/hub/BaseData.h"
#include "data/table/CSVReader.h"
#include "data/table/DataRow.h"
#include "engine/core/Resources.h"
#include "foundation/events/EventManager.h"
#include "foundation/core/Log.h"

namespace Gameplay {

namespace {

// Carries the reason for a refusal from the helpers up to the readers. They catch this type alone,
// so other exceptions pass through to the caller.
struct MapFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The bounds of a map file's numbers: wide enough for any designed map, narrow enough that no
// file can ask for a vast battle or overflow a count.
constexpr int kMaxWaves = 200;
// A plain map is measured by its rows, a tournament map by its spawns with the repeated ones
// included.
constexpr size_t kMaxSpawns = 20000;
constexpr int kMaxGold = 1000000;
constexpr int kMaxHealth = 100000;
constexpr int kMaxSeconds = 3600;   // the wave timers
constexpr float kMaxDelay = 600.0f; // seconds before one spawn
constexpr int kMaxBonusGem = 1000;
constexpr int kMaxOrdinal = 1000000;
// These are percent, as in the file, while GetFloatValue returns fractions; the check in the
// tournament reader divides them by 100 to match.
constexpr float kMinIncrease = -100.0f, kMaxIncrease = 10000.0f; // percent
constexpr int kMaxTowerLockNumber = 999;

// Quotes are stripped along with blanks, and a carriage return at the end too, so a quoted "12" at
// the end of a line reads as 12.
std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '"')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '"' || s[b - 1] == '\r')) --b;
    return std::string(s.substr(a, b - a));
}

std::string Where(const DataRow& row, const std::string& key) {
    return "line " + std::to_string(row.Line()) + ", column \"" + key + "\"";
}

bool ParseInt(const std::string& text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    // Parsing has to reach the end of the text: "12a" is refused although out already holds 12. A
    // leading plus sign, an empty text and a number too large for int are refused as well.
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty();
}

bool ParseFloat(const std::string& text, float& out) {
    if (text.empty()) return false;
    // strtof sets errno on a range error but does not reset it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // "nan" and "inf" pass here, which is why the range checks also ask for a finite value.
    return errno == 0 && end == text.c_str() + text.size();
}

// A cell that must be there and hold a value its parser takes; `what` names the kind it must be.
template <class T>
T Required(const DataRow& row, const std::string& key, bool (*parse)(const std::string&, T&), const char* what) {
    const std::string* cell = row.Find(key);
    if (!cell) throw MapFileError("missing " + Where(row, key));
    T v = 0;
    // The parser gets the trimmed text, while the message quotes the cell as it stands in the
    // file.
    if (!parse(Trim(*cell), v))
        throw MapFileError(std::string("not ") + what + " at " + Where(row, key) + ": \"" + *cell + "\"");
    return v;
}

// Sets no range. The enemy id and the repeated wave are read through it and checked later, against
// the enemy list and the waves so far.
int RequiredInt(const DataRow& row, const std::string& key) { return Required(row, key, ParseInt, "a whole number"); }

float RequiredFloat(const DataRow& row, const std::string& key) { return Required(row, key, ParseFloat, "a number"); }

int BoundedInt(const DataRow& row, const std::string& key, int lo, int hi) {
    // Both ends of the range are allowed.
    int v = RequiredInt(row, key);
    if (v < lo || v > hi)
        throw MapFileError(std::to_string(v) + " outside " + std::to_string(lo) + "-" + std::to_string(hi) + " at " +
                           Where(row, key));
    return v;
}

float BoundedFloat(const DataRow& row, const std::string& key, float lo, float hi) {
    // A NaN compares false with both bounds and would slip past them, hence the separate finite
    // test below.
    float v = RequiredFloat(row, key);
    if (!std::isfinite(v) || v < lo || v > hi)
        throw MapFileError("\"" + *row.Find(key) + "\" outside " + std::to_string(lo) + "-" + std::to_string(hi) +
                           " at " + Where(row, key));
    return v;
}

// Present and not empty: parsed (a bad cell is an error); otherwise `fallback`.
int OptionalInt(const DataRow& row, const std::string& key, int fallback) {
    const std::string* cell = row.Find(key);
    // A missing column and a blank cell count the same; any other text has to be a whole number.
    if (!cell || Trim(*cell).empty()) return fallback;
    return RequiredInt(row, key);
}

// Reads locks written as id_level_branch and joined by '@': "1_2_0@3_4_2" gives {1, 2, 0} and {3,
// 4, 2}. The column must exist, but its cell may be blank, which locks nothing.
std::vector<TowerInfo> ParseTowerLock(const DataRow& row) {
    const std::string* cell = row.Find("tower_lock");
    if (!cell) throw MapFileError("missing " + Where(row, "tower_lock"));
    std::vector<TowerInfo> out;
    std::string text = Trim(*cell);
    size_t start = 0;
    // start may equal the size after a trailing '@'; the piece is then empty and is skipped.
    while (start <= text.size()) {
        size_t at = text.find('@', start);
        std::string piece = Trim(std::string_view(text).substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (!piece.empty()) {
            int v[3] = {0, 0, 0};
            size_t p = 0;
            for (int k = 0; k < 3; ++k) {
                size_t u = piece.find('_', p);
                std::string part = piece.substr(p, u == std::string::npos ? std::string::npos : u - p);
                // The first two numbers must be followed by '_', so "1_2" is refused instead of
                // getting a branch of 0.
                if (!ParseInt(part, v[k]) || (k < 2 && u == std::string::npos) || v[k] < 0 || v[k] > kMaxTowerLockNumber)
                    throw MapFileError("bad tower lock \"" + piece + "\" at " + Where(row, "tower_lock"));
                p = u == std::string::npos ? piece.size() : u + 1;
            }
            out.emplace_back(v[0], v[1], v[2]);
        }
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

void AddOrThrow(GameData& data, int wave, int no, float time, int id, int gate, float hp, float dmg, float arm,
                float res, float spd, int lane) {
    // Checked here, so that the one line of the refusal says what is wrong.
    if (wave > int(data.enemyWaves.size()))
        throw MapFileError("wave " + std::to_string(wave) + " skips a wave (waves so far: " +
                           std::to_string(data.enemyWaves.size()) + ")");
    // listEnemy is sized by ClearListEnemy, so the lists have to be cleared before spawns are
    // added.
    if (id < 0 || id >= int(data.listEnemy.size()))
        throw MapFileError("unknown enemy id " + std::to_string(id) + " in wave " + std::to_string(wave));
    if (!data.AddEnemy(wave, no, time, id, gate, hp, dmg, arm, res, spd, lane))
        throw MapFileError("spawn " + std::to_string(no) + " of wave " + std::to_string(wave) + " rejected");
}

// The settings both forms share.
void ReadCommonSettings(GameData& data, const DataRow& r0) {
    data.StartGold = BoundedInt(r0, "gold", 0, kMaxGold);
    // Lives start at 1 at least, while gold may be 0.
    data.TotalHealth = BoundedInt(r0, "health", 1, kMaxHealth);
    data.TimeShowButtonNextWave = BoundedInt(r0, "time_show_button_next", 0, kMaxSeconds);
    data.TimeAutoNextWave = BoundedInt(r0, "time_auto_next_wave", 0, kMaxSeconds);
    if (r0.Has("limit_total_wave")) {
        const std::string* cell = r0.Find("limit_total_wave");
        // A blank cell leaves the limit alone. With a limit of 0, Done later shows the full number
        // of waves.
        if (!Trim(*cell).empty()) data.SetLimitWaveDisplay(BoundedInt(r0, "limit_total_wave", 0, kMaxWaves));
    }
}

// A gate of the battle's map: below the limit, and one the map has once its map is made (a
// spawn at a gate the map lacks would never walk, and its wave never start).
int Gate(const DataRow& row) {
    int gate = BoundedInt(row, "gate", 0, ReadMapData::MAX_GATES - 1);
    const auto* map = Map::MapController::Instance();
    // Before the map is made, or while it has no lines, the fixed limit alone applies. A map with
    // two lines takes gates 0 and 1.
    if (map && !map->lines.empty() && gate >= int(map->lines.size()))
        throw MapFileError("gate " + std::to_string(gate) + " at " + Where(row, "gate") + " is not on the map (it has " +
                           std::to_string(map->lines.size()) + ")");
    return gate;
}

void Fail(GameData& data, const std::string& name, const std::string& what) {
    Log::Error("[MapData] Map file \"" + name + "\" not read: " + what);
    // A plain map adds its spawns row by row, so those before the bad row are already in and must
    // go.
    data.ClearListEnemy();
    // ClearListEnemy does not touch the wave total, so it is reset here.
    data.TotalWave = 0;
}

// A file read whole: the waves shown are counted and the read is announced.
bool Done(GameData& data) {
    // Comes before the event, so that a listener reads the final count.
    data.CalculateLimitWaveDisplay();
    EventManager::OnReadMapDataDone();
    return true;
}

bool IsBoss(int id) {
    // This list decides StartGameData::bossId; the gate icons in GameData go by
    // ConfigStatics::listBossEnemyId, so look at both when adding a boss.
    const auto& bosses = BaseData::Instance().configMap.listBossId;
    return std::find(bosses.begin(), bosses.end(), id) != bosses.end();
}

} // namespace

// Turns a percent cell into a fraction: "25" gives 0.25. A missing or blank cell gives 0 and other
// text throws. MapFileError is local to these functions, so a caller elsewhere would catch it as
// std::runtime_error.
float ReadMapData::GetFloatValue(const DataRow& row, const std::string& key) {
    const std::string* cell = row.Find(key);
    if (!cell) return 0;
    std::string t = Trim(*cell);
    if (t.empty()) return 0;
    float v = 0;
    if (!ParseFloat(t, v)) throw MapFileError("not a number at " + Where(row, key) + ": \"" + *cell + "\"");
    return v / 100.0f;
}

bool ReadMapData::StartReadMap(std::string_view text, const std::string& name) {
    GameData& data = GameData::Instance();
    data.ClearListEnemy();
    auto rows = CSVReader::Read(text, name);
    // A new map file says for itself whether it holds a boss.
    StartGameData::bossId = -1;
    try {
        // Checked first, because the settings are taken from rows[0].
        if (rows.empty()) throw MapFileError("no rows");
        const DataRow& r0 = rows[0];
        ReadCommonSettings(data, r0);
        data.rate3Star = BoundedInt(r0, "rate_3_star", 0, kMaxHealth);
        data.rate2Star = BoundedInt(r0, "rate_2_star", 0, kMaxHealth);
        auto gem = [&](const char* key) {
            const std::string* cell = r0.Find(key);
            // The bonus range is optional: a missing column or a blank cell counts as 0, but a
            // number out of range refuses the map.
            return cell && !Trim(*cell).empty() ? BoundedInt(r0, key, 0, kMaxBonusGem) : 0;
        };
        data.MinBonusGem = gem("min_bonus_gem");
        data.MaxBonusGem = gem("max_bonus_gem");
        data.listLock = ParseTowerLock(r0);
        if (rows.size() > kMaxSpawns) throw MapFileError("more than " + std::to_string(kMaxSpawns) + " spawns");
        // The first row is read again here, since it is a spawn as well as the settings.
        for (const DataRow& row : rows) {
            // A row's cells are checked before its difficulty is looked at, so a bad wave, time or
            // gate refuses the map even in a row that would be left out.
            int wave = BoundedInt(row, "wave", 0, kMaxWaves - 1);
            int no = BoundedInt(row, "no", 0, kMaxOrdinal);
            float time = BoundedFloat(row, "time", 0, kMaxDelay);
            int id = RequiredInt(row, "enemy_id");
            int gate = Gate(row);
            int lane = OptionalInt(row, "lane", -1);
            // A row that asks for a harder difficulty than the battle's is left out.
            if (OptionalInt(row, "difficulty", 0) > int(StartGameData::selectedDifficulty)) continue;
            // Waves must follow on from those already added. If the rows of wave 1 were all left
            // out for their difficulty, a row of wave 2 is refused as skipping a wave, and the map
            // with it.
            AddOrThrow(data, wave, no, time, id, gate, 0, 0, 0, 0, 0, lane);
            // Rows left out above do not count, and with several bosses the last one in the file
            // stays.
            if (IsBoss(id)) StartGameData::bossId = id;
        }
    } catch (const MapFileError& e) {
        Fail(data, name, e.what());
        return false;
    }
    return Done(data);
}

bool ReadMapData::ReadMapTournament(int id) {
    const auto& list = BaseData::Instance().tournament_map_data;
    if (id < 0 || id >= int(list.size())) {
        // A wrong id clears the battle's spawns too, so those of an earlier map do not remain.
        Fail(GameData::Instance(), "tournament " + std::to_string(id), "no such tournament map");
        return false;
    }
    auto text = engine::Resources::LoadText(list[size_t(id)]);
    // A text that cannot be loaded goes on as an empty one and is left to the reader to refuse,
    // which puts the map's name in the log.
    return ReadMapTournamentText(text ? *text : std::string(), list[size_t(id)]);
}

bool ReadMapData::ReadMapTournamentText(std::string_view text, const std::string& name) {
    GameData& data = GameData::Instance();
    data.ClearListEnemy();
    auto rows = CSVReader::Read(text, name);
    // Waves are kept aside until the last row is read, because a row with a loop number copies
    // spawns from here.
    std::vector<std::vector<TournamentWaveItem>> waves;
    try {
        if (rows.empty()) throw MapFileError("no rows");
        const DataRow& r0 = rows[0];
        ReadCommonSettings(data, r0);
        size_t spawns = 0;
        for (const DataRow& row : rows) {
            // The order is health, damage, armor, resistance, move speed; the assignments by index
            // further down rely on it.
            float inc[5] = {GetFloatValue(row, "health_increment"), GetFloatValue(row, "damage_increment"),
                            GetFloatValue(row, "armor_increment"), GetFloatValue(row, "resistance_increment"),
                            GetFloatValue(row, "move_increment")};
            for (float f : inc)
                if (!std::isfinite(f) || f < kMinIncrease / 100 || f > kMaxIncrease / 100)
                    throw MapFileError("an increase outside " + std::to_string(int(kMinIncrease)) + "-" +
                                       std::to_string(int(kMaxIncrease)) + " percent at line " + std::to_string(row.Line()));
            const std::string* loop = row.Find("loop");
            // The column must exist even if it is blank throughout, since it tells the two kinds
            // of row apart: blank for a spawn, a number for the wave to repeat.
            if (!loop) throw MapFileError("missing " + Where(row, "loop"));
            int wave = BoundedInt(row, "wave", 0, kMaxWaves - 1);
            if (Trim(*loop).empty()) {
                if (++spawns > kMaxSpawns) throw MapFileError("more than " + std::to_string(kMaxSpawns) + " spawns");
                TournamentWaveItem item;
                item.Wave = wave;
                item.no = BoundedInt(row, "no", 0, kMaxOrdinal);
                item.time = BoundedFloat(row, "time", 0, kMaxDelay);
                item.id = RequiredInt(row, "enemy_id");
                item.gate = Gate(row);
                item.Lane = OptionalInt(row, "lane", -1);
                item.HealthIncrease = inc[0];
                item.DamageIncrease = inc[1];
                item.ArmorIncrease = inc[2];
                item.ResistanceIncrease = inc[3];
                item.MoveSpeedIncrease = inc[4];
                // Makes room up to this wave. If the first row is for wave 3, waves 0 to 2 stand
                // empty until they are filled or dropped at the end.
                if (int(waves.size()) < wave + 1) waves.resize(size_t(wave) + 1);
                waves[size_t(wave)].push_back(item);
            } else {
                int from = RequiredInt(row, "loop");
                // Done before the check of from, so a row may repeat its own wave as gathered so
                // far.
                if (int(waves.size()) < wave + 1) waves.resize(size_t(wave) + 1);
                if (from < 0 || from >= int(waves.size()))
                    throw MapFileError("repeats wave " + std::to_string(from) + " that is not there yet at " +
                                       Where(row, "loop"));
                // Counted before the copy is made. A lone spawn whose wave keeps repeating itself
                // doubles each time, and the fifteenth repeat would make 32768, which is refused.
                spawns += waves[size_t(from)].size();
                if (spawns > kMaxSpawns)
                    throw MapFileError("more than " + std::to_string(kMaxSpawns) + " spawns once wave " +
                                       std::to_string(from) + " is repeated at " + Where(row, "loop"));
                // A separate copy is needed: from may be this very wave, and a vector must not be
                // given its own elements as the range to insert.
                std::vector<TournamentWaveItem> copy = waves[size_t(from)];
                for (auto& c : copy) {
                    c.SetWave(wave);
                    // The row's increases replace the copied ones and are not added to them: a
                    // spawn at 0.2 repeated with 50 percent gets 0.5. Number, delay, enemy, gate
                    // and lane stay as they were.
                    c.HealthIncrease = inc[0];
                    c.DamageIncrease = inc[1];
                    c.ArmorIncrease = inc[2];
                    c.ResistanceIncrease = inc[3];
                    c.MoveSpeedIncrease = inc[4];
                }
                auto& dest = waves[size_t(wave)];
                // Appended, so one wave can be built from several repeats and from spawns of its
                // own.
                dest.insert(dest.end(), copy.begin(), copy.end());
            }
        }
        // A spawn the battle refuses is logged and the rest of its wave is skipped; the other
        // waves are still added. A wave left with no spawn at all is dropped, and the waves after
        // it close up, so that the battle's waves stay numbered without a gap.
        int dropped = 0;
        for (size_t w = 0; w < waves.size(); ++w) {
            // The number the battle uses: if wave 1 of three ends up empty, wave 2 of the file is
            // added as wave 1.
            const int wave = int(w) - dropped;
            for (const auto& it : waves[w]) {
                try {
                    AddOrThrow(data, wave, it.no, it.time, it.id, it.gate, it.HealthIncrease, it.DamageIncrease,
                               it.ArmorIncrease, it.ResistanceIncrease, it.MoveSpeedIncrease, it.Lane);
                } catch (const MapFileError& e) {
                    // w is the wave's number in the file; the reason after it may name the
                    // battle's own number, which is lower once a wave was dropped.
                    Log::Error("[MapData] Tournament map \"" + name + "\": the rest of wave " + std::to_string(w) +
                               " is skipped: " + e.what());
                    break;
                }
            }
            // The battle holds a wave at this number if at least one spawn got in, so a wave cut
            // short after its first spawn still counts.
            if (int(data.enemyWaves.size()) <= wave) ++dropped;
        }
        // Thrown inside the outer try, so a map with nothing usable ends in the same refusal as a
        // bad cell.
        if (data.enemyWaves.empty()) throw MapFileError("no wave has a spawn the battle takes");
    } catch (const MapFileError& e) {
        Fail(data, name, e.what());
        return false;
    }
    return Done(data);
}

} // namespace Gameplay
