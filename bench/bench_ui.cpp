// SPDX-License-Identifier: MIT
// Cost of the UI toolkit: a screen of 40 elements (panels, framed buttons with labels, texts, a bar)
// laid out and drawn with the software renderer at 1080 x 1920, and a still screen asked to lay out
// again, which must skip the work and allocate nothing.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "support/HeapCount.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr gf::Vector2Int kPhone{1080, 1920};

// A menu-like screen: a background, a top bar with three counters, a column of ten framed buttons
// with labels, a filled progress bar and a title: 40 elements.
struct MenuScreen {
    MenuScreen() {
        gf::Log::SetConsoleEnabled(false);
        gf::Screen::SetSize(kPhone);
        canvas = gf::UiBuilder::CreateCanvas("Menu");
        gf::RectTransform* root = canvas->gameObject()->GetComponent<gf::RectTransform>();
        using gf::AnchorPreset;
        gf::UiBuilder::Panel(root, "background", {AnchorPreset::Stretch, {}, {}}, "backgrounds/meadow");
        gf::RectTransform* bar = gf::UiBuilder::Panel(root, "bar", {AnchorPreset::StretchTop, {0, 160}, {}},
                                                      "", {0.1f, 0.1f, 0.2f, 0.8f})
                                     ->rectTransform();
        for (int i = 0; i < 3; ++i) {
            gf::UiBuilder::Label(bar, "count", {AnchorPreset::MiddleLeft, {300, 100}, {40.f + 340.f * i, 0}},
                                 std::to_string(1200 + i * 7), 56.f);
        }
        for (int i = 0; i < 10; ++i) {
            gf::Button* button = gf::UiBuilder::ImageButton(
                root, "button", {AnchorPreset::TopCenter, {700, 120}, {0, -220.f - 140.f * i}},
                "boards/board_frame");
            auto* frame = button->gameObject()->GetComponent<gf::Image>();
            frame->type = gf::Image::Type::Sliced;
            frame->border = {30, 30, 30, 30};
            gf::UiBuilder::Label(button->gameObject()->GetComponent<gf::RectTransform>(), "label",
                                 {AnchorPreset::Stretch, {-60, -20}, {}}, "Level " + std::to_string(i + 1),
                                 52.f)
                ->outlineWidth = 3.f;
            buttons[i] = button->gameObject()->GetComponent<gf::RectTransform>();
        }
        fill = gf::UiBuilder::Panel(root, "progress", {AnchorPreset::BottomCenter, {800, 60}, {0, 120}}, "",
                                    {0.2f, 0.8f, 0.3f, 1.f});
        fill->type = gf::Image::Type::Filled;
        fill->fillAmount = 0.6f;
        gf::UiBuilder::Label(root, "title", {AnchorPreset::BottomCenter, {900, 100}, {0, 200}}, "Gleamfall",
                             80.f);
    }

    gf::Engine engine{std::make_unique<gf::VirtualClock>()};
    gf::Canvas* canvas = nullptr;
    gf::RectTransform* buttons[10] = {};
    gf::Image* fill = nullptr;
};

// Every frame a button is pressed in (scale 0.95) or let go, so the whole screen is laid out again and
// drawn: the cost of a screen that moves.
void BM_UiLayoutAndDraw40Elements1080x1920(benchmark::State& state) {
    MenuScreen screen;
    gf::SoftwareRenderer renderer(kPhone);
    gf::SceneRenderer scene(renderer);
    scene.Draw(screen.engine);  // warms the sprite and glyph caches
    int frame = 0;
    for (auto _ : state) {
        const float scale = ((frame / 10) & 1) ? 1.f : 0.95f;
        screen.buttons[frame++ % 10]->transform()->localScale = {scale, scale, 1.f};
        scene.Draw(screen.engine);
        renderer.Present();
    }
    state.counters["draw_calls_per_frame"] = renderer.lastFrameStats().drawCalls;
    state.counters["layouts"] = benchmark::Counter(static_cast<double>(screen.canvas->layoutCount()));
}
BENCHMARK(BM_UiLayoutAndDraw40Elements1080x1920)->Unit(benchmark::kMillisecond);

// A still screen asked to lay out again: the digest finds nothing changed and nothing is allocated.
void BM_UiStillScreenLayout(benchmark::State& state) {
    MenuScreen screen;
    screen.canvas->LayoutIfChanged();
    const int64_t layouts = screen.canvas->layoutCount();
    const long long before = gf::test::heapAllocations.load();
    for (auto _ : state) screen.canvas->LayoutIfChanged();
    state.counters["allocations_per_call"] = benchmark::Counter(
        static_cast<double>(gf::test::heapAllocations.load() - before), benchmark::Counter::kAvgIterations);
    state.counters["layouts_run"] =
        benchmark::Counter(static_cast<double>(screen.canvas->layoutCount() - layouts));
}
BENCHMARK(BM_UiStillScreenLayout)->Unit(benchmark::kMicrosecond);

// The full layout of the same screen when one node moved (texts keep their meshes): still allocation-free.
void BM_UiRelayoutAfterAMove(benchmark::State& state) {
    MenuScreen screen;
    screen.canvas->LayoutIfChanged();
    int frame = 0;
    const long long before = gf::test::heapAllocations.load();
    for (auto _ : state) {
        screen.buttons[0]->anchoredPosition.x = (frame++ & 1) ? 1.f : 0.f;
        screen.canvas->LayoutIfChanged();
    }
    state.counters["allocations_per_layout"] = benchmark::Counter(
        static_cast<double>(gf::test::heapAllocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiRelayoutAfterAMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
