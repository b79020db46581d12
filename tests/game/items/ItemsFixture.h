// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/board/Board.h"
#include "game/board/ItemData.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemKindRegistry.h"
#include "game/board/ItemParticleEffect.h"
#include "game/board/ObjectPool.h"
#include "game/board/items/BoardItemBase.h"
#include "game/core/EventManager.h"
#include "game/turn/LevelManager.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gf::test {

// A cell left empty in FillItems.
inline constexpr int kEmpty = -100;

// The layer of a cell an item is put into.
enum class Layer { Item, Overlay, Underlay, None };

// Journal lines, as the fixture writes them.
inline std::string Action(Vector2Int c, int a, int b) {
    return "action " + std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(a) + " " +
           std::to_string(b);
}
inline std::string Remove(Vector2Int c) {
    return "remove " + std::to_string(c.x) + "," + std::to_string(c.y);
}
inline std::string Goal(Vector2Int c, int id) {
    return "goal " + std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(id);
}
inline std::string Sound(SFXClips clip) { return "sound " + std::to_string(static_cast<int>(clip)); }
// Either of the two grass sounds (the journal writes it so when the item played one of them).
inline std::string GrassOrBush() { return "sound grass|bush"; }

// Bus, audio, level manager, an object pool over a small database and a 5 x 5 board; every item
// report and every sound asked for goes into one journal, in order.
class ItemsFixture : public EngineFixture {
protected:
    ItemsFixture() {
        for (int id : {0, 1, 2, 3, 4, 7, 300, 401, 402}) {
            ItemData data;
            data.id = id;
            data.kind = "MatchItem";
            data.ItemParticleEffect = "burst";
            database.NormalItems[id] = data;
        }
        database.Effects["boosterCreationEffect"] = "sparkle";
        GameObject* managers = GameObject::Create("managers");
        bus = managers->AddComponent<EventManager>();
        audio = managers->AddComponent<AudioManager>();
        level = managers->AddComponent<LevelManager>();
        pool = managers->AddComponent<ObjectPool>();
        pool->itemDatabase = &database;
        board.SetGoals(&level->goals());
        audio->sink = [this](SFXClips clip, bool looping) {
            sounds.push_back(clip);
            const bool grass = clip == SFXClips::GrassSound || clip == SFXClips::BushSound;
            journal.push_back(grass && mergeGrassSounds ? GrassOrBush() : Sound(clip));
            if (looping) journal.back() += " looping";
        };
        recorder = std::make_unique<EventRecorder>(bus);
        recorder->Listen<GameEvents::AddActionToHandle>();
        recorder->Listen<GameEvents::AddItemToRemoveFromBoard>();
        recorder->Listen<GameEvents::OnItemExplosion>();
        recorder->onRecord = [this](const EventRecorder::Record& r) {
            const Vector2Int c{r.args.at(0), r.args.at(1)};
            switch (r.event) {
                case GameEvents::AddActionToHandle:
                    journal.push_back(Action(c, r.args.at(2), r.args.at(3)));
                    break;
                case GameEvents::AddItemToRemoveFromBoard:
                    journal.push_back(Remove(c));
                    break;
                default:
                    journal.push_back(Goal(c, r.args.at(2)));
                    break;
            }
        };
    }

    ~ItemsFixture() override { recorder.reset(); }

    // An item made the way the pool makes it: through the kind registry, bound to the board.
    BoardItemBase* Make(const std::string& kind, int id, Vector2Int cell = {1, 2}, Layer layer = Layer::Item,
                        const ItemTemplateFlags& flags = {}, const std::string& secondSprite = "") {
        ItemData data;
        data.id = id;
        data.kind = kind;
        data.ItemSprite = kind + "-sprite";
        data.secondSprite = secondSprite;
        data.flags = flags;
        GameObject* object = GameObject::Create(kind);
        IBoardItem* item = ItemKindRegistry::Instance().CreateItem(object, data);
        item->SetBoard(&board);
        Cell& target = board.Cells.At(cell.x, cell.y);
        switch (layer) {
            case Layer::Item:
                target.SetItem(item);
                break;
            case Layer::Overlay:
                target.SetOverLayItem(item);
                break;
            case Layer::Underlay:
                target.SetUnderLayItem(item);
                break;
            case Layer::None:
                item->SetPosition(cell);
                break;
        }
        auto* base = dynamic_cast<BoardItemBase*>(item);
        EXPECT_NE(base, nullptr);
        return base;
    }

    // Fills the board's item layer; rows are given top row first, '.' leaves a cell empty.
    void FillItems(const std::vector<std::vector<int>>& rowsTopFirst) {
        const int height = static_cast<int>(rowsTopFirst.size());
        for (int row = 0; row < height; ++row) {
            const int y = height - 1 - row;
            for (int x = 0; x < static_cast<int>(rowsTopFirst[row].size()); ++x) {
                const int id = rowsTopFirst[row][x];
                if (id != kEmpty) Make("MatchItem", id, {x, y});
            }
        }
    }

    // Active effects of the stack, anywhere or under `parent`.
    std::vector<ItemParticleEffect*> Effects(ItemParticleEffect::Stack stack,
                                             GameObject* parent = nullptr) const {
        std::vector<ItemParticleEffect*> found;
        for (ItemParticleEffect* e : engine.FindObjectsOfType<ItemParticleEffect>()) {
            if (e->stack == stack && (!parent || e->gameObject()->parent() == parent)) found.push_back(e);
        }
        return found;
    }

    static void Reactivate(BoardItemBase* item) {
        item->gameObject()->SetActive(false);
        item->gameObject()->SetActive(true);
    }

    ItemDatabaseSO database;
    EventManager* bus = nullptr;
    AudioManager* audio = nullptr;
    LevelManager* level = nullptr;
    ObjectPool* pool = nullptr;
    Board board{5, 5};
    std::unique_ptr<EventRecorder> recorder;
    std::vector<std::string> journal;
    std::vector<SFXClips> sounds;
    // Write a grass or bush sound as GrassOrBush(), for checks that must not depend on the draw.
    bool mergeGrassSounds = true;
};

}  // namespace gf::test
