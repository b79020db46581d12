// SPDX-License-Identifier: MIT
#pragma once

#include "game/core/EventManager.h"
#include "game/meta/UserData.h"

#include <functional>

namespace gf {

// A share of the live user data record. The record and its file stay with the SaveManager: a
// part changes its fields in place and saves the whole record through the function it is given.
class UserDataPart {
public:
    UserDataPart(UserData& userData, std::function<void()> save);

protected:
    void SaveUserData() { _save(); }
    template <GameEvents E>
    static void Broadcast() {
        if (EventManager* bus = EventManager::Instance()) bus->Broadcast<E>();
    }

    UserData& _userData;

private:
    std::function<void()> _save;
};

}  // namespace gf
