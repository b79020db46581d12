// SPDX-License-Identifier: MIT
#include "engine/json/ObjectSerializer.h"
#include "engine/resources/FileSystem.h"
#include "game/meta/SaveInspector.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace gf::test {
namespace {

// A data folder per test; every file's bytes can be snapshotted to prove nothing changed.
class SaveInspectorTest : public ::testing::Test {
protected:
    // mkdtemp fills in the XXXXXX in place and creates the folder, so each test starts with an
    // empty directory of its own. The pattern has to be a mutable string for that.
    SaveInspectorTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gf-save-XXXXXX").string();
        dataDir = mkdtemp(pattern.data());
    }
    ~SaveInspectorTest() override {
        // The error_code overload reports failure instead of throwing; an exception leaving a
        // destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(FileSystem::WriteFileAtomic(dataDir + "/" + name, text));
    }
    // Maps file name to contents, so comparing two snapshots catches a file added, removed,
    // renamed or rewritten. Subfolders are not descended into, and a file that cannot be read
    // counts as empty text.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
            files[entry.path().filename().string()] =
                FileSystem::ReadText(entry.path().string()).value_or("");
        }
        return files;
    }

    struct Run {
        int code;
        std::string out;
        std::string err;
    };
    Run Check() const {
        std::ostringstream out;
        std::ostringstream err;
        const int code = SaveInspector::Check(dataDir, out, err);
        return {code, out.str(), err.str()};
    }
    Run Show() const {
        std::ostringstream out;
        std::ostringstream err;
        const int code = SaveInspector::Show(dataDir, out, err);
        return {code, out.str(), err.str()};
    }

    // A default record apart from the coins, written by ObjectSerializer, so the coin amount tells
    // which file was loaded.
    static std::string SaveText(int coins) {
        UserData data;
        data.coinAmount = coins;
        return ObjectSerializer::Serialize(data);
    }

    std::string dataDir;
};

TEST_F(SaveInspectorTest, AGoodSaveIsOkAndShownAsIndentedJson) {
    Write("UserData.json", SaveText(1234));
    const Run check = Check();
    EXPECT_EQ(check.code, 0);
    EXPECT_EQ(check.out, "ok\n");
    EXPECT_EQ(check.err, "");

    const Run show = Show();
    EXPECT_EQ(show.code, 0);
    EXPECT_NE(show.out.find("\n  \""), std::string::npos) << "indented";
    EXPECT_EQ(nlohmann::json::parse(show.out)["coinAmount"], 1234);
}

TEST_F(SaveInspectorTest, BadSavesNameTheFileAndTheFault) {
    struct BadCase {
        const char* name;
        const char* file;  // nullptr: no file at all
        std::string text;
        const char* fragment;
    };
    // Starts from a good record so that the type of this one field is the only thing wrong with
    // it.
    nlohmann::json wrongType = nlohmann::json::parse(SaveText(5));
    wrongType["coinAmount"] = "many";
    const BadCase cases[] = {
        {"missing", nullptr, "", "UserData.json: no such file"},
        {"not json", "UserData.json", "{\"coinAmount\": 3,", "UserData.json: not a user data record"},
        {"wrong type", "UserData.json", wrongType.dump(), "coinAmount"},
        {"another record", "UserData.json", "{\"$type\": \"GameData\"}", "UserData"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the previous case must not survive into the next one. On the first pass
        // there is nothing to remove, which std::filesystem::remove reports by returning false.
        std::filesystem::remove(dataDir + "/UserData.json");
        if (c.file) Write(c.file, c.text);
        // Taken after the case's own write and compared after both commands have run, so a change
        // made by either Check or Show fails the case.
        const auto before = Snapshot();
        const Run check = Check();
        EXPECT_EQ(check.code, 1);
        EXPECT_EQ(check.out, "");
        EXPECT_NE(check.err.find(c.fragment), std::string::npos) << check.err;
        const Run show = Show();
        EXPECT_EQ(show.code, 1);
        EXPECT_EQ(show.out, "");
        EXPECT_NE(show.err.find(c.fragment), std::string::npos) << show.err;
        EXPECT_EQ(Snapshot(), before) << "nothing is written, moved or created";
    }
}

// A usable backup turns the fault into a warning: the exit code stays 0 and "ok" goes to out,
// while the complaint about the main file goes to err.
TEST_F(SaveInspectorTest, ACorruptFileWithAGoodBackupLoadsTheBackup) {
    Write("UserData.json", "garbage");
    Write("UserData.json.bak", SaveText(77));
    const auto before = Snapshot();
    const Run check = Check();
    EXPECT_EQ(check.code, 0);
    EXPECT_EQ(check.out, "ok\n");
    EXPECT_NE(check.err.find("warning: " + dataDir + "/UserData.json: not a user data record"),
              std::string::npos);
    // Parsing the whole of out also shows that no warning text is mixed into the JSON, since the
    // parser would throw on it.
    EXPECT_EQ(nlohmann::json::parse(Show().out)["coinAmount"], 77);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace gf::test
