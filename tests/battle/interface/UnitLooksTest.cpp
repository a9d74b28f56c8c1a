// Every enemy and hero is drawn as what its name and description say: a table of each kind's
// English name and the package pictures that show that kind, checked against every art row that
// draws it (its still, each of its animations, its encyclopedia icon and portrait). A row mapped to
// another creature (a wolf drawn as an ogre) fails here with its path and file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/ArtTable.h"

namespace {

// The English texts, key to text (the names hold no commas; quoted texts are read as they stand).
std::map<std::string, std::string> EnglishTexts() {
    std::map<std::string, std::string> texts;
    std::ifstream in(std::string(GW_ASSETS_DIR) + "/texts/en.csv");
    std::string line;
    while (std::getline(in, line)) {
        const size_t comma = line.find(',');
        if (comma != std::string::npos) texts[line.substr(0, comma)] = line.substr(comma + 1);
    }
    return texts;
}

struct Look {
    std::string path;   // the battle sprite path; its animations are path + "/idle" ...
    std::string name;   // the English name the player reads
    std::string token;  // what every picture file of the kind has in its package path
    std::vector<std::string> icons;  // icon and portrait rows of the kind
};

std::vector<Look> Looks() {
    struct E {
        int id;
        const char* name;
        const char* token;
        const char* portrait;  // a portrait of its own where the package has one, else the unit's picture
    };
    const E enemies[] = {
        {0, "Goblin", "goblins/spearman", "goblins/spearman"},
        {1, "Orc", "orcs/grunt", "orcs/grunt"},
        {2, "Warg Rider", "goblins/wolf-rider", "goblins/wolf-rider"},
        {3, "Bowman", "orcs/archer", "orcs/archer"},
        {4, "Goblin Cut-throw", "orcs/assassin", "orcs/assassin"},  // the small orc that throws knives
        {5, "Enemy Mage", "undead-necromancers/adept", "dark-adept"},
        {6, "Warg", "monsters/wolf", "monsters/wolf"},
        {7, "Orc Shaman", "goblins/rouser", "goblins/rouser"},
        {8, "Orc Warlord", "orcs/warlord", "orcs/warlord"},
        {9, "Moggun", "trolls/warrior", "troll-warrior"},
        {10, "Troll", "trolls/grunt", "trolls/troll"},
        {11, "Ice Troll", "trolls/whelp", "trolls/whelp"},
        {12, "Ice Troll Ranger", "trolls/lobber", "troll-rocklobber"},
        {13, "Yeti", "monsters/yeti", "monsters/yeti"},
        {14, "Dark-wings", "undead/bat", "monsters/bat"},
        {15, "Corrupted Centaur", "undead-skeletal/chocobone", "zombie-beastrider"},
        {16, "Rezovur", "undead-skeletal/deathknight", "death-knight"},
        {17, "Red Spider", "monsters/spider", "giant-spider"},
        {18, "Green Spider", "monsters/spider", "giant-spider"},
        {19, "Baby Spider", "monsters/spider", "giant-spider"},
        {20, "Orc Berserker", "orcs/warrior", "orcs/warrior"},
        {21, "Spider Matriarch", "monsters/spider", "giant-spider"},
        {22, "Harpy", "monsters/gryphon", "monsters/gryphon"},
        {23, "Corrupted Dryad", "elves-wood/druid", "elves/druid"},
        {24, "Corrupted Ent", "woses/wose", "woses/wose"},
        {25, "Elora", "drakes/flameheart", "drakes/flameheart"},
        {26, "Grando General", "dunefolk/soldier/warmaster", "dunefolk/soldier/warmaster"},
        {27, "Grando Archer", "dunefolk/burner/burner+female", "dunefolk/burner/burner+female"},
        {28, "Grando Druid", "dunefolk/herbalist", "dunefolk/herbalist"},
        {29, "Wyvern Rider", "dunefolk/wyvern-rider", "drakes/glider"},
        {30, "Narazal Mother", "monsters/giant-mudcrawler", "monsters/giant-mudcrawler"},
        {31, "Dismounted Orc", "goblins/impaler", "goblins/impaler"},
        {32, "Grando Warrior", "dunefolk/soldier/spearguard", "dunefolk/soldier/spearguard"},
        {33, "King Julius", "undead-necromancers/ancient-lich", "ancient-lich"},
    };
    struct H {
        int id, skin;
        const char* name;
        const char* token;
        const char* portrait;
    };
    const H heroes[] = {
        {0, 0, "Ziri", "human-loyalists/lieutenant", "humans/lieutenant"},
        {0, 1, "Ziri", "human-loyalists/general", "humans/general"},
        {2, 0, "Zedad", "elves-wood/archer+female", "elves/archer+female"},  // an archer
        {2, 1, "Zedad", "elves-wood/marksman+female", "elves/marksman+female"},
        {3, 0, "Zevire", "elves-wood/sorceress", "elves/sorceress"},
        {4, 0, "Zelos", "undead-necromancers/dark-sorcerer", "humans/necromancer"},  // raises the dead
        {4, 1, "Zelos", "undead-necromancers/necromancer", "humans/necromancer"},
        {5, 0, "Dorov", "human-magi/arch-mage+female", "mage-arch+female"},  // her orbs
        {6, 0, "Thraldin", "dwarves/runesmith", "dwarves/runemaster"},      // his hammer
        {6, 1, "Thraldin", "dwarves/runemaster", "dwarves/runemaster"},
        {8, 0, "Vuravodo", "undead-necromancers/lich", "undead/lich"},  // a life that refuses to end
        {8, 1, "Vuravodo", "undead-necromancers/ancient-lich", "undead/ancient-lich"},
        {9, 0, "Ruve", "elves-wood/shyde", "elves/shyde"},
        {12, 0, "Zerovor", "human-loyalists/javelineer", "humans/javelineer"},  // his spear
        {12, 1, "Zerovor", "human-loyalists/lancer", "humans/lancer"},         // rode with the dragoons
    };
    std::vector<Look> looks;
    for (const E& e : enemies) {
        const std::string id = std::to_string(e.id);
        looks.push_back({"Enemies/enemy_" + id, e.name, e.token, {"EnemiesIcons/enemy_miniicon_" + id}});
        looks.push_back({"", e.name, e.portrait, {"GuideEnemies/guide_" + id}});
    }
    for (const H& h : heroes) {
        const std::string s = std::to_string(h.id) + "_" + std::to_string(h.skin);
        const std::string folder = "HerosIcons/Hero_" + std::to_string(h.id) + "/";
        looks.push_back({"Heros/hero_" + s, h.name, h.token, {}});
        looks.push_back({"", h.name, h.portrait, {folder + "hero_icon_" + s, folder + "hero_large_" + s}});
    }
    return looks;
}

TEST(UnitLooksTest, EveryEnemyAndHeroIsDrawnAsWhatItsNameSays) {
    engine::Resources::SetRoot(GW_ASSETS_DIR);
    const auto rows = engine::art::LoadTables("");
    const auto texts = EnglishTexts();
    const auto looks = Looks();
    // The names the table was written for: a renamed kind is looked at again.
    for (int id = 0; id <= 33; ++id) {
        const std::string key = "enemy/enemy_name" + std::to_string(id);
        ASSERT_TRUE(texts.count(key)) << key;
        bool named = false;
        for (const Look& l : looks)
            if (l.path == "Enemies/enemy_" + std::to_string(id)) named = l.name == texts.at(key);
        EXPECT_TRUE(named) << key << " reads \"" << texts.at(key) << "\"";
    }
    size_t checked = 0;
    for (const Look& look : looks) {
        std::vector<std::string> paths = look.icons;
        if (!look.path.empty()) {
            paths.push_back(look.path);
            for (const char* anim : {"/idle", "/move", "/attack", "/hit", "/die"}) paths.push_back(look.path + anim);
        }
        for (const std::string& p : paths) {
            SCOPED_TRACE(look.name + ": " + p);
            auto it = rows.find(p);
            ASSERT_NE(it, rows.end()) << "no art row";
            ASSERT_FALSE(it->second.files.empty());
            for (const std::string& f : it->second.files) {
                EXPECT_NE(f.find(look.token), std::string::npos) << it->second.source << " draws " << f;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 300u);
}

} // namespace
