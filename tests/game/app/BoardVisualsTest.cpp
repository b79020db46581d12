// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Paths.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemParticleEffect.h"
#include "game/board/LevelGrid.h"
#include "game/board/ObjectPool.h"
#include "game/meta/SaveManager.h"
#include "game/turn/HintBorder.h"
#include "support/BoardFixture.h"
#include "support/Pixels.h"

#include <SDL2/SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace gf::test {
namespace {

namespace fs = std::filesystem;

// Checks what a board shows beyond its plain items: particle bursts, the hint outline, grass under
// a piece and the mask that hides items above the top row. Boards are built from rows of text, top
// row first, and the engine is stepped frame by frame. The tests then either read the state of the
// components or draw the scene into memory and count pixels by colour. Bursts are borrowed from a
// pool and have to come back to it, so several tests follow one object through its whole loan.
fs::path SpriteFile(std::string_view sprite) {
    // Without the variable the path is relative to the working directory, so the tests then have
    // to be started where "assets" can be found.
    const char* assets = std::getenv("GLEAMFALL_ASSETS_DIR");
    return fs::path(assets != nullptr ? assets : "assets") / "sprites" / (std::string(sprite) + ".svg");
}

class BoardVisualsTest : public BoardFixture {};

// With a save store whose hint setting is on (the default of a fresh store).
class HintVisualsTest : public BoardFixture {
protected:
    // The process id keeps test processes that run side by side out of each other's directories.
    HintVisualsTest()
        : dataDir(fs::temp_directory_path() / ("gleamfall-hint-visuals-" + std::to_string(::getpid()))) {
        // The directory is set before the SaveManager is added, so the component never starts on
        // another data directory.
        fs::create_directories(dataDir);
        Paths::SetDataDirectory(dataDir.string());
        GameObject::Create("save")->AddComponent<SaveManager>();
    }
    ~HintVisualsTest() override {
        // The path is cleared before the files are removed, so the data directory does not point
        // at a deleted folder.
        Paths::SetDataDirectory("");
        fs::remove_all(dataDir);
    }

