// SPDX-License-Identifier: MIT
#include "game/app/MenuSession.h"

#include "engine/core/Engine.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/resources/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameScenes.h"
#include "game/app/LevelPanel.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace gf {
namespace {

// Long enough for the start scene to open the menu and the menu to lay itself out.
constexpr int kSettleFrames = 30;

// mkdtemp replaces the XXXXXX inside the string itself, so the pattern has to be a writable local.
// The returned path names a folder that did not exist before.
std::string MakeDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gleamfall-menu-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder for the menu");
    return pattern;
}

}  // namespace

// The data folder and screen size are set before the start scene loads, so its first frames
// already see both.
MenuSession::MenuSession(Vector2Int screen) : _dataDir(MakeDataDir()) {
    Paths::SetDataDirectory(_dataDir);
    _engine = std::make_unique<Engine>(std::make_unique<VirtualClock>());
    Screen::SetSize(screen);
    _engine->SetScenes(GameScenes());
    _engine->LoadSceneImmediately(kStartScene);
    _engine->RunFrames(kSettleFrames);
    if (_engine->activeScene() != kMenuScene || !_engine->FindObjectOfType<LevelPanel>())
        throw std::runtime_error("the menu did not open");
}

// Objects go while the engine still exists, and the folder goes last. The error_code overload
// keeps a failed removal from throwing out of the destructor.
MenuSession::~MenuSession() {
    _engine->DestroyAllObjects();
    _engine.reset();
    Paths::SetDataDirectory("");
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

// Relies on the LevelPanel the constructor found. The lookup is repeated unchecked, so the panel
// must still be in the scene.
RectF MenuSession::levelButtonRect() const {
    const Button* button = _engine->FindObjectOfType<LevelPanel>()->_openLevelPanelButton;
    return button->gameObject()->GetComponent<RectTransform>()->screenRect();
}

void MenuSession::Draw(Renderer& renderer) const {
    SceneRenderer scene(renderer);
    scene.Draw(*_engine);
}

}  // namespace gf
