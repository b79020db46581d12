// SPDX-License-Identifier: MIT
#include "game/board/ItemKindRegistry.h"

#include "game/board/ItemData.h"
#include "game/core/LogUtil.h"

#include <stdexcept>

namespace gf {

// Keeps one table per sort of kind name and builds board items and actions by calling the plain
// factory function stored under the name. Registering fills the tables, and registering a name
// again replaces its factory. A missing item kind throws, while a missing action kind gives null
// and is logged through one shared set of reported names. The single instance is constructed on
// the first call, so it exists whenever a caller registers or asks.
ItemKindRegistry& ItemKindRegistry::Instance() {
    static ItemKindRegistry registry;
    return registry;
}

void ItemKindRegistry::RegisterItem(std::string kind, ItemFactory factory) {
    _items[std::move(kind)] = factory;
}

void ItemKindRegistry::RegisterAction(std::string kind, ActionFactory factory) {
    _actions[std::move(kind)] = factory;
}

void ItemKindRegistry::RegisterMergeAction(std::string kind, MergeActionFactory factory) {
    _mergeActions[std::move(kind)] = factory;
}

void ItemKindRegistry::RegisterLevelAction(std::string kind, LevelActionFactory factory) {
    _levelActions[std::move(kind)] = factory;
}

bool ItemKindRegistry::HasItemKind(std::string_view kind) const { return _items.find(kind) != _items.end(); }
bool ItemKindRegistry::HasActionKind(std::string_view kind) const {
    return _actions.find(kind) != _actions.end();
}

bool ItemKindRegistry::HasLevelActionKind(std::string_view kind) const {
    return _levelActions.find(kind) != _levelActions.end();
}

IBoardItem* ItemKindRegistry::CreateItem(GameObject* object, const ItemData& data) const {
    const auto found = _items.find(data.kind);
    if (found == _items.end()) {
        throw std::invalid_argument("item " + std::to_string(data.id) + ": unknown board item kind '" +
                                    data.kind + "'");
    }
    return found->second(object, data);
}

// The return type follows from what the map's factories return, so one body serves all three
// action maps; `what` only words the log entry.
template <typename Factories>
auto ItemKindRegistry::CreateFrom(const Factories& factories, std::string_view what,
                                  std::string_view kind) const -> decltype(factories.begin()->second()) {
    if (kind.empty()) return nullptr;
    const auto found = factories.find(kind);
    if (found == factories.end()) {
        ReportUnknownOnce(what, kind);
        return nullptr;
    }
    return found->second();
}

void ItemKindRegistry::DeclareUnbuiltAction(std::string kind) { _unbuiltActions.insert(std::move(kind)); }

std::unique_ptr<IItemAction> ItemKindRegistry::CreateAction(std::string_view kind) const {
    // Tested before the lookup, so a declared kind gives null quietly even if a factory is
    // registered under the same name.
    if (_unbuiltActions.contains(kind)) return nullptr;
    return CreateFrom(_actions, "action", kind);
}

std::unique_ptr<IItemMergeAction> ItemKindRegistry::CreateMergeAction(std::string_view kind) const {
    return CreateFrom(_mergeActions, "merge action", kind);
}

std::unique_ptr<ILevelAction> ItemKindRegistry::CreateLevelAction(std::string_view kind) const {
    return CreateFrom(_levelActions, "level action", kind);
}

void ItemKindRegistry::ReportUnknownOnce(std::string_view what, std::string_view kind) const {
    // The key joins table and kind, so a name missing from two tables is logged once for each.
    if (!_reported.emplace(std::string(what) + ":" + std::string(kind)).second) return;
    LogUtil::LogError("no " + std::string(what) + " kind '" + std::string(kind) +
                      "' is built into this game");
}

}  // namespace gf