    fs::path dataDir;
};

// A played burst is a real particle burst; it goes back to its pool in the frame its particles stop,
// and the pool lends the same object again.
TEST_F(BoardVisualsTest, BurstFliesOutThenReturnsToItsPoolWhenItsParticlesStop) {
    const Vector3 at{1.25f, 0.75f, 0.f};
    pool->PlayItemBurst(0, at);
    const auto effects = engine.FindObjectsOfType<ItemParticleEffect>();
    // Stops the test here unless exactly one burst exists, since the next line takes the first
    // element.
    ASSERT_EQ(effects.size(), 1u);
    ItemParticleEffect* effect = effects[0];
    ParticleSystem* particles = effect->particles();
    ASSERT_NE(particles, nullptr);
    const ItemParticleEffect::Look look = ItemParticleEffect::LookFor("effects/burst_red");
    EXPECT_EQ(particles->sprite, "effects/burst_red");
    EXPECT_EQ(particles->particleCount(), look.count);
    EXPECT_GT(particles->sortingOrder, 0) << "drawn over the items";

    const double started = clock->Now();
    float spreadBefore = 0.f;
    int frames = 0;
    while (particles->isPlaying()) {
        // Caps the loop at about two seconds of 60 fps frames, so a burst that never ends fails
        // instead of hanging.
        ASSERT_LT(++frames, 120) << "the burst never stopped";
        EXPECT_TRUE(effect->gameObject()->activeSelf());
        engine.RunFrame();
        // The spread is sampled once, at the tenth frame, as the greatest distance of a piece from
        // the start point.
        if (particles->isPlaying() && frames == 10) {
            for (const auto& p : particles->particles())
                spreadBefore = std::max(spreadBefore, Vector2::Distance(p.position, at.XY()));
        }
    }
    EXPECT_GT(spreadBefore, 0.1f) << "the pieces fly away from the cell";
    // The end is only noticed between frames, so the measured time may be off by up to one and a
    // half frames.
    EXPECT_NEAR(clock->Now() - started, ItemParticleEffect::kBurstSeconds, 1.5 / 60.0);
    // No frame has run since the loop saw the particles stop, so the return to the pool must have
    // happened in that same frame.
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(effect->gameObject()->parent(), pool->gameObject()) << "back in the pool";

    pool->PlayItemBurst(0, at);
    // Matching the whole list against one pointer shows both that the old object is reused and
    // that no second one was made active.
    EXPECT_THAT(engine.FindObjectsOfType<ItemParticleEffect>(), testing::ElementsAre(effect))
        << "the same object is lent again";
    EXPECT_EQ(particles->particleCount(), look.count);
    RunSeconds(1.0);
    EXPECT_FALSE(effect->gameObject()->activeSelf());
}

// Drawn, a red burst scatters red pieces around its cell, which fade to nothing as it ends.
// GLEAMFALL_BURST_SHEET=<file.png> keeps a picture of the burst in mid-flight.
TEST_F(BoardVisualsTest, ARedBurstPaintsRedPiecesAroundItsCellThenNothing) {
    GameObject::Create("camera")->AddComponent<Camera>()->orthographicSize = 1.f;  // 100 px per unit
    SoftwareRenderer renderer({200, 200});
    SceneRenderer scene(renderer);
    scene.clearColor = {0.f, 0.f, 0.f, 1.f};
    // A pixel counts as red when its red is at least 90 and at least twice both green and blue:
    // (200, 90, 60) counts, while (200, 120, 60) and white do not. The cell is half a unit wide,
    // 50 pixels here, so more than 25 pixels from the centre on either axis is outside it. The
    // outside count restarts at zero on each call.
    auto redPixels = [&](int& outsideCell) {
        int red = 0;
        outsideCell = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                const Rgba p = PixelAt(*renderer.surface(), x, y);
                if (p.r < 90 || p.r < p.g * 2 || p.r < p.b * 2) continue;
                red++;
                if (std::abs(x - 100) > 25 || std::abs(y - 100) > 25) outsideCell++;
            }
        }
        return red;
    };
    pool->PlayItemBurst(0, {0.f, 0.f, 0.f});
    // Three tenths of the way through, the pieces have left the cell but have not yet faded away.
    RunSeconds(ItemParticleEffect::kBurstSeconds * 0.3);
    scene.Draw(engine);
    if (const char* sheet = std::getenv("GLEAMFALL_BURST_SHEET")) IMG_SavePNG(renderer.surface(), sheet);
    int outside = 0;
    EXPECT_GT(redPixels(outside), 200);
    EXPECT_GT(outside, 50) << "pieces fly beyond the cell";

    // Together with the first wait this makes 1.3 burst lengths, well past the end.
    RunSeconds(ItemParticleEffect::kBurstSeconds);
    scene.Draw(engine);
    EXPECT_EQ(redPixels(outside), 0);
}

TEST_F(BoardVisualsTest, MatchedItemsBurstAndEveryBurstComesBack) {
    Build({"G R G", "R G R"});
    // Swapping the middle column gives G G G above R R R, so one move matches both rows and
    // removes all six items.
    Swipe({1, 1}, Dir::Down);
    bool sawPieces = false;
    // Bursts are short, so each frame is inspected; a single look at the end would find them
    // already gone.
    for (int frame = 0; frame < 120; ++frame) {
        engine.RunFrame();
        for (ItemParticleEffect* e : engine.FindObjectsOfType<ItemParticleEffect>()) {
            if (e->stack == ItemParticleEffect::Stack::NormalItem && e->particles() &&
                e->particles()->particleCount() > 0)
                sawPieces = true;
        }
    }
    EXPECT_TRUE(sawPieces);
    RunUntilIdle();
    RunSeconds(1.0);
    size_t idleBursts = 0;
    // Passing true includes inactive objects, which is what returned bursts are; the default
    // search would miss them.
    for (ItemParticleEffect* e : engine.FindObjectsOfType<ItemParticleEffect>(true)) {
        if (e->stack != ItemParticleEffect::Stack::NormalItem) continue;
        EXPECT_FALSE(e->gameObject()->activeSelf());
        EXPECT_EQ(e->gameObject()->parent(), pool->gameObject());
        idleBursts++;
    }
    // The six bursts were out at the same time, so the pool had to make six separate objects.
    EXPECT_EQ(idleBursts, 6u) << "both rows matched";
}

