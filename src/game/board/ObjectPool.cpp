// SPDX-License-Identifier: MIT
#include "game/board/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemDatabaseSO.h"
#include "game/board/ItemIds.h"
#include "game/board/ItemKindRegistry.h"
#include "game/board/ItemParticleEffect.h"

#include <algorithm>

namespace gf {
namespace {

// Lends board items, effects and actions from stacks of idle ones and takes them back, so that
// play reuses them instead of building new ones. InitializeStacks fills the stacks from the item
// database. Getting an item or a stacked effect pops the last idle object, or builds one if there
// is none, and activates it; returning it deactivates it and pushes it back. The id given on
// return decides where an object lands, so it has to be the one it was taken under.
template <typename Stack>
size_t IdleCount(const std::map<int, Stack>& stacks, int itemID) {
    const auto found = stacks.find(itemID);
    return found == stacks.end() ? 0 : found->second.size();
}

// Returns a reference, so a missing key needs a string that outlives the call; the static one
// serves for that.
const std::string& EffectName(const ItemDatabaseSO& database, const char* key) {
    static const std::string none;
    const auto found = database.Effects.find(key);
    return found == database.Effects.end() ? none : found->second;
}

}  // namespace

const ItemDatabaseSO& ObjectPool::Database() const {
    return itemDatabase ? *itemDatabase : ItemDatabaseSO::BuiltIn();
}

// The flag guards only the creation of empty stacks; the filling runs on every call and adds to
// what the stacks hold.
void ObjectPool::InitializeStacks(std::vector<int> spawnAbleItems, int itemAmount, int boosterAmount) {
    const ItemDatabaseSO& database = Database();
    if (!_isInitialized) {
        // Gives every normal item its stacks, also those that do not spawn in this level, so a
        // later lookup by id finds an entry instead of inserting one.
        for (const auto& [id, data] : database.NormalItems) CreateStacksFor(id);
        _isInitialized = true;
    }
    for (int id : spawnAbleItems) {
        // An id that is no normal item is skipped. An id listed twice is filled twice: with an
        // amount of 10 it ends up with 20 more items.
        if (!database.NormalItems.count(id)) continue;
        for (int i = 0; i < itemAmount; ++i) Put(normalItems[id], MakeItem(id, false, {}));
        const std::string& effect = database.GetNormalItemParticleEffect(id);
        for (int i = 0; i < itemAmount; ++i)
            Put(normalItemParticleEffects[id],
                MakeEffect(effect, id, {}, ItemParticleEffect::Stack::NormalItem));
        for (int i = 0; i < itemAmount; ++i) {
            // Null comes back for a kind that is empty, unknown or declared unbuilt. It is not
            // stored, so an action popped from the stack can be used without a check.
            if (auto action =
                    ItemKindRegistry::Instance().CreateAction(database.GetNormalItem(id).ItemAction)) {
                // The action carries its id because ReturnItemActionToPool finds the stack by it.
                action->SetItemID(id);
                itemActions[id].push_back(std::move(action));
            }
        }
    }

    // The three booster effects belong to no single item, so they are made with an id of -1 and
    // each sort shares one stack.
    const std::string& creation = EffectName(database, "boosterCreationEffect");
    const std::string& hit = EffectName(database, "missileHitEffect");
    const std::string& explosion = EffectName(database, "missileExplosionEffect");
    for (int i = 0; i < boosterAmount; ++i)
        Put(boosterCreationEffects, MakeEffect(creation, -1, {}, ItemParticleEffect::Stack::BoosterCreation));
    for (int i = 0; i < boosterAmount; ++i)
        Put(missileHitEffects, MakeEffect(hit, -1, {}, ItemParticleEffect::Stack::MissileHit));
    for (int i = 0; i < boosterAmount; ++i)
        Put(missileExplosionEffects,
            MakeEffect(explosion, -1, {}, ItemParticleEffect::Stack::MissileExplosion));

    if (mainEventGoalId != ItemIds::kNone) {
        const std::string& effect = EffectName(database, "mainEventUIEffect");
        for (int i = 0; i < kMainEventEffectAmount; ++i) {
            Put(mainEventUIEffects,
                MakeEffect(effect, mainEventGoalId, {}, ItemParticleEffect::Stack::MainEventUI));
        }
    }

    // Power-ups are used once or twice a level: one of each is enough.
    int amount = boosterAmount;
    // The amount is lowered once and not raised again, so the boosters up to kMissile have to come
    // before the power-ups to get the full amount.
    for (const auto& [id, data] : database.Boosters) {
        if (id > ItemIds::kMissile) amount = 1;
        // Naming the entry is enough to create an empty stack, which then exists even when the
        // booster has no action.
        boosters[id];
        itemActions[id];
        boosterParticleEffects[id];
        for (int i = 0; i < amount; ++i) Put(boosters[id], MakeItem(id, true, {}));
        for (int i = 0; i < amount; ++i) {
            if (auto action = ItemKindRegistry::Instance().CreateAction(data.ItemAction)) {
                action->SetItemID(id);
                itemActions[id].push_back(std::move(action));
            }
        }
        // A rocket flies two effects, one each way.
        const bool rocket = id == ItemIds::kHorizontalRocket || id == ItemIds::kVerticalRocket;
        // With an amount of 5 a rocket gets 10 effects and any other booster 5.
        for (int i = 0; i < (rocket ? 2 * amount : amount); ++i) {
            Put(boosterParticleEffects[id],
                MakeEffect(data.ItemParticleEffect, id, {}, ItemParticleEffect::Stack::Booster));
        }
    }

    for (const BoosterMergeEntry& entry : database.BoosterMergeAction) {
        // One effect per merge action of a TNT and a rocket, which all may run at once.
        if (entry.actionKind == "TNTRocketMergeAction") {
            // Runs for each entry of this kind, and all of them fill the same stack: two such
            // entries give twice kMergeActionsPerPair effects.
            const std::string& effect = EffectName(database, "TntRocketMergeParticleEffect");
            for (int i = 0; i < kMergeActionsPerPair; ++i)
                Put(tntRocketMergeEffects,
                    MakeEffect(effect, -1, {}, ItemParticleEffect::Stack::TntRocketMerge));
        }
        // The pair is recorded even if no action can be built for it; its idle list then stays
        // empty. The reference is good only until the next emplace_back, which may move the
        // entries, so it is not kept beyond this pass.
        MergeStack& stack = boosterMergeAction.emplace_back(MergeStack{entry.firstId, entry.secondId, {}});
        for (int i = 0; i < kMergeActionsPerPair; ++i) {
            if (auto action = ItemKindRegistry::Instance().CreateMergeAction(entry.actionKind)) {
                // Done before the action is stored, so one taken from the stack is already
                // prepared.
                action->Prepare();
                stack.idle.push_back(std::move(action));
            }
        }
    }
}

void ObjectPool::CreateStacksFor(int itemID) {
    normalItems[itemID];
    normalItemParticleEffects[itemID];
    itemActions[itemID];
}

// Builds an item that is inactive and in no stack yet; the caller either puts it into one or
// activates it.
GameObject* ObjectPool::MakeItem(int itemID, bool booster, Vector3 position) {
    const ItemDatabaseSO& database = Database();
    const ItemData& data = booster ? database.GetBooster(itemID) : database.GetNormalItem(itemID);
    ++_made;
    GameObject* object = GameObject::Create(data.name.empty() ? data.kind : data.name, gameObject());
    // The components are added to an inactive object, so they are not enabled until it is handed
    // out.
    object->SetActive(false);
    object->transform()->SetPosition(position);
    if (data.kind.empty()) {
        // Power-ups never stand on a board: their display is just the picture.
        object->AddComponent<SpriteRenderer>()->sprite = data.ItemSprite;
    } else {
        // Throws for a kind that is not registered, so the registry has to be filled before the
        // pool.
        ItemKindRegistry::Instance().CreateItem(object, data);
    }
    // A booster carries its creation effect while it pops.
    if (booster) object->transform()->ReserveChildren(1);
    return object;
}

GameObject* ObjectPool::MakeEffect(const std::string& effectName, int itemID, Vector3 position,
                                   ItemParticleEffect::Stack stack) {
    ++_made;
    GameObject* object = GameObject::Create(effectName.empty() ? "effect" : effectName, gameObject());
    // Has to come before the component is added: OnEnable reads the stack and may play the named
    // effect at once, and those fields are set only further down.
    object->SetActive(false);
    object->transform()->SetPosition(position);
    auto* effect = object->AddComponent<ItemParticleEffect>();
    effect->ItemID = itemID;
    effect->effectName = effectName;
    effect->stack = stack;
    // Built here rather than on first use, so that play, which reuses pooled effects, does not allocate.
    if (stack != ItemParticleEffect::Stack::Booster) effect->PrepareBurst();
    // Comes last, so the builder finds the effect component with its id, name and stack filled in.
    ItemKindRegistry::Instance().BuildEffectParts(object, stack, itemID);
    return object;
}

// The stack must not be empty. The position is set before activation, so an effect that plays in
// OnEnable bursts at its new place and not where it was last used.
GameObject* ObjectPool::Take(std::vector<GameObject*>& stack, Vector3 position) {
    GameObject* object = stack.back();
    stack.pop_back();
    object->transform()->SetPosition(position);
    object->SetActive(true);
    return object;
}

// Brings the object back under the pool, since its user may have attached it elsewhere, such as a
// creation effect carried by its booster. Return an object once per loan: pushed twice, it would
// be lent to two users.
void ObjectPool::Put(std::vector<GameObject*>& stack, GameObject* object) {
    object->SetParent(gameObject());
    object->SetActive(false);
    stack.push_back(object);
}

// A newly made object skips the stack and joins it on its first return. `make` has to place the
// object itself, because only Take sets a position. Raising the capacity by one for each object
// made keeps room for all of them: if 5 are lent from a stack with room for 5, making a sixth
// raises it to at least 6.
template <class Make>
GameObject* ObjectPool::TakeOrMake(std::vector<GameObject*>& stack, Vector3 position, Make make) {
    if (!stack.empty()) return Take(stack, position);
    // The one made comes back to this stack: room for it now, with the object, not on its return.
    stack.reserve(stack.capacity() + 1);
    GameObject* made = make();
    made->SetActive(true);
    return made;
}

// Counts the loan, as GetBoosterGameObject does for boosters; ReturnItem takes it off again.
// Effects and actions are not counted.
GameObject* ObjectPool::GetNormalItemGameObject(int itemID, Vector3 position) {
    ++_lentItems;
    return TakeOrMake(normalItems[itemID], position, [&] { return MakeItem(itemID, false, position); });
}

GameObject* ObjectPool::GetBoosterGameObject(int itemID, Vector3 position) {
    ++_lentItems;
    return TakeOrMake(boosters[itemID], position, [&] { return MakeItem(itemID, true, position); });
}

IBoardItem* ObjectPool::GetItem(int itemID, Vector3 position, Board* board) {
    IBoardItem* item = GetNormalItemGameObject(itemID, position)->GetComponent<IBoardItem>();
    item->SetBoard(board);
    return item;
}

// Only for boosters that have a kind. A power-up that is just a picture has no IBoardItem
// component and has to be fetched with GetBoosterGameObject.
IBoardItem* ObjectPool::GetBoosterItem(int itemID, Vector3 position, Board* board) {
    IBoardItem* item = GetBoosterGameObject(itemID, position)->GetComponent<IBoardItem>();
    item->SetBoard(board);
    return item;
}

// The item itself tells whether it goes to the boosters or the normal items, and itemID picks the
// stack there.
void ObjectPool::ReturnItem(IBoardItem* item, int itemID) {
    --_lentItems;
    GameObject* object = item->transform()->gameObject();
    Put(item->IsBooster() ? boosters[itemID] : normalItems[itemID], object);
}

GameObject* ObjectPool::GetItemParticleEffect(int itemID, Vector3 position) {
    return TakeOrMake(normalItemParticleEffects[itemID], position, [&] {
        return MakeEffect(Database().GetNormalItemParticleEffect(itemID), itemID, position,
                          ItemParticleEffect::Stack::NormalItem);
    });
}

// Borrows from the same stack as the item's bursts. Showing a picture does not start a play, so
// the flight does not come back by itself: its user has to pass it to ReturnParticleEffect. The
// picture is set after the effect was activated, since activation hides it.
GameObject* ObjectPool::GetGoalFlightPicture(int itemID, Vector3 position) {
    GameObject* flight = GetItemParticleEffect(itemID, position);
    if (auto* effect = flight->GetComponent<ItemParticleEffect>()) {
        effect->ShowPicture(Database().GetNormalItem(itemID).FlightSprite);
    }
    return flight;
}

// The caller has nothing to return: the effect goes back to its stack when the half-second burst
// stops.
void ObjectPool::PlayItemBurst(int itemID, Vector3 position) {
    if (auto* effect = GetItemParticleEffect(itemID, position)->GetComponent<ItemParticleEffect>()) {
        effect->Play(ItemParticleEffect::kBurstSeconds);
    }
}

GameObject* ObjectPool::GetBoosterParticleEffect(int itemID, Vector3 position, Vector3 eulerAngles) {
    GameObject* effect = TakeOrMake(boosterParticleEffects[itemID], position, [&] {
        return MakeEffect(Database().GetBoosterParticleEffect(itemID), itemID, position,
                          ItemParticleEffect::Stack::Booster);
    });
    // Set on each loan, because a reused effect still has the rotation of its last one.
    effect->transform()->SetEulerAngles(eulerAngles);
    return effect;
}

void ObjectPool::ReturnParticleEffect(GameObject* effect, int itemID) {
    Put(normalItemParticleEffects[itemID], effect);
}

void ObjectPool::ReturnBoosterParticleEffect(GameObject* effect, int itemID) {
    Put(boosterParticleEffects[itemID], effect);
}

// Activating the effect is enough to play it, since OnEnable starts the pop for this stack, and it
// returns by itself afterwards.
GameObject* ObjectPool::GetBoosterCreationEffect(Vector3 position) {
    return TakeOrMake(boosterCreationEffects, position, [&] {
        return MakeEffect(Database().GetBoosterCreationEffect(), -1, position,
                          ItemParticleEffect::Stack::BoosterCreation);
    });
}

GameObject* ObjectPool::GetMissileHitEffect(Vector3 position) {
    return TakeOrMake(missileHitEffects, position, [&] {
        return MakeEffect(EffectName(Database(), "missileHitEffect"), -1, position,
                          ItemParticleEffect::Stack::MissileHit);
    });
}

GameObject* ObjectPool::GetMissileExplosionEffect(Vector3 position) {
    return TakeOrMake(missileExplosionEffects, position, [&] {
        return MakeEffect(EffectName(Database(), "missileExplosionEffect"), -1, position,
                          ItemParticleEffect::Stack::MissileExplosion);
    });
}

void ObjectPool::ReturnBoosterCreationEffect(GameObject* effect) { Put(boosterCreationEffects, effect); }
void ObjectPool::ReturnMissileHitEffect(GameObject* effect) { Put(missileHitEffects, effect); }
void ObjectPool::ReturnMissileExplosionEffect(GameObject* effect) { Put(missileExplosionEffects, effect); }

GameObject* ObjectPool::GetTntRocketMergeParticleEffect(Vector3 position) {
    return TakeOrMake(tntRocketMergeEffects, position, [&] {
        return MakeEffect(EffectName(Database(), "TntRocketMergeParticleEffect"), -1, position,
                          ItemParticleEffect::Stack::TntRocketMerge);
    });
}

void ObjectPool::ReturnTntRocketMergeParticleEffect(GameObject* effect) {
    Put(tntRocketMergeEffects, effect);
}

// Built anew on each call and kept in no stack; once played, it is destroyed at the end.
GameObject* ObjectPool::GetLeftMoveRayEffect(Vector3 position) {
    GameObject* effect = MakeEffect(EffectName(Database(), "leftMoveRayEffect"), -1, position,
                                    ItemParticleEffect::Stack::None);
    effect->SetActive(true);
    return effect;
}

// Takes no position, so a reused effect is where its last user left it until the caller moves it.
GameObject* ObjectPool::GetMainEventUIEffect(int itemID) {
    if (mainEventUIEffects.empty()) {
        Put(mainEventUIEffects, MakeEffect(EffectName(Database(), "mainEventUIEffect"), itemID, {},
                                           ItemParticleEffect::Stack::None));
    }
    GameObject* effect = mainEventUIEffects.back();
    mainEventUIEffects.pop_back();
    effect->SetActive(true);
    return effect;
}

// Unlike Put, this leaves the effect under its current parent.
void ObjectPool::ReturnMainEventUIEffect(GameObject* effect) {
    effect->SetActive(false);
    mainEventUIEffects.push_back(effect);
}

// Gives an idle action, else a new one with its id set. The result is null when the database names
// no action for the item or the registry builds none, so callers have to check it.
std::unique_ptr<IItemAction> ObjectPool::GetItemActionFromPool(int itemID) {
    auto& stack = itemActions[itemID];
    if (!stack.empty()) {
        std::unique_ptr<IItemAction> action = std::move(stack.back());
        stack.pop_back();
        return action;
    }
    const ItemDatabaseSO& database = Database();
    const std::string* kind = database.GetNormalItemAction(itemID);
    if (!kind) return nullptr;
    stack.reserve(stack.capacity() + 1);  // for its return
    std::unique_ptr<IItemAction> action = ItemKindRegistry::Instance().CreateAction(*kind);
    if (action) action->SetItemID(itemID);
    ++_made;
    return action;
}

void ObjectPool::ReturnItemActionToPool(std::unique_ptr<IItemAction> action) {
    // Read before the pointer is moved into the stack. The action must not be null.
    const int id = action->ItemID();
    itemActions[id].push_back(std::move(action));
}

// Matches the ids only in the order given and builds nothing: null means that the pair is not
// listed this way round or that all its actions are lent out.
std::unique_ptr<IItemMergeAction> ObjectPool::GetItemMergeAction(int item1ID, int item2ID) {
    for (MergeStack& stack : boosterMergeAction) {
        if (stack.firstId != item1ID || stack.secondId != item2ID || stack.idle.empty()) continue;
        std::unique_ptr<IItemMergeAction> action = std::move(stack.idle.back());
        stack.idle.pop_back();
        return action;
    }
    return nullptr;
}

// Accepts the ids in either order, so a caller may return the action under the swapped pair. If no
// entry matches, the action is destroyed when the parameter goes out of scope.
void ObjectPool::ReturnItemMergeAction(std::unique_ptr<IItemMergeAction> action, int item1ID, int item2ID) {
    for (MergeStack& stack : boosterMergeAction) {
        const bool sameOrder = stack.firstId == item1ID && stack.secondId == item2ID;
        const bool swapped = stack.firstId == item2ID && stack.secondId == item1ID;
        if (sameOrder || swapped) {
            stack.idle.push_back(std::move(action));
            return;
        }
    }
}

const std::string& ObjectPool::GetItemSprite(int itemID) const { return Database().GetItemSprite(itemID); }
const std::string& ObjectPool::GetBoosterSprite(int itemID) const {
    return Database().GetBoosterSprite(itemID);
}

size_t ObjectPool::IdleItemCount(int itemID) const { return IdleCount(normalItems, itemID); }
size_t ObjectPool::IdleBoosterCount(int itemID) const { return IdleCount(boosters, itemID); }
size_t ObjectPool::IdleActionCount(int itemID) const { return IdleCount(itemActions, itemID); }

// Looks at the given order only, as GetItemMergeAction does; a pair listed the other way round
// counts as 0.
size_t ObjectPool::IdleMergeActionCount(int item1ID, int item2ID) const {
    for (const MergeStack& stack : boosterMergeAction) {
        if (stack.firstId == item1ID && stack.secondId == item2ID) return stack.idle.size();
    }
    return 0;
}

}  // namespace gf
