// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

// SDL's video and event subsystems for the life of the app. Headless, video and audio use
// SDL's dummy drivers whatever the environment says.
class SdlSystem {
public:
    explicit SdlSystem(bool headless);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;
};

}  // namespace gf