// Every effect the item database names has a look whose pieces exist as art; the obstacle and
// layer effects get their own pieces rather than the fallback sparks.
TEST_F(BoardVisualsTest, EveryEffectNameHasALookDrawnFromExistingArt) {
    // A set, since several items may name the same effect; items with an empty name have none and
    // are skipped.
    std::set<std::string> names;
    for (const auto& [id, item] : database().NormalItems)
        if (!item.ItemParticleEffect.empty()) names.insert(item.ItemParticleEffect);
    for (const auto& [id, item] : database().Boosters)
        if (!item.ItemParticleEffect.empty()) names.insert(item.ItemParticleEffect);
    for (const auto& [key, name] : database().Effects) names.insert(name);
    // Guards the loop below, which would pass without checking anything if the database were
    // empty.
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const ItemParticleEffect::Look look = ItemParticleEffect::LookFor(name);
        EXPECT_TRUE(fs::exists(SpriteFile(look.sprite))) << look.sprite;
        EXPECT_GT(look.count, 0);
        EXPECT_GT(look.startColor.a, look.endColor.a) << "pieces fade out";
    }
    // An effect's name need not be the name of its piece: "effects/crate_splinters" is drawn with
    // "effects/splinter".
    const struct {
        const char* effect;
        const char* piece;
    } own[] = {
        {"effects/burst_red", "effects/burst_red"},      {"effects/burst_purple", "effects/burst_purple"},
        {"effects/crate_splinters", "effects/splinter"}, {"effects/stone_chips", "effects/chip"},
        {"effects/grass_blades", "effects/blade"},       {"effects/booster_creation", "effects/star"}};
    for (const auto& c : own) EXPECT_EQ(ItemParticleEffect::LookFor(c.effect).sprite, c.piece) << c.effect;
}

TEST_F(BoardVisualsTest, ABoosterPopsStarsWhenItAppearsAndGivesItsCreationEffectBack) {
    Build({"R G T", "G R G"});
    ItemParticleEffect* creation = nullptr;
    // No frame runs between the build and this search, so the effect has to start while the board
    // is being built.
    for (ItemParticleEffect* e : engine.FindObjectsOfType<ItemParticleEffect>())
        if (e->stack == ItemParticleEffect::Stack::BoosterCreation) creation = e;
    ASSERT_NE(creation, nullptr);
    ASSERT_NE(creation->particles(), nullptr);
    EXPECT_TRUE(creation->particles()->isPlaying());
    EXPECT_EQ(creation->particles()->sprite, "effects/star");
    RunSeconds(1.0);
    EXPECT_FALSE(creation->particles()->isPlaying());
    EXPECT_EQ(creation->gameObject()->parent(), ObjectPool::Instance()->gameObject());
    EXPECT_FALSE(creation->gameObject()->activeSelf());
}

TEST_F(HintVisualsTest, HintOutlineIsAClosedTexturedLineOverTheItemsCyclingItsFramesAtFiveFps) {
    Build({"G R G B", "R G R R"});  // the red at (1,1) moving down makes a line of four
    HintBorder* border = manager->hintBorder();
    LineRenderer* line = border->line();
    ASSERT_FALSE(border->isShown());
    // Just over the hint delay of the idle board, so the outline has appeared but little of its
    // animation has passed.
    RunSeconds(3.2);
    ASSERT_TRUE(border->isShown());
    EXPECT_TRUE(line->isActiveAndEnabled());
    EXPECT_TRUE(line->loop);
    // Four cells of half a unit make the outline 2 wide and 0.5 high. Only the four corners are
    // listed, since the loop flag draws the closing side.
    EXPECT_THAT(line->points, testing::ElementsAre(Vector3{0.f, 0.f, 0.f}, Vector3{0.f, 0.5f, 0.f},
                                                   Vector3{2.f, 0.5f, 0.f}, Vector3{2.f, 0.f, 0.f}));
    const auto* item =
        board().Cells.At(0, 0).BoardItem()->transform()->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_GT(line->sortingOrder, item->sortingOrder);

    // Frames advance every 0.2 s, in order, wrapping.
    std::vector<std::string> seen{line->sprite};
    for (int i = 0; i < 90; ++i) {
        engine.RunFrame();
        // Only changes are recorded, so the list holds the order of the frames without their
        // repeats.
        if (line->sprite != seen.back()) seen.push_back(line->sprite);
        EXPECT_EQ(line->sprite, border->currentTexture());
    }
    ASSERT_GE(seen.size(), 6u);  // 1.5 s: seven frames at 5 fps, give or take the first
    for (size_t i = 1; i < seen.size(); ++i) {
        const auto at = std::find(border->textures.begin(), border->textures.end(), seen[i - 1]);
        ASSERT_NE(at, border->textures.end());
        // Each texture seen must be followed by its neighbour in the border's list; the remainder
        // takes the last one back to index 0.
        const size_t next =
            (static_cast<size_t>(at - border->textures.begin()) + 1) % border->textures.size();
        EXPECT_EQ(seen[i], border->textures[next]);
    }

    bus->Broadcast<GameEvents::StopMatchHint>();
    EXPECT_FALSE(line->isActiveAndEnabled()) << "a hidden border draws nothing";
}

