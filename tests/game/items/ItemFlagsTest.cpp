// SPDX-License-Identifier: MIT
#include "ItemsFixture.h"

namespace gf::test {
namespace {

// Columns of a flags row: fall, match, swap, near-match hit, generator, shuffle, protects under,
// booster. 'T' / 'F' are set by the kind, '-' keeps the template's (or the constructed) value.
struct KindFlags {
    const char* kind;
    const char* flags;
    // 'M' colour item, 'B' booster, 'O' obstacle: flags and resets on activation; 'C': flags at creation.
    char activation;
};

const KindFlags kKinds[] = {
    {"MatchItem", "TTT--T-F", 'M'},
    {"BoosterBoardItem", "TFT--T-T", 'B'},
    {"HorizontalRocketBooster", "TFT--T-T", 'B'},
    {"VerticalRocketBooster", "TFT--T-T", 'B'},
    {"TNTBooster", "TFT--T-T", 'B'},
    {"MissileBooster", "TFT--T-T", 'B'},
    {"LightBallBooster", "TFT--T-T", 'B'},
    {"ObstacleBoardItem", "FFFTF-T-", 'O'},
    {"StoneObstacleBoardItem", "FFFTF-T-", 'O'},
    {"EggObstacleBoardItem", "FFTTF-T-", 'O'},
    {"GoldbirdObstacleBoardItem", "FFFFF-T-", 'O'},
    {"OverlayBoardItem", "FFFT--T-", 'C'},
    {"StoneOverlayBoardItem", "FFFT--T-", 'C'},
    {"UnderlayBoardItem", "FFF-----", 'C'},
    {"LightGrassUnderLayBoardItem", "FFF-----", 'C'},
    {"DarkGrassUnderlayBoardItem", "FFF-----", 'C'},
    {"GeneratorItem", "FFFTT---", 'C'},
    {"MailBoxItem", "FFFTT---", 'C'},
    {"DownWardItem", "TFTFF---", 'C'},
};

std::string FlagsOf(const IBoardItem& item) {
    const bool values[] = {item.IsFallAble(),      item.IsMatchable(),          item.IsSwappable(),
                           item.IsExplodeAbleByNearMatches(), item.IsGeneratorItem(), item.IsShuffleAble(),
                           item.IsProtectingUnderIt(), item.IsBooster()};
    std::string out;
    for (bool v : values) out += v ? 'T' : 'F';
    return out;
}

// The expected row: the kind's own flags, and `fallback` where the kind leaves the value alone.
std::string Expected(const char* kindFlags, const std::string& fallback) {
    std::string out = kindFlags;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '-') out[i] = fallback[i];
    }
    return out;
}

class ItemFlagsTest : public ItemsFixture {};

TEST_F(ItemFlagsTest, EveryKindIsRegisteredAndSetsItsFlagsOverTheDefaults) {
    // Constructed: fall-able, matchable, swappable; every other flag false.
    const std::string constructed = "TTTFFFFF";
    for (const KindFlags& k : kKinds) {
        SCOPED_TRACE(k.kind);
        ASSERT_TRUE(ItemKindRegistry::Instance().HasItemKind(k.kind));
        const BoardItemBase* item = Make(k.kind, 7);
        EXPECT_EQ(FlagsOf(*item), Expected(k.flags, constructed));
        EXPECT_EQ(item->ItemID(), 7);
        EXPECT_TRUE(item->IsActive());
        EXPECT_TRUE(item->IsHighlightAble());
        EXPECT_FALSE(item->IsExploding());
        EXPECT_FALSE(item->IsMoving());
        ASSERT_NE(item->spriteRenderer(), nullptr);
        EXPECT_EQ(item->spriteRenderer()->sprite, std::string(k.kind) + "-sprite");
        EXPECT_EQ(item->spriteRenderer()->color, (Color{1.f, 1.f, 1.f, 1.f}));
        EXPECT_EQ(item->BoardItem, item);
    }
}

TEST_F(ItemFlagsTest, TemplatePresetsSurviveWhereTheKindSetsNothing) {
    // Every templatable flag preset to the opposite of its constructed value.
    ItemTemplateFlags flipped;
    flipped.isFallAble = false;
    flipped.isMatchable = false;
    flipped.isSwappable = false;
    flipped.isExploding = true;
    flipped.isActive = false;
    flipped.fallSpeed = 2.5f;
    flipped.isHighlightAble = false;
    flipped.isExplodeAbleByNearMatches = true;
    flipped.isGeneratorItem = true;
    flipped.isShuffleAble = true;
    flipped.isMoving = true;
    // Protects-under and booster are not templatable: they stay false unless the kind sets them.
    const std::string fromTemplate = "FFFTTTFF";
    for (const KindFlags& k : kKinds) {
        SCOPED_TRACE(k.kind);
        const BoardItemBase* item = Make(k.kind, 7, {1, 2}, Layer::Item, flipped);
        EXPECT_EQ(FlagsOf(*item), Expected(k.flags, fromTemplate));
        EXPECT_FLOAT_EQ(item->FallSpeed(), 2.5f);
        const bool colourOrBooster = k.activation == 'M' || k.activation == 'B';
        // Activation resets exploding for every kind that sets flags on activation.
        EXPECT_EQ(item->IsExploding(), k.activation == 'C');
        EXPECT_EQ(item->IsActive(), colourOrBooster);
        EXPECT_EQ(item->IsHighlightAble(), colourOrBooster);
        EXPECT_EQ(item->IsMoving(), !colourOrBooster);
    }
}

