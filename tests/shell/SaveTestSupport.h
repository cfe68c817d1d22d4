#pragma once
#include "engine/core/FileSystem.h"
#include "engine/platform/Analytics.h"
#include "engine/testing/Harness.h"
#include "sdk/Tools.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// A fresh data folder with the save store started on it, no hooks set and an empty analytics sink.
class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDataHooks::Reset();
        engine::Analytics::Clear();
        GameDataManager::Init();
    }
    void TearDown() override { GameDataHooks::Reset(); }

    [[nodiscard]] std::string PathOf(const std::string& name) const {
        return engine::Files::Join(h.DataDir(), name);
    }
    [[nodiscard]] bool Exists(const std::string& name) const { return engine::Files::Exists(PathOf(name)); }
    // The file's bytes as stored; empty when missing.
    [[nodiscard]] std::string Raw(const std::string& name) const {
        return engine::Files::ReadAllBytes(PathOf(name)).value_or("");
    }
    // The JSON text inside the envelope; checks the byte-order mark on the way.
    [[nodiscard]] std::string Json(const std::string& name) const {
        std::string raw = Raw(name);
        EXPECT_EQ(raw.substr(0, 3), "\xEF\xBB\xBF") << name;
        return Z_SDK::Tools::TryBase64Decode(raw.substr(3)).value_or("<not base64>");
    }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        ASSERT_TRUE(engine::Files::WriteAllBytes(PathOf(name), bytes));
    }
    // A file as the game writes it: byte-order mark, then Base64 of the JSON.
    void WriteSave(const std::string& name, const std::string& json) const {
        WriteRaw(name, "\xEF\xBB\xBF" + Z_SDK::Tools::Base64Encode(json));
    }

    engine::testing::Harness h;
};