TEST_F(BoardVisualsTest, OutlinesOfColumnsAndTShapesAreDrawnCornerByCorner) {
    GameObject* object = GameObject::Create("border");
    auto* border = object->AddComponent<HintBorder>();
    // The cells are given out of order on purpose of the check: the outline depends on which cells
    // are covered, 0 to 3, giving a height of 4 x 0.5 = 2.
    MatchData column{{{0, 3}, {0, 1}, {0, 0}, {0, 2}}, MatchType::VerticalRocket};
    border->SetCells(column);
    EXPECT_THAT(border->line()->points,
                testing::ElementsAre(Vector3{0.f, 0.f, 0.f}, Vector3{0.f, 2.f, 0.f}, Vector3{0.5f, 2.f, 0.f},
                                     Vector3{0.5f, 0.f, 0.f}));

    // A T with its stem down: eight corners, the repeats closing the fixed-size list are left out.
    MatchData tee{{{0, 2}, {1, 2}, {2, 2}, {1, 1}, {1, 0}}, MatchType::TNT};
    border->SetCells(tee);
    const auto& drawn = border->line()->points;
    ASSERT_EQ(drawn.size(), 8u);
    // The line holds the first eight entries of the border's own list; the entry after them
    // repeats the first corner, which the looping line does not need.
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), border->points().begin()));
    EXPECT_EQ(border->points()[8], border->points()[0]);
}

// Grass is made after the piece standing on it when a board is built; it still lies under the piece.
TEST_F(BoardVisualsTest, APieceOnGrassIsDrawnOverTheGrass) {
    Build({"Rg R"});
    GameObject* eye = GameObject::Create("camera");
    // The cells are centred at x = 0.25 and 0.75, so looking at 0.5 puts their shared edge in the
    // middle of the picture.
    eye->transform()->SetPosition({0.5f, LevelGrid::GetCellCenterWorld({0, 0}).y, -10.f});
    eye->AddComponent<Camera>()->orthographicSize = 0.25f;  // the two cells fill the picture
    SoftwareRenderer renderer({400, 200});
    SceneRenderer scene(renderer);
    scene.Draw(engine);
    if (const char* sheet = std::getenv("GLEAMFALL_GRASS_SHEET")) IMG_SavePNG(renderer.surface(), sheet);
    struct Counts {
        int red = 0;
        int green = 0;
    };
    // Each cell fills a 200 x 200 half of the picture. Red needs more than twice the green and
    // green needs more than the red, so no pixel is counted twice.
    auto countCell = [&](int cellX) {
        Counts counts;
        for (int y = 0; y < 200; ++y) {
            for (int x = cellX * 200; x < cellX * 200 + 200; ++x) {
                const Rgba p = PixelAt(*renderer.surface(), x, y);
                if (p.r > 150 && p.r > p.g * 2 && p.r > p.b * 2) counts.red++;
                if (p.g > 120 && p.g > p.r && p.g > p.b * 1.5) counts.green++;
            }
        }
        return counts;
    };
    const Counts onGrass = countCell(0);
    const Counts onTile = countCell(1);
    ASSERT_GT(onTile.red, 5000) << "the plain piece shows";
    // The plain piece is the measure: if it shows 6000 red pixels, the one on grass must show more
    // than 5400, so grass drawn over it would fail.
    EXPECT_GT(onGrass.red, onTile.red * 9 / 10) << "the whole piece shows on the grass";
    EXPECT_GT(onGrass.green, 2000) << "the grass shows around it";
}

