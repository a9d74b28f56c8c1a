#pragma once
// A fresh store per test on the back end named by the test parameter ("sqlite": a file in a
// folder of its own, removed after; "postgresql": a new database of the throwaway cluster, or the
// test is skipped where no cluster can run).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gameserver/Storage.h"
#include "tests/gameserver/PgTestCluster.h"

class BackendStorageTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        std::string error;
        if (std::string(GetParam()) == "postgresql") {
            GW_REQUIRE_POSTGRES();
            db_ = pg_test::Cluster::Get().NewDatabase();
            ASSERT_FALSE(db_.empty());
        } else {
            dir_ = fs::temp_directory_path() / ("gw_storage_" + std::to_string(getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            db_ = (dir_ / "server.sqlite").string();
        }
        store_ = gameserver::OpenStorage(db_, error);
        ASSERT_TRUE(store_) << error;
    }
    void TearDown() override {
        store_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::string db_;
    std::filesystem::path dir_;
    std::unique_ptr<gameserver::IStorage> store_;
};
