// SPDX-License-Identifier: MIT
#pragma once

#include "engine/math/Vector.h"
#include "game/board/IItemAction.h"
#include "game/board/IItemMergeAction.h"
#include "game/board/ItemParticleEffect.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gf {

class Board;
class IBoardItem;
class ItemDatabaseSO;

// Keeps ready-made board items, effects and action instances per item id, so that play never
// waits for object creation. Warmed when a level starts; objects go back to it when they leave
// the board, and are lent again last-in, first-out.
class ObjectPool : public Singleton<ObjectPool> {
public:
    // Warm-up amounts of a level start.
    static constexpr int kItemAmount = 25;
    static constexpr int kBoosterAmount = 15;
    static constexpr int kMergeActionsPerPair = 3;
    static constexpr int kMainEventEffectAmount = 25;

    // The database the templates come from (the built-in one unless a scene sets another).
    const ItemDatabaseSO* itemDatabase = nullptr;
    // The main event's goal item when the player takes part in one, else -1.
    int mainEventGoalId = -1;

    // Creates the stacks and their objects at once: it takes a fraction of a millisecond, and spreading
    // it over frames only kept the level from starting.
    void InitializeStacks(std::vector<int> spawnAbleItems, int itemAmount, int boosterAmount);

    // A board item at the world position, made visible and bound to the board.
    IBoardItem* GetItem(int itemID, Vector3 position, Board* board);
    IBoardItem* GetBoosterItem(int itemID, Vector3 position, Board* board);
    // The same pools, for displays that are not on a board.
    GameObject* GetNormalItemGameObject(int itemID, Vector3 position);
    GameObject* GetBoosterGameObject(int itemID, Vector3 position);
    // Back to the booster pool if it is a booster, else to the normal pool.
    void ReturnItem(IBoardItem* item, int itemID);

    GameObject* GetItemParticleEffect(int itemID, Vector3 position);
    // The same pooled effect showing the picture that flies to the item's goal counter; it goes back
    // with ReturnParticleEffect.
    GameObject* GetGoalFlightPicture(int itemID, Vector3 position);
    // The item's burst at the position, played: it returns to the pool by itself when it ends.
    void PlayItemBurst(int itemID, Vector3 position);
    GameObject* GetBoosterParticleEffect(int itemID, Vector3 position, Vector3 eulerAngles);
    void ReturnParticleEffect(GameObject* effect, int itemID);
    void ReturnBoosterParticleEffect(GameObject* effect, int itemID);

    GameObject* GetBoosterCreationEffect(Vector3 position);
    GameObject* GetMissileHitEffect(Vector3 position);
    GameObject* GetMissileExplosionEffect(Vector3 position);
    void ReturnBoosterCreationEffect(GameObject* effect);
    void ReturnMissileHitEffect(GameObject* effect);
    void ReturnMissileExplosionEffect(GameObject* effect);
    // Goes back by itself when its last burst has ended.
    GameObject* GetTntRocketMergeParticleEffect(Vector3 position);
    void ReturnTntRocketMergeParticleEffect(GameObject* effect);
    // Always a new object.
    GameObject* GetLeftMoveRayEffect(Vector3 position);

    GameObject* GetMainEventUIEffect(int itemID);
    void ReturnMainEventUIEffect(GameObject* effect);

    // An idle action of the id, or a new one of the template's kind; null when the id has none.
    std::unique_ptr<IItemAction> GetItemActionFromPool(int itemID);
    void ReturnItemActionToPool(std::unique_ptr<IItemAction> action);
    // One of the instances made for exactly (item1ID, item2ID); null when none is idle.
    std::unique_ptr<IItemMergeAction> GetItemMergeAction(int item1ID, int item2ID);
    // Back to the entry of the pair, in whichever order the entry has it.
    void ReturnItemMergeAction(std::unique_ptr<IItemMergeAction> action, int item1ID, int item2ID);

    const std::string& GetItemSprite(int itemID) const;
    const std::string& GetBoosterSprite(int itemID) const;

    // Board items and displays lent out and not yet returned (the pool balance check).
    int LentItemCount() const { return _lentItems; }
    // Counts every object, effect and on-demand action the pool makes: a move that changes it grew the
    // pool past what it held.
    int64_t MadeCount() const { return _made; }
    // For tests and the pool balance check: idle objects of an id.
    size_t IdleItemCount(int itemID) const;
    size_t IdleBoosterCount(int itemID) const;
    size_t IdleActionCount(int itemID) const;
    size_t IdleMergeActionCount(int item1ID, int item2ID) const;

private:
    struct MergeStack {
        int firstId;
        int secondId;
        std::vector<std::unique_ptr<IItemMergeAction>> idle;
    };

    const ItemDatabaseSO& Database() const;
    template <class Make>
    GameObject* TakeOrMake(std::vector<GameObject*>& stack, Vector3 position, Make make);
    GameObject* Take(std::vector<GameObject*>& stack, Vector3 position);
    void Put(std::vector<GameObject*>& stack, GameObject* object);
    GameObject* MakeItem(int itemID, bool booster, Vector3 position);
    GameObject* MakeEffect(const std::string& effectName, int itemID, Vector3 position,
                           ItemParticleEffect::Stack stack);
    void CreateStacksFor(int itemID);

    std::map<int, std::vector<GameObject*>> normalItems;
    std::map<int, std::vector<GameObject*>> boosters;
    std::map<int, std::vector<GameObject*>> normalItemParticleEffects;
    std::map<int, std::vector<GameObject*>> boosterParticleEffects;
    std::map<int, std::vector<std::unique_ptr<IItemAction>>> itemActions;
    std::vector<MergeStack> boosterMergeAction;
    std::vector<GameObject*> boosterCreationEffects;
    std::vector<GameObject*> missileHitEffects;
    std::vector<GameObject*> missileExplosionEffects;
    std::vector<GameObject*> mainEventUIEffects;
    std::vector<GameObject*> tntRocketMergeEffects;
    bool _isInitialized = false;
    int64_t _made = 0;
    int _lentItems = 0;
};

}  // namespace gf