// Items show only inside their board: the mask covers the board's columns up to its top row, so an
// item born above the top row is hidden until it falls in.
TEST_F(BoardVisualsTest, BoardMaskClipsItsItemsAtTheTopRow) {
    Build({"-* -*", "-  - ", "-  - "}, {0, 1});
    SpriteMask* mask = manager->spriteMask();
    ASSERT_NE(mask, nullptr);
    const RectF rect = mask->WorldRect();
    // Three rows of half a unit put the top edge at 1.5.
    EXPECT_FLOAT_EQ(rect.y + rect.h, 1.5f) << "top edge on the top of row 2";
    EXPECT_LE(rect.x, 0.f);
    EXPECT_GE(rect.x + rect.w, 1.f);
    EXPECT_LE(rect.y, -1.5f) << "room below for a raised mask";

    IBoardItem* born = nullptr;
    // Stops at the first frame in which the item exists, because its height must be read before it
    // falls any further.
    for (int frame = 0; frame < 10 && !born; ++frame) {
        engine.RunFrame();  // the spawners fill in the first fixed step
        born = board().Cells.At(0, 2).BoardItem();
    }
    ASSERT_NE(born, nullptr);
    const auto* sprite = born->transform()->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite->maskInteraction, SpriteMaskInteraction::VisibleInsideParentMask);
    EXPECT_EQ(SpriteMask::ForAncestor(born->transform()->gameObject()), mask);
    // The position is the sprite's centre, so half its height is taken off to get the lower edge;
    // 0.05 allows for a little movement.
    EXPECT_GE(born->transform()->position().y - sprite->size.y * 0.5f, rect.y + rect.h - 0.05f)
        << "born wholly above the mask";
    RunUntilIdle();
    EXPECT_FLOAT_EQ(born->transform()->position().y, 0.25f) << "fell to the bottom row, inside the mask";
}

// The raise is zero up to ten rows and then (rows - 10) x 0.5, so 14 rows give 2.
TEST(SpriteMaskRaiseTest, HalfAUnitPerRowAboveTen) {
    const struct {
        int rows;
        float raise;
    } cases[] = {{8, 0.f}, {9, 0.f}, {10, 0.f}, {11, 0.5f}, {12, 1.f}, {14, 2.f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(LevelManager::SpriteMaskRaise(c.rows), c.raise) << c.rows;
}

// Through the level manager: a tall board's mask is raised so that its top edge stays on the top row.
TEST_F(BoardVisualsTest, LevelManagerRaisesTheMaskOfTallBoards) {
    for (const int rows : {9, 10, 12, 14}) {
        SCOPED_TRACE(rows);
        ResetScene();
        // A copy, so that adding board 99 leaves the fixture's own database as it was.
        ItemDatabaseSO db = database();
        std::vector<std::string> shapeRows(static_cast<size_t>(rows), "........");
        shapeRows.front() = "SSSSSSSS";
        db.Boards[99] = Shape(shapeRows);
        level->itemDatabase = &db;
        pool->itemDatabase = &db;
        LevelData record;
        BoardData boardRecord = EmptyRecord(db.Boards[99]);
        boardRecord.BoardSpriteID = 99;
        record.Boards.push_back(boardRecord);
        record.SpawnAbleFillerItemIds = {0, 1, 2, 3};
        record.MoveCount = 5;
        // The opening runs over several frames, so its task is held in a variable while RunSeconds
        // drives the engine.
        Task<void> opening = level->InitializeLevel(&record);
        RunSeconds(3.0);
        ASSERT_EQ(level->boards().size(), 1u);
        auto* manager = level->boards().front()->boardInstance()->GetComponent<BoardManager>();
        const RectF rect = manager->spriteMask()->WorldRect();
        const float boardTop = LevelGrid::GetCellCenterWorld({0, rows - 1}).y + 0.25f;
        // The top edge an unraised mask would have, at most that of the tenth row. For 12 rows it
        // is 5.0 against a board top of 6.0, and the difference of 1.0 is the expected raise.
        const float normalTop = LevelGrid::GetCellCenterWorld({0, std::min(rows, 10) - 1}).y + 0.25f;
        EXPECT_NEAR(rect.y + rect.h, boardTop, 1e-4f);
        EXPECT_NEAR(rect.y + rect.h - normalTop, LevelManager::SpriteMaskRaise(rows), 1e-4f);
        EXPECT_LE(rect.y, LevelGrid::GetCellCenterWorld({0, 0}).y - 0.25f) << "the bottom row stays in";
        // The level and the pool hold pointers to this pass's database, so their objects go before
        // it leaves scope.
        engine.DestroyAllObjects();
    }
}

}  // namespace
}  // namespace gf::test
