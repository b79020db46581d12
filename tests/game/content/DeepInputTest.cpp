// SPDX-License-Identifier: MIT
#include "ContentTestSupport.h"
#include "engine/json/JsonError.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelFiles.h"
#include "game/meta/ConfigAnswer.h"
#include "game/meta/NetSettings.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace gf::test {
namespace {

using ::testing::HasSubstr;

// 100 000 nested arrays: about 200 KB, well under the download cap, and far past any stack.
const std::string& DeepValue() {
    // Built once and shared by the tests. The brackets balance, so depth is the only thing wrong
    // with the value.
    static const std::string value = std::string(100000, '[') + std::string(100000, ']');
    return value;
}

// `document` with the string "@deep@" replaced by the deep value.
std::string WithDeepValue(const nlohmann::json& document) {
    std::string text = document.dump();
    const std::string mark = "\"@deep@\"";
    // The mark includes its quotes, so the array replaces the whole string value. Splicing text
    // means no json object that deep is ever built here. Only the first mark is replaced, and a
    // document without one makes replace throw std::out_of_range.
    text.replace(text.find(mark), mark.size(), DeepValue());
    return text;
}

// Matched as a substring, so the messages may name the file or place around it. A change to the
// limit or the wording has to be made here too.
constexpr const char* kRefusal = "invalid JSON: nested deeper than 64 levels";

TEST(DeepInput, ALevelFileIsRefusedWhereverTheDeepValueSits) {
    const nlohmann::json shipped = nlohmann::json::parse(*Resources::LoadText("levels/1"));
    // The places cover a plain number, type and array bookkeeping members, and a list of ids, so
    // no reader may descend into a value before the depth check.
    const nlohmann::json::json_pointer places[] = {
        nlohmann::json::json_pointer("/MoveCount"),
        nlohmann::json::json_pointer("/$type"),
        nlohmann::json::json_pointer("/Boards/0/NormalItemIds/$rank"),
        nlohmann::json::json_pointer("/Boards/0/NormalItemIds/dims"),
        nlohmann::json::json_pointer("/GoalSaveData/GoalIDs"),
    };
    for (const auto& place : places) {
        // A fresh copy for each place keeps the earlier deep values out of the document.
        nlohmann::json document = shipped;
        document[place] = "@deep@";
        const LevelLoadResult result = LevelFiles::Load(WithDeepValue(document), "deep.json", Database());
        EXPECT_FALSE(result.ok()) << place;
        // Exactly one problem is expected: the refusal must not be followed by complaints about
        // members that were not read.
        EXPECT_THAT(result.problems, ::testing::ElementsAre(HasSubstr(kRefusal))) << place;
    }
}

TEST(DeepInput, TheItemDatabaseAndTheSettingsFileAreRefused) {
    nlohmann::json items = ShippedItemsJson();
    items["NormalItems"][0]["ItemID"] = "@deep@";
    try {
        ItemDatabaseSO::Parse(WithDeepValue(items), "items.json");
        // Reached only if Parse returns. An exception of another type is not caught below and
        // fails the test as well.
        ADD_FAILURE() << "a deep item database was accepted";
    } catch (const JsonError& e) {
        EXPECT_THAT(e.what(), HasSubstr(kRefusal));
    }

    const std::string path = (std::filesystem::temp_directory_path() / "gleamfall-deep-settings.json").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before LoadFile opens it.
    std::ofstream(path) << WithDeepValue({{"apiHost", "@deep@"}});
    // Has to exist before LoadFile, which reports the refusal through the log and does not throw.
    LogCapture log;
    const NetSettings settings = NetSettings::LoadFile(path);
    std::filesystem::remove(path);
    EXPECT_EQ(settings.apiHost, "");
    EXPECT_TRUE(log.Mentions(kRefusal));
}

TEST(DeepInput, AConfigurationAnswerIsRefusedWhereverTheDeepValueSits) {
    // The deep value sits in turn inside the data of an answer with code 0, in the error of one
    // with code 1, and in the code itself, which Parse would need to tell the two apart.
    const nlohmann::json answers[] = {
        {{"code", 0}, {"data", {{"app_config", "@deep@"}}}},
        {{"code", 1}, {"error", "@deep@"}},
        {{"code", "@deep@"}},
    };
    for (const nlohmann::json& answer : answers) {
        try {
            ConfigAnswer::Parse(WithDeepValue(answer), "config");
            ADD_FAILURE() << "accepted " << answer;
        } catch (const JsonError& e) {
            EXPECT_THAT(e.what(), HasSubstr(kRefusal)) << answer;
        }
    }
}

}  // namespace
}  // namespace gf::test
