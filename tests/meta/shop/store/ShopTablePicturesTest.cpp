// Every row of every shop table is drawn with a picture the art tables map, never the unknown
// item's question mark: each gift in the item cell its kind takes (a hero card, a rune card, a
// skin's portrait, the purple tower's guard, an event icon), each price in the price cell, each
// gift line of a bundle cell, and the pack pictures of the currency tabs. The sprite paths are
// resolved as where the art package is installed (a stand-in locator answers for every mapped
// path), so the test holds with the package and without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "data/items/GiftItem.h"
#include "engine/core/Resources.h"
#include "engine/render/ArtResolver.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "meta/shop/rewards/ItemPictures.h"
#include "meta/shop/rewards/ItemTypeCells.h"
#include "meta/shop/rewards/ItemViewUI.h"
#include "tests/meta/shop/store/ShopFixture.h"

namespace metatest {
namespace {

namespace fs = std::filesystem;
using Row = std::map<std::string, std::string>;

std::vector<Row> ReadTable(const fs::path& file) {
    std::ifstream in(file);
    std::vector<Row> rows;
    std::string line;
    std::vector<std::string> header;
    auto split = [](const std::string& l) {
        std::vector<std::string> out;
        std::stringstream ss(l);
        std::string cell;
        while (std::getline(ss, cell, ',')) out.push_back(cell);
        if (!l.empty() && l.back() == ',') out.emplace_back();
        return out;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (header.empty()) {
            header = split(line);
            continue;
        }
        const auto cells = split(line);
        Row r;
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i) r[header[i]] = cells[i];
        rows.push_back(std::move(r));
    }
    return rows;
}

// The tables the shop screens, the sale bundles, the offers and the event shops sell from.
std::vector<fs::path> ShopTables() {
    const fs::path dir = fs::path(GW_ASSETS_DIR) / "tables";
    std::vector<fs::path> out;
    for (const char* t : {"shop_ancient_coin", "shop_crystal", "shop_crystal_sale", "shop_gem", "shop_invest",
                          "shop_power_item", "shop_unlock_purple_tower", "sale_bundle", "first_iap", "invest",
                          "black_market"})
        out.push_back(dir / (std::string(t) + ".csv"));
    for (const auto& e : fs::directory_iterator(dir / "events")) {
        const std::string name = e.path().filename().string();
        if (name.find("shop") != std::string::npos || name.find("bundle") != std::string::npos) out.push_back(e.path());
    }
    return out;
}

int Int(const Row& r, const std::string& col, int fallback = -1) {
    auto it = r.find(col);
    if (it == r.end() || it->second.empty()) return fallback;
    try {
        return std::stoi(it->second);
    } catch (...) {
        return fallback;
    }
}

class ShopTablePicturesTest : public ShopTest {
public:
    void SetUp() override {
        // Every mapped path resolves to a file, as with the art package installed.
        engine::Resources::SetSpriteLocator([](const std::string& path) {
            return engine::ArtResolver::FrameCount(path) > 0 ? "/art/" + path : std::string();
        });
        ShopTest::SetUp();
        BootShop();
        FinishFirstTutorial();
        canvas = Widget("WorldMap", "Canvas");
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override {
        engine::Resources::SetSpriteLocator(nullptr);
        ShopTest::TearDown();
    }
    // What is wrong with a picture path: unmapped, or the unknown item's.
    static std::string Fault(const std::string& sprite) {
        if (sprite == PathUtils::GuideUnknown() || sprite == "EventsIcons/unknow") return "the unknown picture";
        if (engine::ArtResolver::FrameCount(sprite) == 0) return "no art row for " + sprite;
        if (engine::ArtResolver::PackagePresent() && engine::ArtResolver::MappedFile(sprite).empty())
            return "no package file for " + sprite;
        return {};
    }
    // The faults of every picture a widget's cell draws.
    std::vector<std::string> Faults(ItemViewUI* v) {
        std::vector<std::string> out;
        IItemView* cell = v->itemViewUI.Get();
        if (!cell) return {"no cell"};
        int pictures = 0;
        for (auto* i : cell->gameObject()->GetComponentsInChildren<engine::ui::Image>(false)) {
            if (i->sprite().empty()) continue;
            ++pictures;
            if (std::string f = Fault(i->sprite()); !f.empty()) out.push_back(i->gameObject()->name() + ": " + f);
        }
        if (pictures == 0) out.push_back("no picture");
        return out;
    }
    engine::Object* canvas = nullptr;
};

TEST_F(ShopTablePicturesTest, EveryRowOfEveryShopTableHasAMappedPicture) {
    ItemViewUI* gift = ItemViewUI::Create(canvas, "Gift", {140, 140}, {0, 0});
    ItemViewUI* price = ItemViewUI::Create(canvas, "Price", {140, 50}, {0, -120});
    int rows = 0;
    for (const fs::path& table : ShopTables()) {
        ASSERT_TRUE(fs::exists(table)) << table;
        for (const Row& r : ReadTable(table)) {
            const int type = Int(r, "type"), id = Int(r, "id");
            if (type < 0 || id < 0) continue;
            ++rows;
            const std::string where = table.filename().string() + " row " + std::to_string(rows) + " (type " +
                                      std::to_string(type) + ", id " + std::to_string(id) + ")";
            const int quantity = std::max(1, Int(r, "quantity", 1));
            std::any item;
            if (type == int(ItemType::Rune))
                item = LocalData::GiftItem::MakeRune(id, quantity, std::max(1, Int(r, "rune_star", 3)), std::max(0, Int(r, "rune_level", 0)));
            else
                item = Data::BaseItem(id, quantity, type);
            gift->SetData(item, {});
            for (const std::string& f : Faults(gift)) ADD_FAILURE() << where << " in its " << ItemViewTypeName(gift->GetItemViewType()) << " cell: " << f;
            // A bundle cell's gift line and a reward cell draw the item's icon.
            if (std::string f = Fault(ItemPictures::Icon(ItemType(type), id)); !f.empty()) ADD_FAILURE() << where << " icon: " << f;
            const int spent = Int(r, "spent_type");
            if (spent >= 0) {
                price->SyncData(std::any(Data::BaseItem(0, std::max(1, Int(r, "spent_quantity", 1)), spent)),
                                ItemViewType::BASE_IMAGE_QUANTITY_MINI, {});
                for (const std::string& f : Faults(price)) ADD_FAILURE() << where << " price: " << f;
            }
        }
    }
    EXPECT_GT(rows, 100) << "the shop tables were read";
}

TEST_F(ShopTablePicturesTest, ThePackPicturesOfTheCurrencyTabsAreMapped) {
    const fs::path dir = fs::path(GW_ASSETS_DIR) / "tables";
    for (const char* t : {"shop_gem", "shop_crystal", "shop_crystal_sale", "shop_ancient_coin"})
        for (const Row& r : ReadTable(dir / (std::string(t) + ".csv"))) {
            const int image = Int(r, "image_id");
            if (image < 0) continue;
            EXPECT_EQ(Fault(PathUtils::ShopIcon(image)), "") << t << " image " << image;
        }
}

TEST_F(ShopTablePicturesTest, SpecialItemsWithoutAFileNameOfTheirOwnHaveAPictureOfTheirOwn) {
    // The New Year rune packs for keys, gems and crystals have no file name; each gets its own
    // picture, not the unknown one.
    for (int id : {10, 11, 12}) {
        const std::string path = ItemPictures::EventIcon(ItemType::SpecialItem, id);
        EXPECT_EQ(path, "EventsIcons/special_item_" + std::to_string(id));
        EXPECT_EQ(Fault(path), "") << id;
        ItemViewUI* v = ItemViewUI::Create(canvas, "Special" + std::to_string(id), {140, 140}, {0, 0});
        v->SetData(std::any(Data::BaseItem(id, 1, int(ItemType::SpecialItem))), {});
        EXPECT_EQ(Faults(v), std::vector<std::string>{}) << id;
    }
    // Named special items keep their own file names.
    EXPECT_EQ(ItemPictures::EventIcon(ItemType::SpecialItem, 6), "EventsIcons/item_pack");
}

TEST_F(ShopTablePicturesTest, ABundleGiftLineShowsItsDescriptionBesideItsEventGiftPicture) {
    const fs::path dir = fs::path(GW_ASSETS_DIR) / "tables" / "events";
    ItemViewUI* v = ItemViewUI::Create(canvas, "GiftLine", {300, 60}, {0, 0});
    int lines = 0;
    for (const char* t : {"zerovor_launch", "zerovor_pre_launch", "christmas_hohoho_bundle"})
        for (const Row& r : ReadTable(dir / (std::string(t) + ".csv"))) {
            const int type = Int(r, "type"), id = Int(r, "id");
            if (type < 0 || id < 0) continue;
            ++lines;
            const int quantity = std::max(1, Int(r, "quantity", 1));
            v->SyncData(std::any(Data::BaseItem(id, quantity, type)), ItemViewType::BASIC_MINI_ICON_2, {});
            auto* line = dynamic_cast<ItemTypeEventMiniItemUI*>(v->itemViewUI.Get());
            ASSERT_TRUE(line) << t;
            const std::string described = LocalizeUtils::GetDescription(LocalizeItem{type, id, quantity});
            EXPECT_FALSE(described.empty()) << t << " " << type << "/" << id;
            EXPECT_EQ(line->quantityLb->text(), described);
            EXPECT_EQ(line->img->sprite(), PathUtils::EventGiftIcon(type, id));
            EXPECT_EQ(Faults(v), std::vector<std::string>{}) << t << " " << type << "/" << id;
        }
    EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace metatest
