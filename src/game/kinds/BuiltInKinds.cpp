// SPDX-License-Identifier: MIT
#include "game/kinds/BuiltInKinds.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actions/DownWardItemAction.h"
#include "game/actions/GeneratorItemAction.h"
#include "game/actions/HorizontalRocketBoosterAction.h"
#include "game/actions/LayerItemAction.h"
#include "game/actions/LightBallBoosterAction.h"
#include "game/actions/MatchItemAction.h"
#include "game/actions/MissileBoosterAction.h"
#include "game/actions/ObstacleItemAction.h"
#include "game/actions/TNTBoosterAction.h"
#include "game/actions/VerticalRocketBoosterAction.h"
#include "game/actions/merges/LightBallLightBallMergeAction.h"
#include "game/actions/merges/LightBallMissileMergeAction.h"
#include "game/actions/merges/LightBallRocketMergeAction.h"
#include "game/actions/merges/LightBallTNTMergeAction.h"
#include "game/actions/merges/MissileHorizontalRocketMergeAction.h"
#include "game/actions/merges/MissileMissileMergeAction.h"
#include "game/actions/merges/MissileTntMergeAction.h"
#include "game/actions/merges/MissileVerticalRocketMergeAction.h"
#include "game/actions/merges/RocketRocketMergeAction.h"
#include "game/actions/merges/TNTRocketMergeAction.h"
#include "game/actions/merges/TntTntMergeAction.h"
#include "game/board/ItemData.h"
#include "game/board/ItemKindRegistry.h"
#include "game/board/items/DarkGrassUnderlayBoardItem.h"
#include "game/board/items/DownWardItem.h"
#include "game/board/items/EggObstacleBoardItem.h"
#include "game/board/items/GoldbirdObstacleBoardItem.h"
#include "game/board/items/HorizontalRocketBooster.h"
#include "game/board/items/LightBallBooster.h"
#include "game/board/items/LightGrassUnderLayBoardItem.h"
#include "game/board/items/MailBoxItem.h"
#include "game/board/items/MatchItem.h"
#include "game/board/items/MissileBooster.h"
#include "game/board/items/StoneObstacleBoardItem.h"
#include "game/board/items/StoneOverlayBoardItem.h"
#include "game/board/items/TNTBooster.h"
#include "game/board/items/VerticalRocketBooster.h"
#include "game/kinds/EffectParts.h"