TEST_F(ItemFlagsTest, ActivationResetsPerKind) {
    for (const KindFlags& k : kKinds) {
        SCOPED_TRACE(k.kind);
        BoardItemBase* item = Make(k.kind, 7);
        item->SetIsExploding(true);
        item->SetIsMatching(true);
        item->SetIsActive(false);
        item->SetIsMoving(true);
        item->SetIsClicked(true);
        item->Highlight(1.f);
        item->transform()->localScale = {2.f, 2.f, 2.f};

        Reactivate(item);

        const bool resets = k.activation != 'C';
        const bool colourOrBooster = k.activation == 'M' || k.activation == 'B';
        EXPECT_EQ(item->transform()->localScale, resets ? Vector3::One() : Vector3(2.f, 2.f, 2.f));
        EXPECT_EQ(item->IsExploding(), !resets);
        EXPECT_EQ(item->IsMatching(), !colourOrBooster);
        EXPECT_EQ(item->IsActive(), colourOrBooster);
        EXPECT_EQ(item->IsMoving(), !colourOrBooster);
        EXPECT_EQ(item->IsClicked(), k.activation != 'B');
        EXPECT_EQ(item->spriteRenderer()->GetFloat("_IsOutlineEnabled"), resets ? 0.f : 1.f);
        EXPECT_EQ(item->highlightShake().IsActive(), !resets);
        // Flags set on activation come back; the others were set once and stay.
        EXPECT_EQ(FlagsOf(*item), Expected(k.flags, "TTTFFFFF"));
        // A booster shows one creation effect however often it comes back.
        EXPECT_EQ(Effects(ItemParticleEffect::Stack::BoosterCreation, item->gameObject()).size(),
                  k.activation == 'B' ? 1u : 0u);
        item->Highlight(0.f);
    }
}

TEST_F(ItemFlagsTest, ActivatedBoosterCarriesACreationEffectAtItsPosition) {
    GameObject* object = GameObject::Create("booster");
    object->SetActive(false);
    object->transform()->SetPosition({1.5f, -2.f, 0.f});
    ItemData data;
    data.id = 100;
    data.kind = "TNTBooster";
    ItemKindRegistry::Instance().CreateItem(object, data);
    ASSERT_TRUE(Effects(ItemParticleEffect::Stack::BoosterCreation).empty());  // none until it is shown

    object->SetActive(true);

    const auto effects = Effects(ItemParticleEffect::Stack::BoosterCreation);
    ASSERT_EQ(effects.size(), 1u);
    GameObject* effect = effects[0]->gameObject();
    EXPECT_EQ(effect->parent(), object);
    EXPECT_EQ(effect->transform()->position(), Vector3(1.5f, -2.f, 0.f));
}

TEST_F(ItemFlagsTest, ACreationEffectGoesBackToThePoolWhenItsPopEndsAndIsReused) {
    BoardItemBase* booster = Make("TNTBooster", 100);
    const auto shown = Effects(ItemParticleEffect::Stack::BoosterCreation, booster->gameObject());
    ASSERT_EQ(shown.size(), 1u);
    GameObject* effect = shown[0]->gameObject();

    RunSeconds(ItemParticleEffect::kCreationPopSeconds + 0.1);
    EXPECT_TRUE(Effects(ItemParticleEffect::Stack::BoosterCreation).empty());
    EXPECT_EQ(effect->parent(), pool->gameObject());

    Reactivate(booster);
    const auto again = Effects(ItemParticleEffect::Stack::BoosterCreation, booster->gameObject());
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0]->gameObject(), effect);
}

TEST_F(ItemFlagsTest, WithoutAPoolABoosterStillActivates) {
    GameObject::Destroy(pool);
    RunSeconds(0.02);
    const BoardItemBase* item = Make("MissileBooster", 104);
    EXPECT_TRUE(item->IsBooster());
    EXPECT_TRUE(Effects(ItemParticleEffect::Stack::BoosterCreation).empty());
}

}  // namespace
}  // namespace gf::test
