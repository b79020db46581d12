// SPDX-License-Identifier: MIT
#include "game/meta/SaveManagerWiring.h"

#include "engine/core/GameObject.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/core/LogUtil.h"
#include "game/level/LevelFiles.h"
#include "game/level/RandomLevelGenerator.h"
#include "game/meta/ConfigManager.h"

#include <exception>
#include <span>

namespace gf {

// Builds the callbacks that tie a SaveManager to the level file reader, the level generator and
// the ConfigManager. The decoder and the generator turn a std::exception into a logged error plus
// nullopt or a default LevelData, so neither passes one on to its caller. AddGameSaveManager hands
// both to the constructor and wires the configuration callbacks after it, once the component
// exists.
SaveManager::LevelDecoder GameLevelDecoder() {
    return [](const std::vector<uint8_t>& bytes, const std::string& fileName) -> std::optional<LevelData> {
        try {
            LevelLoadResult result =
                LevelFiles::Load(std::span<const uint8_t>(bytes), fileName, ItemDatabaseSO::BuiltIn());
            if (!result.ok()) {
                LevelFiles::LogProblems(result);
                return std::nullopt;
            }
            // A member of a local object is not moved implicitly on return; without std::move the
            // level would be copied.
            return std::move(result.level);
        } catch (const std::exception& e) {
            LogUtil::LogError(e.what());
            return std::nullopt;
        }
    };
}

SaveManager::LevelGenerator GameLevelGenerator() {
    return []() -> LevelData {
        try {
            if (RandomLevelGenerator* generator = RandomLevelGenerator::Instance()) {
                return generator->GenerateRandomLevelData();
            }
            return GenerateLevel(RandomLevelGenerator::LocalTimeSeed());
        } catch (const std::exception& e) {
            LogUtil::LogError(std::string("no level could be generated: ") + e.what());
            return {};
        }
    };
}

void WireRemoteConfig(SaveManager& save) {
    // Both lambdas capture nothing and look the ConfigManager up on each call, so the save manager
    // holds no reference to it.
    save.SetConfigUpdater([] {
        ConfigManager::Instance().Update();
        ConfigManager::Instance().UpdateEvent();
    });
    save.SetLevelDownloader([](int level) { ConfigManager::Instance().UpdateLevels(level); });
}

SaveManager* AddGameSaveManager(GameObject& object) {
    SaveManager* save = object.AddComponent<SaveManager>(GameLevelDecoder(), GameLevelGenerator());
    // A null component is not wired but is still returned, so the caller has to check the result.
    if (save) WireRemoteConfig(*save);
    return save;
}

}  // namespace gf