namespace gf {

namespace {

// Builds the item with its object held inactive, so that the template and the at-creation flags
// are in place before the component wakes and runs its activation resets.
template <class Kind>
IBoardItem* CreateBoardItem(GameObject* object, const ItemData& data) {
    // The caller's active state is kept and restored at the end, so an object handed over inactive
    // stays inactive and one handed over active becomes active again only after its item is fully
    // set up.
    const bool wasActive = object->activeSelf();
    object->SetActive(false);
    auto* sprite = object->GetComponent<SpriteRenderer>();
    // A renderer already on the object is reused, so only an object without one gets a new one.
    if (!sprite) sprite = object->AddComponent<SpriteRenderer>();
    sprite->sprite = data.ItemSprite;
    // Clipped by the board it stands on, so items falling in from above show as they enter.
    sprite->maskInteraction = SpriteMaskInteraction::VisibleInsideParentMask;
    // Kind must be a component that converts to IBoardItem and offers SetItemID, ApplyTemplate and
    // OnCreate; a class lacking one of these fails to compile where it is registered below.
    auto* item = object->AddComponent<Kind>();
    // The order matters: the id comes first, then the template, then OnCreate, which can therefore
    // count on both being in place.
    item->SetItemID(data.id);
    item->ApplyTemplate(data);
    item->OnCreate();
    object->SetActive(wasActive);
    return item;
}

// Gives every action class with a default constructor the same plain function signature, so that
// its address can be registered. Each call makes a new object that the caller owns. A class that
// needs constructor arguments cannot use this and takes a lambda instead, as LayerItemAction does
// below.
template <class Kind>
std::unique_ptr<IItemAction> CreateAction() {
    return std::make_unique<Kind>();
}

// The same pattern as CreateAction, kept apart because merges are returned as IItemMergeAction and
// registered through their own call.
template <class Kind>
std::unique_ptr<IItemMergeAction> CreateMergeAction() {
    return std::make_unique<Kind>();
}

// Registers the items, then the actions, then the merges, and last the effect builder. A new kind
// needs its header and one line here. The compiler checks that the class fits the builder but not
// that the string fits the class: a name paired with the wrong template argument still compiles
// and builds the wrong kind.
void RegisterBuiltInKinds(ItemKindRegistry& registry) {
    // BoardItemBase, BoosterBoardItem and ObstacleBoardItem are registered in their own right
    // beside the more specific kinds, so they must stay concrete classes: a pure virtual method
    // left open in one of them would break its builder.
    registry.RegisterItem("BoardItemBase", &CreateBoardItem<BoardItemBase>);
    registry.RegisterItem("MatchItem", &CreateBoardItem<MatchItem>);
    registry.RegisterItem("BoosterBoardItem", &CreateBoardItem<BoosterBoardItem>);
    registry.RegisterItem("HorizontalRocketBooster", &CreateBoardItem<HorizontalRocketBooster>);
    registry.RegisterItem("VerticalRocketBooster", &CreateBoardItem<VerticalRocketBooster>);
    registry.RegisterItem("TNTBooster", &CreateBoardItem<TNTBooster>);
    registry.RegisterItem("MissileBooster", &CreateBoardItem<MissileBooster>);
    registry.RegisterItem("LightBallBooster", &CreateBoardItem<LightBallBooster>);
    registry.RegisterItem("ObstacleBoardItem", &CreateBoardItem<ObstacleBoardItem>);
    registry.RegisterItem("StoneObstacleBoardItem", &CreateBoardItem<StoneObstacleBoardItem>);
    registry.RegisterItem("EggObstacleBoardItem", &CreateBoardItem<EggObstacleBoardItem>);
    registry.RegisterItem("GoldbirdObstacleBoardItem", &CreateBoardItem<GoldbirdObstacleBoardItem>);
    registry.RegisterItem("OverlayBoardItem", &CreateBoardItem<OverlayBoardItem>);
    registry.RegisterItem("StoneOverlayBoardItem", &CreateBoardItem<StoneOverlayBoardItem>);
    registry.RegisterItem("UnderlayBoardItem", &CreateBoardItem<UnderlayBoardItem>);
    // The capital L in UnderLay is part of this name and is absent from the dark grass entry that
    // follows; evening out the spelling would change the name the kind is registered under.
    registry.RegisterItem("LightGrassUnderLayBoardItem", &CreateBoardItem<LightGrassUnderLayBoardItem>);
    registry.RegisterItem("DarkGrassUnderlayBoardItem", &CreateBoardItem<DarkGrassUnderlayBoardItem>);
    registry.RegisterItem("GeneratorItem", &CreateBoardItem<GeneratorItem>);
    registry.RegisterItem("MailBoxItem", &CreateBoardItem<MailBoxItem>);
    registry.RegisterItem("DownWardItem", &CreateBoardItem<DownWardItem>);

    // Actions are registered apart from items, and nothing here ties an action to the item it
    // resembles in name.
    registry.RegisterAction("MatchItemAction", &CreateAction<MatchItemAction>);
    registry.RegisterAction("GeneratorItemAction", &CreateAction<GeneratorItemAction>);
    registry.RegisterAction("ObstacleItemAction", &CreateAction<ObstacleItemAction>);
    registry.RegisterAction("DownWardItemAction", &CreateAction<DownWardItemAction>);
    registry.RegisterAction("LightBallBoosterAction", &CreateAction<LightBallBoosterAction>);
    registry.RegisterAction("MissileBoosterAction", &CreateAction<MissileBoosterAction>);
    registry.RegisterAction("HorizontalRocketBoosterAction", &CreateAction<HorizontalRocketBoosterAction>);
    registry.RegisterAction("VerticalRocketBoosterAction", &CreateAction<VerticalRocketBoosterAction>);
    registry.RegisterAction("TNTBoosterAction", &CreateAction<TNTBoosterAction>);
    // One class serves both layers: true makes the overlay action, and the next entry passes false
    // for the underlay. The lambda supplies that constructor argument and wraps the pointer as
    // IItemAction, so it returns the same type as CreateAction.
    registry.RegisterAction("OverlayItemAction",
                            [] { return std::unique_ptr<IItemAction>(new LayerItemAction(true)); });
    registry.RegisterAction("UnderlayItemAction",
                            [] { return std::unique_ptr<IItemAction>(new LayerItemAction(false)); });

    // These four names are declared without a builder, as no class is paired with them here.
    for (const char* powerUp :
         {"HammerPowerUpAction", "BowPowerUpAction", "CannonPowerUpAction", "ShufflePowerUpAction"}) {
        registry.DeclareUnbuiltAction(powerUp);
    }

    // A rocket counts as one kind when merged with a TNT, a light ball or another rocket, but the
    // missile merges have separate classes for the horizontal and the vertical rocket.
    registry.RegisterMergeAction("TntTntMergeAction", &CreateMergeAction<TntTntMergeAction>);
    registry.RegisterMergeAction("TNTRocketMergeAction", &CreateMergeAction<TNTRocketMergeAction>);
    registry.RegisterMergeAction("RocketRocketMergeAction", &CreateMergeAction<RocketRocketMergeAction>);
    registry.RegisterMergeAction("LightBallTNTMergeAction", &CreateMergeAction<LightBallTNTMergeAction>);
    registry.RegisterMergeAction("LightBallRocketMergeAction",
                                 &CreateMergeAction<LightBallRocketMergeAction>);
    registry.RegisterMergeAction("LightBallLightBallMergeAction",
                                 &CreateMergeAction<LightBallLightBallMergeAction>);
    registry.RegisterMergeAction("LightBallMissileMergeAction",
                                 &CreateMergeAction<LightBallMissileMergeAction>);
    registry.RegisterMergeAction("MissileTntMergeAction", &CreateMergeAction<MissileTntMergeAction>);
    registry.RegisterMergeAction("MissileHorizontalRocketMergeAction",
                                 &CreateMergeAction<MissileHorizontalRocketMergeAction>);
    registry.RegisterMergeAction("MissileVerticalRocketMergeAction",
                                 &CreateMergeAction<MissileVerticalRocketMergeAction>);
    registry.RegisterMergeAction("MissileMissileMergeAction", &CreateMergeAction<MissileMissileMergeAction>);

    // Handing over the function's address lets the registry reach BuildEffectParts without naming
    // any of the effect classes.
    registry.SetEffectPartsBuilder(&BuildEffectParts);
}

}  // namespace

// The one way in from other files, since everything above sits in an unnamed namespace.
void InstallBuiltInKinds() {
    // The comma expression runs the registration and then yields true, just to give the static a
    // value. The language initialises a local static once, even if several threads arrive here
    // together, and later calls skip it. If the registration throws, the static stays
    // uninitialised and the next call runs the registration again from its first line.
    static const bool installed = (RegisterBuiltInKinds(ItemKindRegistry::Instance()), true);
    (void)installed;
}

}  // namespace gf
