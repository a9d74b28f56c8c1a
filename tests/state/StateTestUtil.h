/*
 * Each test gets its own folder with an open store in it, made the current preference store, and
 * starts from reset services, a new root record and an empty save queue. Those last three and the
 * current store are shared by the whole process, so what one test leaves in them would reach the
 * next. A store must be open before records load or save, and it can be closed and reopened on the
 * same file in mid-test to check what was really kept.
 */
#pragma once
// A fresh preference store in a temporary folder, the protected layer keyed, the player-state
// services at small known sizes, and an empty root record and save queue.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/ProtectedPrefs.h"
#include "state/framework/AutoSaveData.h"
#include "state/user/BaseUser.h"
#include "state/framework/StateServices.h"

namespace state_test {

namespace fs = std::filesystem;

inline constexpr const char* kSecret = "state-test-secret";

// Small tables: 6 heroes, 10 maps, 5 items, star limits 3 / 6 / 9, 8 enemies, 2 towers a type.
inline void UseTestContent() {
    StateServices::Reset();
    StateContent& c = StateServices::Content();
    c.MaxNumberHero = 6;
    c.MaxNumberMap = 10;
    c.MaxNumberItem = 5;
    c.MaxNumberStarNormal = 3;
    c.MaxNumberStarNightmare = 6;
    c.MaxNumberStarChallenge = 9;
    c.MaxNumberEnemy = 8;
    c.MaxNumberArcherTower = 2;
    c.MaxNumberBarrackTower = 2;
    c.MaxNumberMageTower = 2;
    c.MaxNumberGolemTower = 2;
    StateLimits& l = StateServices::Limits();
    l.LimitMaxLevelHero = 30;
    l.LimitNumberMap = 10;
    l.LimitNumberVip = 15;
    l.InitialGem = 100;
    l.InitialCrystal = 1000;
    l.InitialRuneKey = 3;
    l.DefaultLanguage = 0;
}

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized tests have '/' in their names, which the path below would take for a
        // folder separator.
        for (char& ch : name)
            if (ch == '/') ch = '_';
        // The process id keeps test runs going on at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() / ("gw_state_" + std::to_string(getpid()) + "_" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        OpenStore();
        UseTestContent();
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
    }
    void TearDown() override {
        BaseUser::ResetInstance();
        AutoSaveData::ClearStack();
        CloseStore();
        StateServices::Reset();
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path StorePath() const { return dir_ / "prefs.sqlite"; }
    void OpenStore() {
        store_ = std::make_unique<engine::PrefsStore>();
        store_->Open(StorePath());
        engine::PlayerPrefs::SetCurrent(store_.get());
        engine::ProtectedPrefs::SetSecret(kSecret);
    }
    void CloseStore() {
        // The current pointer is cleared first, so it does not point at a store that is being
        // destroyed.
        engine::PlayerPrefs::SetCurrent(nullptr);
        if (store_) store_->Close();
        store_.reset();
    }
    // Closes and reopens the file, as a restart does.
    void ReopenStore() {
        CloseStore();
        OpenStore();
    }
    std::string Stored(const std::string& key) { return engine::ProtectedPrefs::GetString(key); }
    void Store(const std::string& key, const std::string& text) { engine::ProtectedPrefs::SetString(key, text); }

    fs::path dir_;
    std::unique_ptr<engine::PrefsStore> store_;
};

} // namespace state_test
