// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/data/BoardSpriteSaveData.h"
#include "game/board/ItemDatabaseReader.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/core/EventManager.h"
#include "game/data/BoardData.h"
#include "game/turn/LevelManager.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace gf::test {

// The managers of the game scene over the built-in item database: bus, audio (silent), object
// pool, and the level root with the level manager and a grid of 0.5-unit cells at the origin.
class GameSceneFixture : public EngineFixture {
protected:
    GameSceneFixture() { CreateManagers(); }

    // A fresh scene: every object goes, the managers come back (for tables of cases).
    void ResetScene() {
        engine.DestroyAllObjects();
        CreateManagers();
    }

    void CreateManagers() {
        GameObject* managers = GameObject::Create("managers");
        bus = managers->AddComponent<EventManager>();
        audio = managers->AddComponent<AudioManager>();
        pool = GameObject::Create("pool")->AddComponent<ObjectPool>();
        // The level root carries the grid, so boards and cells move together.
        GameObject* root = GameObject::Create("Level");
        level = root->AddComponent<LevelManager>();
        level->startFromSaveStore = false;  // tests open their levels themselves
        grid = root->AddComponent<LevelGrid>();
    }

    const ItemDatabaseSO& database() const { return ItemDatabaseSO::BuiltIn(); }

    // A shape drawn as text rows, top row first ('S' spawner, '.' normal, '#' blank, '|' shifter).
    static BoardSpriteSaveData Shape(const std::vector<std::string>& rowsTopFirst) {
        auto shape = ItemDatabaseReader::ShapeFromRows(rowsTopFirst);
        EXPECT_TRUE(shape.has_value());
        return shape.value_or(BoardSpriteSaveData{});
    }

    // A board record of the shape's size with every item -1.
    static BoardData EmptyRecord(const BoardSpriteSaveData& shape) {
        BoardData record;
        record.NormalItemIds = Grid2D<int>(shape.Width, shape.Height, -1);
        return record;
    }

    EventManager* bus = nullptr;
    AudioManager* audio = nullptr;
    LevelManager* level = nullptr;
    ObjectPool* pool = nullptr;
    LevelGrid* grid = nullptr;
};

}  // namespace gf::test
