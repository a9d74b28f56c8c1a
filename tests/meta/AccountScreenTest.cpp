// The account popup reached from the world map's settings: its checks before anything is sent,
// the answer without a game server, and the credential prompt that closing it declines.
#include "tests/meta/MetaFixture.h"

#include "engine/core/Console.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "meta/title/AccountScene.h"
#include "meta/title/WorldMapSettingScene.h"
#include "server/account/LocalAccountService.h"

namespace metatest {
namespace {

// Each test boots a fresh headless runtime through MetaTest and works the account popup by
// pressing its buttons. Press lets the scene manager settle before it returns, so the message
// label or the callback's answer can be read straight after it. The first test reaches the popup
// through the settings, the last through LocalAccountService, and the middle one only checks the
// refusal texts.
class AccountScreenTest : public MetaTest {
public:
    // The account service is a singleton that MetaTest::TearDown does not touch, so its prompt and
    // state are cleared here, before the base destroys the runtime and its scenes.
    void TearDown() override {
        LocalAccountService::Instance().SetCredentialPrompt(nullptr);
        LocalAccountService::Instance().Reset();
        MetaTest::TearDown();
    }
    engine::ui::InputField* Field(const std::string& name) {
        engine::Object* o = Widget(AccountScene::SCENE_NAME, "Canvas/Panel/" + name);
        return o ? o->GetComponent<engine::ui::InputField>() : nullptr;
    }
    // A missing label gives an empty string, so a comparison with an expected message fails
    // instead of crashing.
    std::string Message() {
        engine::Object* o = Widget(AccountScene::SCENE_NAME, "Canvas/Panel/MessageLb");
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : std::string();
    }
    // A player past the first battle, on the world map.
    void ArriveAsReturningPlayer() {
        Boot();
        ToWorldMap();
        // The star on map 0 has to be set before GoHome, otherwise the world map would start the
        // first battle again.
        FinishFirstTutorial();
        mgr->GoHome();
        Settle();
        ASSERT_TRUE(mgr->IsSceneActive("WorldMap"));
    }
    void OpenFromTheSettings() {
        ASSERT_TRUE(Press("WorldMap", "Canvas/Menu/BtnSetting"));
        ASSERT_TRUE(Press(WorldMapSettingScene::SCENE_NAME, "Canvas/Panel/BtnAccount"));
        ASSERT_TRUE(mgr->IsSceneActive(AccountScene::SCENE_NAME));
    }
};

TEST_F(AccountScreenTest, TheSettingsOpenItAndItChecksWhatIsTypedBeforeSending) {
    ArriveAsReturningPlayer();
    OpenFromTheSettings();
    auto* name = Field("NameField");
    auto* secret = Field("SecretField");
    ASSERT_TRUE(name && secret);
    EXPECT_EQ(secret->contentType(), engine::ui::ContentType::Password);
    engine::ConsoleCapture log;
    // The first row's password is the one the last row sends, so only its name can be refused. The
    // last row passes both checks and gets as far as the missing connection.
    struct Case {
        const char* what;
        std::string name, secret;
        const char* button;
        std::string message;
    } cases[] = {
        {"a short name", "ab", "long enough secret", "BtnLogin", LocalizeUtils::GetText("account/name_invalid")},
        {"a short password", "ann_player", "short", "BtnRegister", LocalizeUtils::GetText("account/secret_short")},
        // No game client in this test: the answer says the server cannot be reached.
        {"no game server", "ann_player", "long enough secret", "BtnLogin", LocalizeUtils::GetText("account/no_connection")},
    };
    // The sent row has to stay last: the check for an emptied field after the loop looks at what
    // this final press left behind.
    for (const Case& c : cases) {
        name->SetText(c.name);
        secret->SetText(c.secret);
        ASSERT_TRUE(Press(AccountScene::SCENE_NAME, "Canvas/Panel/" + std::string(c.button))) << c.what;
        EXPECT_EQ(Message(), c.message) << c.what;
        EXPECT_TRUE(mgr->IsSceneActive(AccountScene::SCENE_NAME)) << c.what;
    }
    // A password that was sent is not kept in its field, nor written to the log.
    EXPECT_TRUE(secret->text().empty());
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("long enough secret"), std::string::npos) << line.text;
    // Guests cannot sign out.
    EXPECT_FALSE(Widget(AccountScene::SCENE_NAME, "Canvas/Panel/BtnLogout")->activeSelf());
}

TEST_F(AccountScreenTest, ARefusalSaysWhatWentWrongAndALockHowManyMinutesToWait) {
    Boot();
    struct Case {
        int code;
        // Tells registering from signing in, which changes the text for 400: true blames the name
        // or password as unusable, false says they are wrong.
        bool create;
        // Seconds, shown as minutes rounded up and never below one: 900 gives 15, 61 gives 2 and 0
        // gives 1.
        int wait;
        const char* text;
    } cases[] = {
        {429, false, 900, "Too many failed sign-ins. Try again in 15 min."},
        {429, false, 61, "Too many failed sign-ins. Try again in 2 min."},
        {429, false, 0, "Too many failed sign-ins. Try again in 1 min."},
        {403, false, 0, "Wrong name or password."},
        {409, true, 0, "That name is taken. Choose another."},
        {400, true, 0, "The name or the password cannot be used."},
        {400, false, 0, "Wrong name or password."},
        {500, false, 0, "The game server cannot be reached. Try again later."},
    };
    for (const Case& c : cases) EXPECT_EQ(AccountScene::RefusalText(c.code, c.create, c.wait), c.text) << c.code << " " << c.wait;
}

TEST_F(AccountScreenTest, AsTheSignInPromptClosingItDeclines) {
    Boot();
    ToWorldMap();
    ASSERT_TRUE(LocalAccountService::Instance().HasCredentialPrompt());
    int answers = 0;
    // Starts as true so that the final false can only have come from the callback.
    bool result = true;
    LocalAccountService::Instance().Authenticate([&](bool ok) {
        ++answers;
        result = ok;
    });
    Settle();
    ASSERT_TRUE(mgr->IsSceneActive(AccountScene::SCENE_NAME));
    // Opening the popup must not answer by itself; the callback stays pending until the player
    // acts, and closing then answers exactly once.
    EXPECT_EQ(answers, 0);
    ASSERT_TRUE(Press(AccountScene::SCENE_NAME, "Canvas/Panel/BtnClose"));
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
}

} // namespace
} // namespace metatest
