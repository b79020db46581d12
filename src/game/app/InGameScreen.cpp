// SPDX-License-Identifier: MIT
#include "game/app/InGameScreen.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/app/BackgroundFadeEffect.h"
#include "game/app/CanvasSafeArea.h"
#include "game/app/InGameSettingsButton.h"
#include "game/app/InGameUIManager.h"
#include "game/app/LevelBanner.h"
#include "game/ui/UIButton.h"

namespace gf {
namespace {

using A = AnchorPreset;

// Builds the whole in-game canvas in code and hands its nodes to the components that run it.
// Create makes the canvas and its manager first; TopBar, Banner and BottomBar then add their nodes
// and store pointers to them in the manager, the banner or the gear. Both bars hang from docks
// shifted by the manager's resting y, so the manager's slide constants serve directly as anchored
// positions. What should not show at once is built inactive and switched on later by the component
// that owns it.
constexpr Color kCaptionColor{1.f, 0.86f, 0.56f, 1.f};
constexpr Color kNumberColor{1.f, 1.f, 1.f, 1.f};
constexpr Color kOutline{0.12f, 0.06f, 0.3f, 1.f};
constexpr Color kDimming{0.04f, 0.02f, 0.12f, 0.6f};
constexpr float kGoalIconSide = 120.f;
constexpr float kSettingsButtonSide = 120.f;
// The gear's buttons stand above it, this far apart.
constexpr float kSettingsButtonPitch = 135.f;

Text* Caption(RectTransform* parent, const char* name, const UiLayout& layout, const std::string& text,
              float fontSize, Color color) {
    Text* label = UiBuilder::Label(parent, name, layout, text, fontSize, color);
    // The text may shrink to half its size to fit the box but never grows past fontSize: a 110
    // caption goes down to 55 at the least. Wrapping is off, so a long translation gets smaller
    // instead of breaking into a second line.
    label->enableAutoSizing = true;
    label->fontSizeMin = fontSize * 0.5f;
    label->fontSizeMax = fontSize;
    label->wordWrapping = false;
    label->outlineWidth = fontSize * 0.06f;
    label->outlineColor = kOutline;
    return label;
}

// A number that changes with every move: a fixed size that fits three digits spares the best-fit search.
Text* Count(RectTransform* parent, const char* name, const UiLayout& layout, float fontSize) {
    // Starts as a caption to get its outline and single line, then drops the auto sizing. The text
    // stays empty until the manager writes a number.
    Text* count = Caption(parent, name, layout, "", fontSize, kNumberColor);
    count->enableAutoSizing = false;
    return count;
}

Image* Plate(RectTransform* parent, const char* name, const UiLayout& layout, const char* sprite) {
    Image* plate = UiBuilder::Panel(parent, name, layout, sprite);
    // Sliced drawing keeps the corners' shape while the edges and middle stretch, so the same
    // plate sprite serves the 270 by 210 moves plate and the 710 by 264 goals plate.
    plate->type = Image::Type::Sliced;
    plate->border = {60.f, 60.f, 60.f, 60.f};
    return plate;
}

// A node with a picture that takes taps with the game's press feel.
Button* PressableImage(RectTransform* parent, const char* name, const UiLayout& layout, const char* sprite) {
    Button* button = UiBuilder::ImageButton(parent, name, layout, sprite);
    button->gameObject()->AddComponent<UIButton>();
    return button;
}

// A caption that counts taps (debug gestures) without the press feel.
Button* Header(RectTransform* parent, const char* name, const UiLayout& layout, const std::string& text) {
    Text* caption = Caption(parent, name, layout, text, 44.f, kCaptionColor);
    // The text itself is the tap area, so it has to take raycasts for the button added to it to be
    // hit.
    caption->raycastTarget = true;
    return UiBuilder::AddButton(caption->rectTransform());
}

// The goal icon's template, called by the manager once per goal. The order of the children is a
// contract: the manager takes the child at index 1 for the check mark and the first Text below the
// icon for the count, so Count must be made before Check. The sprite is left empty for the manager
// to fill in.
GameObject* GoalIcon(RectTransform* row) {
    Image* icon = UiBuilder::Panel(row, "Goal", {A::Center, {kGoalIconSide, kGoalIconSide}, {}}, "");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    RectTransform* node = icon->rectTransform();
    Count(node, "Count", {A::BottomRight, {110.f, 64.f}, {30.f, -22.f}}, 56.f)->horizontalAlignment =
        HorizontalAlignment::Right;
    Image* check =
        UiBuilder::Panel(node, "Check", {A::BottomRight, {72.f, 72.f}, {18.f, -14.f}}, "ui/hud/check");
    check->raycastTarget = false;
    // Shown by the manager once the goal's count reaches zero.
    check->gameObject()->SetActive(false);
    icon->gameObject()->SetActive(false);
    return icon->gameObject();
}

// Fills the manager's pointers for moves, level and goals. No goal icons are made here, since
// their number depends on the level.
void TopBar(RectTransform* safeArea, InGameUIManager& ui) {
    // The bar's anchored y counts from a line 410 units below the safe top, so at rest its top meets the
    // safe top and 900 puts it out of sight.
    RectTransform* dock = UiBuilder::Node(
        safeArea, "TopDock", {A::StretchTop, {0.f, 0.f}, {0.f, -InGameUIManager::MovesAndGoalsYEnd}});
    // Created in the hidden position, so nothing shows before the manager slides it in. With 900
    // as start and 410 as rest, the bar's top begins 490 above the safe top and its lower edge,
    // 300 further down, 190 above it.
    Image* bar = Plate(dock, "MovesAndGoalsPanel",
                       {A::TopCenter,
                        {InGameScreen::kBarWidth, InGameScreen::kTopBarHeight},
                        {0.f, static_cast<float>(InGameUIManager::MovesAndGoalsYStart)}},
                       "ui/hud/top_bar");
    RectTransform* panel = bar->rectTransform();
    ui.movesAndGoalsPanel = panel;

    ui.currentLevel =
        Caption(panel, "Level", {A::TopLeft, {270.f, 56.f}, {24.f, -14.f}}, "", 40.f, kNumberColor);
    RectTransform* moves =
        Plate(panel, "MovesPlate", {A::BottomLeft, {270.f, 210.f}, {24.f, 20.f}}, "ui/hud/plate")
            ->rectTransform();
    // The manager adds its tap listeners to both headers in its Start and skips a null one, so
    // they have to be set before that runs.
    ui.moveHeader =
        Header(moves, "MovesHeader", {A::TopCenter, {240.f, 56.f}, {0.f, -14.f}}, Localization::Get("moves"));
    ui.remainingMovesText = Count(moves, "Moves", {A::BottomCenter, {240.f, 130.f}, {0.f, 14.f}}, 110.f);

    // The two plates share the bar's 1040 units: moves covers 24 to 294 and goals 306 to 1016,
    // which leaves a gap of 12. Widening one means narrowing the other.
    RectTransform* goals =
        Plate(panel, "GoalsPlate", {A::BottomRight, {710.f, 264.f}, {-24.f, 20.f}}, "ui/hud/plate")
            ->rectTransform();
    ui.targetHeader =
        Header(goals, "GoalsHeader", {A::TopCenter, {660.f, 56.f}, {0.f, -14.f}}, Localization::Get("goals"));
    // The manager divides this row's sizeDelta.x among the goals, so the node needs a fixed width
    // and not a stretched anchor. Five goals get up to 132 units each, more than an icon's 120;
    // six get at most 110 and overlap slightly.
    ui.goalParent = UiBuilder::Node(goals, "GoalRow", {A::BottomCenter, {660.f, 170.f}, {0.f, 22.f}});
    ui.goalPrefab = GoalIcon;
}

// A settings button above the gear; the music and sound ones carry a crossed-out overlay.
Button* SettingsChoice(RectTransform* copy, const char* name, int place, const char* sprite,
                       GameObject** disabledIcon) {
    // Places count upwards from the gear: 1, 2 and 3 put the centres 135, 270 and 405 units above
    // it, with 15 units between the 120-unit buttons.
    Button* button = PressableImage(copy, name,
                                    {A::Center,
                                     {kSettingsButtonSide, kSettingsButtonSide},
                                     {0.f, kSettingsButtonPitch * static_cast<float>(place)}},
                                    sprite);
    RectTransform* node = button->gameObject()->GetComponent<RectTransform>();
    // The exit button passes null here, as it has no off state to show.
    if (disabledIcon) {
        Image* off = UiBuilder::Panel(node, "Off", {A::Stretch, {}, {}}, "ui/hud/off");
        off->raycastTarget = false;
        *disabledIcon = off->gameObject();
        off->gameObject()->SetActive(false);
    }
    // Hidden until the gear's Open shows it.
    node->gameObject()->SetActive(false);
    return button;
}

// Takes the root as well as the safe area: the bar belongs inside the safe area, while the dimming
// and the gear's copy hang from the root so that the dimming covers the full canvas.
void BottomBar(RectTransform* safeArea, RectTransform* root, InGameUIManager& ui) {
    // As the top bar: at -80 from this line the bar stands on the screen's bottom edge.
    RectTransform* dock =
        UiBuilder::Node(safeArea, "BottomDock",
                        {A::StretchBottom, {0.f, 0.f}, {0.f, -InGameUIManager::BoosterAndSettingsYEnd}});
    Image* bar = Plate(dock, "BoosterAndSettingsPanel",
                       {A::BottomCenter,
                        {InGameScreen::kBarWidth, InGameScreen::kBottomBarHeight},
                        {0.f, static_cast<float>(InGameUIManager::BoosterAndSettingsYStart)}},
                       "ui/hud/bottom_bar");
    RectTransform* panel = bar->rectTransform();
    ui.boosterAndSettingsPanel = panel;
    // The power-ups' buttons go here.
    UiBuilder::Node(panel, "PowerUpRow", {A::MiddleLeft, {820.f, 120.f}, {30.f, 0.f}});

    RectTransform* settings = UiBuilder::Node(
        panel, "Settings", {A::MiddleRight, {kSettingsButtonSide, kSettingsButtonSide}, {-30.f, 0.f}});
    // Built inactive so that the gear wakes with its buttons in place.
    settings->gameObject()->SetActive(false);
    auto* gear = settings->gameObject()->AddComponent<InGameSettingsButton>();
    gear->_settingsOpenerButton = PressableImage(settings, "Gear", {A::Stretch, {}, {}}, "ui/hud/gear");

    // A picture only, taking no raycasts. Closing on a touch outside the buttons comes from the
    // gear's OnScreenTouch handler.
    Image* fade = UiBuilder::Panel(root, "SettingsFade", {A::Stretch, {}, {}}, "", kDimming);
    fade->raycastTarget = false;
    fade->gameObject()->SetActive(false);
    gear->_settingsFade = fade->gameObject();

    // The gear's PlaceOverGear looks up the copy's parent and writes a point in that parent's
    // space as the copy's anchored position, so the copy must stay a direct, centre-anchored child
    // of this layer.
    RectTransform* layer = UiBuilder::Node(root, "SettingsLayer", {A::Stretch, {}, {}});
    RectTransform* copy =
        UiBuilder::Node(layer, "SettingsButton", {A::Center, {kSettingsButtonSide, kSettingsButtonSide}, {}});
    gear->_unFadeAbleSettingsButton = copy->gameObject();
    gear->_settingsCloserButton = PressableImage(copy, "Gear", {A::Stretch, {}, {}}, "ui/hud/gear");
    // Only this picture turns. The three choices are its siblings, not its children, so they stay
    // upright.
    gear->iconTransform = gear->_settingsCloserButton->gameObject()->transform();
    gear->_sfxButton = SettingsChoice(copy, "Sound", 1, "ui/hud/sound", &gear->_sfxDisabledIcon);
    gear->_musicButton = SettingsChoice(copy, "Music", 2, "ui/hud/music", &gear->_musicDisabledIcon);
    gear->_exitButton = SettingsChoice(copy, "Exit", 3, "ui/hud/exit", nullptr);
    gear->soundButtonTransform = gear->_sfxButton->gameObject()->GetComponent<RectTransform>();
    gear->musicButtonTransform = gear->_musicButton->gameObject()->GetComponent<RectTransform>();
    gear->exitButtonTransform = gear->_exitButton->gameObject()->GetComponent<RectTransform>();
    copy->gameObject()->SetActive(false);
    // OnEnable runs now and finds all five buttons. Had it run when the component was added, it
    // would have skipped the null pointers and left the buttons without listeners.
    settings->gameObject()->SetActive(true);
}

void Banner(RectTransform* root) {
    RectTransform* node = UiBuilder::Node(root, "Banner", {A::Stretch, {}, {}});
    // The component sits on the outer node, which stays active, while the band it receives as its
    // panel starts hidden.
    auto* banner = node->gameObject()->AddComponent<LevelBanner>();
    Image* band = UiBuilder::Panel(node, "Band", {A::StretchMiddle, {0.f, 230.f}, {}}, "",
                                   {0.09f, 0.06f, 0.24f, 0.85f});
    band->raycastTarget = false;
    // The negative size insets the text from the band: 80 units narrower and 40 lower, leaving 190
    // of the band's 230 units in height.
    banner->text =
        Caption(band->rectTransform(), "Text", {A::Stretch, {-80.f, -40.f}, {}}, "", 110.f, kCaptionColor);
    banner->panel = band->gameObject();
    band->gameObject()->SetActive(false);
}

}  // namespace

// Adds the strip above the safe area to the bar's own height, turned from canvas units into pixels
// by the scale. On a screen 2000 pixels high with scale 1 and the safe area ending at 0.95, that
// is 0.05 + 300 / 2000 = 0.2.
float InGameScreen::TopBarShare(Vector2Int screen, float safeTopAnchor) {
    if (screen.y <= 0) return 0.f;
    return 1.f - safeTopAnchor + kTopBarHeight * Canvas::ScaleFor(screen) / static_cast<float>(screen.y);
}

float InGameScreen::BottomBarShare(Vector2Int screen) {
    // A screen without height yet gives 0 instead of a division by zero.
    if (screen.y <= 0) return 0.f;
    return kBottomBarHeight * Canvas::ScaleFor(screen) / static_cast<float>(screen.y);
}

InGameUIManager* InGameScreen::Create() {
    Canvas* canvas = UiBuilder::CreateCanvas("InGameCanvas");
    RectTransform* root = canvas->gameObject()->GetComponent<RectTransform>();
    // Added to the canvas's own object after the Canvas, because the manager's LateUpdate counts
    // on the layout being done first. Its node pointers are still null here; its OnEnable uses
    // none of them.
    auto* ui = canvas->gameObject()->AddComponent<InGameUIManager>();

    Image* backdrop = UiBuilder::Panel(root, "Backdrop", {A::Stretch, {}, {}}, "", {0.f, 0.f, 0.f, 0.f});
    backdrop->raycastTarget = false;
    backdrop->gameObject()->AddComponent<BackgroundFadeEffect>();

    // Keeps the bars out of notches; the scene's pop-ups have a root of their own above this screen.
    RectTransform* safeArea = UiBuilder::Node(root, "SafeArea", {A::Stretch, {}, {}});
    safeArea->gameObject()->AddComponent<CanvasSafeArea>();
    TopBar(safeArea, *ui);
    // The root's children are made from back to front: backdrop, bars, banner, then the dimming
    // and the gear's layer from BottomBar. Reordering these calls changes what covers what.
    Banner(root);
    BottomBar(safeArea, root, *ui);
    return ui;
}

}  // namespace gf
