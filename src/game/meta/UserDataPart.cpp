// SPDX-License-Identifier: MIT
#include "game/meta/UserDataPart.h"

#include "game/core/EventManager.h"

#include <utility>

namespace gf {

UserDataPart::UserDataPart(UserData& userData, std::function<void()> save)
    : _userData(userData), _save(std::move(save)) {}

void UserDataPart::Broadcast(GameEvents event) {
    if (EventManager* bus = EventManager::Instance()) bus->Broadcast(event);
}

}  // namespace gf
