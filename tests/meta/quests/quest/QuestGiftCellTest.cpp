// The small gift cell of a quest row: its quantity, and the image tables' pictures for gems and
// power items (other kinds keep the picture they have); and the rows of the quest screen, reached
// from the world map, whose gift cells are such cells.
#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/TimeManager.h"
#include "meta/quests/quest/QuestGiftItemUI.h"
#include "meta/quests/quest/QuestScene.h"
#include "meta/quests/quest/QuestWiring.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "state/user/TutorialData.h"
#include "tests/meta/MetaFixture.h"

namespace metatest {
namespace {

// The gift cell is tested twice: alone, built by hand and given one gift after another, and inside
// the quest screen of a booted game. The first test fills the image tables and compares the
// picture left on the cell. The second prepares the player during boot, walks from the world map
// to the quest screen and compares the first daily row's cells with that row's gifts.
class QuestGiftCellTest : public MetaTest {
protected:
    // DataStep is static, so a replacement left in place would also run in the boot of later
    // tests.
    void TearDown() override {
        MainMenuScene::DataStep() = nullptr;
        QuestManager::Reset();
        MetaTest::TearDown();
    }
    static BaseData::SpriteRef Sprite(const std::string& path) {
        auto s = std::make_shared<engine::SpriteAsset>();
        s->path = path;
        return s;
    }
};

TEST_F(QuestGiftCellTest, GemsAndPowerItemsTakeTheirTablePictureOthersKeepTheirs) {
    Boot();
    BaseData& data = BaseData::Instance();
    // A gift's id is its index in the table of its kind: gem 1 takes gem_1 and power item 0 takes
    // p_0. Gem 7 lies past the two pictures, so its cell changes nothing.
    data.SetImage(std::vector<BaseData::SpriteRef>{Sprite("UI/Gems/gem_0"), Sprite("UI/Gems/gem_1")}, ImageType::Gem);
    data.SetImage(std::vector<BaseData::SpriteRef>{Sprite("UI/Power/p_0"), Sprite("UI/Power/p_1")}, ImageType::PowerItem);
    struct Case {
        const char* what;
        LocalData::GiftItem gift;
        std::string picture;
    } cases[] = {{"gems", LocalData::GiftItem(1, 25, ItemType::Gem), "UI/Gems/gem_1"},
                 {"a power item", LocalData::GiftItem(0, 3, ItemType::Power), "UI/Power/p_0"},
                 {"crystals", LocalData::GiftItem(0, 2000, ItemType::Crystal), "kept"},
                 {"a gem without a picture", LocalData::GiftItem(7, 1, ItemType::Gem), "kept"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        engine::Object* cell = engine::Object::Create("Cell");
        auto* ui = cell->AddComponent<QuestGiftItemUI>();
        ui->img = engine::Object::Create("Img", cell)->AddComponent<engine::ui::Image>();
        ui->lbQuantity = engine::Object::Create("Lb", cell)->AddComponent<engine::ui::Text>();
        // The marker is set before SetData, so a picture that SetData leaves alone can be told
        // from one it clears.
        ui->img->SetSprite("kept");
        ui->SetData(k.gift);
        EXPECT_EQ(ui->lbQuantity->text(), std::to_string(k.gift.Quantity));
        EXPECT_EQ(ui->img->sprite(), k.picture);
        engine::Object::Destroy(cell);
    }
    // The image tables live in the shared BaseData instance and would otherwise stay filled for
    // later tests.
    data.ClearImage();
}

TEST_F(QuestGiftCellTest, TheQuestRowsShowTheirGiftsInSmallGiftCells) {
    // The step is replaced before Boot, which runs it. The default step goes first, as the lines
    // after it adjust the state it leaves; done() comes last, when the quests are ready.
    MainMenuScene::DataStep() = [](std::function<void()> done) {
        MainMenuScene::DefaultDataStep();
        BaseUser::Instance().TutorialData().skipMap0 = 1;
        BaseUser::Instance().InfoData().Maps[0].Star = 1;
        SeenTodaysCalendar();
        QuestManager::Instance().Init();
        done();
    };
    Boot();
    QuestWiring::Install();
    TimeManager::Instance().Setup(TimeManager::Instance().Now(), true);
    ToWorldMap();
    ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnQuest"));
    // The screen opens over several frames, so the test waits until it is on top and the scene
    // manager is idle.
    ASSERT_TRUE(RunUntil([&] { return Top("QuestScene") && !mgr->IsBusy(); }));
    Settle();
    auto* screen = Ctrl<QuestScene>("QuestScene");
    ASSERT_TRUE(screen);
    QuestContentUI* daily = screen->Content(QuestType::Daily);
    ASSERT_TRUE(daily && daily->scroller);
    // The scroller may have no view for row 0, so the view is checked before its component is
    // asked for.
    engine::Object* view = daily->scroller->CellViewAt(0);
    QuestItemUI* row = view ? view->GetComponent<QuestItemUI>() : nullptr;
    ASSERT_TRUE(row);
    ASSERT_FALSE(row->Gifts().empty());
    for (size_t i = 0; i < row->giftsUI.size(); ++i) {
        RewardItemUI* cell = row->giftsUI[i].Get();
        ASSERT_TRUE(cell);
        // The row holds its cells as RewardItemUI; asking the object for the small kind shows that
        // the row was built with small cells.
        auto* small = cell->gameObject()->GetComponent<QuestGiftItemUI>();
        ASSERT_TRUE(small) << i;
        // A row can have more cells than gifts. With one gift, for example, cell 0 must show its
        // quantity and the cells from 1 on must be inactive.
        if (i >= row->Gifts().size()) {
            EXPECT_FALSE(cell->gameObject()->activeSelf()) << "a cell without a gift is hidden";
            continue;
        }
        EXPECT_EQ(small->lbQuantity->text(), std::to_string(row->Gifts()[i].Quantity));
    }
}

} // namespace
} // namespace metatest
