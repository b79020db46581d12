// SPDX-License-Identifier: MIT
#include "game/app/CoinResourceBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/EventManager.h"
#include "game/core/LogUtil.h"
#include "game/meta/SaveManager.h"

#include <charconv>
#include <string>

namespace gf {
namespace {

// Shows the saved coin amount and, on a change event, counts from the number on display to the new
// one. The text itself holds the starting point of a count, while the save manager supplies the
// end, or 0 when there is none. Taps reach the base button's click only while the bar is
// clickable.
int CoinAmount() {
    const SaveManager* save = SaveManager::Instance();
    return save ? save->GetCoinAmount() : 0;
}

}  // namespace

void CoinResourceBar::Start() { Show(CoinAmount()); }

void CoinResourceBar::OnEnable() {
    UIButton::OnEnable();
    if (EventManager* bus = EventManager::Instance())
        bus->AddHandler<GameEvents::OnCoinAmountChanged>(this, &CoinResourceBar::OnCoinAmountChanged);
}

void CoinResourceBar::OnDisable() {
    UIButton::OnDisable();
    if (EventManager* bus = EventManager::Instance())
        bus->RemoveHandler<GameEvents::OnCoinAmountChanged>(this, &CoinResourceBar::OnCoinAmountChanged);
}

void CoinResourceBar::Show(int amount) {
    if (_coinText) _coinText->text = std::to_string(amount);
}

void CoinResourceBar::OnCoinAmountChanged() {
    const int end = CoinAmount();
    const std::string shown = _coinText ? _coinText->text : std::string();
    int start = 0;
    const auto [rest, error] = std::from_chars(shown.data(), shown.data() + shown.size(), start);
    // The whole text must be a number: from_chars would read "12a" as 12 and stop at the letter.
    // Anything else skips the count and shows the final amount.
    if (error != std::errc() || rest != shown.data() + shown.size()) {
        LogUtil::LogError("text is not number:" + shown);
        Show(end);
        return;
    }
    // A count still running goes on from the number it shows.
    _count.Kill();
    _count = Tweens::Value(
                 gameObject(), [] { return 0.f; },
                 [this, start, end](float t) {
                     // Halfway from 100 to 50 this shows 75. The double keeps large amounts exact
                     // where a float would round them, and the cast drops fractions, so OnComplete
                     // sets the exact end.
                     Show(static_cast<int>(start + static_cast<double>(end - start) * t));
                 },
                 1.f, kCountSeconds)
                 .SetEase(Ease::Linear)
                 .SetUpdate(UpdateMode::Fixed)
                 .OnComplete([this, end] { Show(end); });
}

void CoinResourceBar::DoOnClick() {
    LogUtil::Log("Clicked");
    if (_isClickAble) UIButton::DoOnClick();
}

}  // namespace gf
