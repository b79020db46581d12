// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/IItemAction.h"
#include "game/board/IItemMergeAction.h"
#include "game/board/ILevelAction.h"
#include "game/board/ItemParticleEffect.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace gf {

class GameObject;
class IBoardItem;
struct ItemData;

// Maps the kind names of the item database to the C++ classes of board items and actions.
class ItemKindRegistry {
public:
    // Adds the kind's components to `object` and applies the template's presets.
    using ItemFactory = IBoardItem* (*)(GameObject* object, const ItemData& data);
    using ActionFactory = std::unique_ptr<IItemAction> (*)();
    using MergeActionFactory = std::unique_ptr<IItemMergeAction> (*)();
    using LevelActionFactory = std::unique_ptr<ILevelAction> (*)();
    // Adds the parts a pooled effect object of `stack` (for item `itemID`) shows, which the kinds above the
    // pool know.
    using EffectPartsBuilder = void (*)(GameObject* effect, ItemParticleEffect::Stack stack, int itemID);
    // The kind of the end-of-level bonus.
    static constexpr std::string_view kLevelCompletionAction = "LevelCompAction";

    // The game's registry; the composition root above the kinds fills it before anything reads it.
    static ItemKindRegistry& Instance();

    void RegisterItem(std::string kind, ItemFactory factory);
    void RegisterAction(std::string kind, ActionFactory factory);
    void RegisterMergeAction(std::string kind, MergeActionFactory factory);
    void RegisterLevelAction(std::string kind, LevelActionFactory factory);
    // A kind the item database names that the game does not build yet: asking for it is quiet (the action
    // queue reports a drop when a board really needs it).
    void DeclareUnbuiltAction(std::string kind);
    // The pool builds its effects' parts through it when it makes them, so play finds them built.
    void SetEffectPartsBuilder(EffectPartsBuilder builder) { _effectParts = builder; }
    void BuildEffectParts(GameObject* effect, ItemParticleEffect::Stack stack, int itemID) const {
        if (_effectParts) _effectParts(effect, stack, itemID);
    }

    bool HasItemKind(std::string_view kind) const;
    bool HasActionKind(std::string_view kind) const;
    bool HasLevelActionKind(std::string_view kind) const;

    // Throws std::invalid_argument naming the kind when it is not registered.
    IBoardItem* CreateItem(GameObject* object, const ItemData& data) const;
    // Null when the kind is empty or unknown; an unknown kind is logged once.
    std::unique_ptr<IItemAction> CreateAction(std::string_view kind) const;
    std::unique_ptr<IItemMergeAction> CreateMergeAction(std::string_view kind) const;
    std::unique_ptr<ILevelAction> CreateLevelAction(std::string_view kind) const;

private:
    // Null when the kind is empty or unknown (an unknown kind is logged once).
    template <typename Factories>
    auto CreateFrom(const Factories& factories, std::string_view what, std::string_view kind) const
        -> decltype(factories.begin()->second());
    void ReportUnknownOnce(std::string_view what, std::string_view kind) const;

    std::map<std::string, ItemFactory, std::less<>> _items;
    std::map<std::string, ActionFactory, std::less<>> _actions;
    std::map<std::string, MergeActionFactory, std::less<>> _mergeActions;
    std::map<std::string, LevelActionFactory, std::less<>> _levelActions;
    std::set<std::string, std::less<>> _unbuiltActions;
    mutable std::set<std::string, std::less<>> _reported;
    EffectPartsBuilder _effectParts = nullptr;
};

}  // namespace gf
