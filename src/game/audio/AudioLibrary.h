// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioClip.h"
#include "game/audio/SFXClips.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gf {

// The game's clips: one per MusicClips value and one per SFXClips value, in enumeration order,
// synthesised (lazily) from the presets in assets/audio/. A missing or bad preset is logged with
// its file and clip, and that clip is silence.
class AudioLibrary {
public:
    static constexpr std::string_view kSfxPresets = "audio/sfx";
    static constexpr std::string_view kMusicPresets = "audio/music";
    static constexpr size_t kSfxCount = static_cast<size_t>(SFXClips::LevelCompletion) + 1;
    static constexpr size_t kMusicCount = static_cast<size_t>(MusicClips::BackgroundMusic) + 1;

    // The built-in presets, read once per run.
    static std::shared_ptr<const AudioLibrary> BuiltIn();
    // Reads the two preset resources (paths without extension).
    static std::shared_ptr<AudioLibrary> Load(std::string_view sfxPath, std::string_view musicPath);
    // From preset texts; nullopt means the file was not found. The names are used in messages.
    static std::shared_ptr<AudioLibrary> FromTexts(const std::string& sfxFile,
                                                   const std::optional<std::string>& sfxText,
                                                   const std::string& musicFile,
                                                   const std::optional<std::string>& musicText);

    const std::vector<std::shared_ptr<const AudioClip>>& musicClips() const { return _musicClips; }
    const std::vector<std::shared_ptr<const AudioClip>>& sfxClips() const { return _sfxClips; }
    const std::shared_ptr<const AudioClip>& Clip(SFXClips clip) const;
    const std::shared_ptr<const AudioClip>& Clip(MusicClips clip) const;
    // Every problem met while reading, as logged.
    const std::vector<std::string>& errors() const { return _errors; }

    static std::string_view Name(SFXClips clip);
    static std::string_view Name(MusicClips clip);

private:
    std::vector<std::shared_ptr<const AudioClip>> _musicClips;
    std::vector<std::shared_ptr<const AudioClip>> _sfxClips;
    std::vector<std::string> _errors;
};

}  // namespace gf
