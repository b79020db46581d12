// SPDX-License-Identifier: MIT
#include "engine/ui/Button.h"

namespace gf {

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace gf
