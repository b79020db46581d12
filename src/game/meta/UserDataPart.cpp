// SPDX-License-Identifier: MIT
#include "game/meta/UserDataPart.h"

#include <utility>

namespace gf {

// Keeps a reference to the shared record, which has to outlive this part, and owns the save
// callback.
UserDataPart::UserDataPart(UserData& userData, std::function<void()> save)
    : _userData(userData), _save(std::move(save)) {}

}  // namespace gf
