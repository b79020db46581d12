// SPDX-License-Identifier: MIT
#include "game/audio/AudioLibrary.h"

#include "engine/audio/SoundPresetReader.h"
#include "engine/audio/Synth.h"
#include "engine/json/Json.h"
#include "engine/json/JsonError.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <array>
#include <mutex>

namespace gf {
namespace {

// Turns two JSON preset files into audio clips, one for each name listed here, which are then
// looked up by enum value. BuiltIn loads one shared library on first use; Load finds and reads the
// files, and FromTexts has ReadFile build the clips. A missing file, bad JSON or an unusable
// preset leaves no gap: a short silent clip takes the place, and the problem is logged and kept
// with the library. Enum values serve as indexes, so the names must stand in the same order as the
// enums.
constexpr std::array<std::string_view, AudioLibrary::kSfxCount> kSfxNames = {
    "BoosterCreationSound",
    "GrassSound",
    "BushSound",
    "MatchSound",
    "MergeRotatingSound",
    "MissileExplosionSound",
    "MissileFlyingSound",
    "ProgressBarIncreaseSound",
    "Rocket",
    "SpawnSound",
    "SwapForward",
    "SwapBackWardSound",
    "TNTSound",
    "UIButtonSound",
    "LightBallPoweringEffect",
    "RaySound",
    "MatchItemExplodeSound",
    "LevelLoseSound",
    "LevelWinSound",
    "TntTntMergeExplosionSound",
    "FuseSoundEffect",
    "MailBoxSound",
    "CannonSoundEffect",
    "StoneBreakingSound",
    "LevelCompletion",
};
constexpr std::array<std::string_view, AudioLibrary::kMusicCount> kMusicNames = {"BackgroundMusic"};

// The length of the silence standing in for a clip that could not be made.
constexpr double kSilenceSeconds = 0.1;

std::shared_ptr<const AudioClip> ClipOf(std::string name, SoundPreset preset) {
    // Taken in a statement of its own: as an argument beside the lambda, it could be evaluated
    // after `preset` had been moved from. The samples are not rendered here; the clip gets a
    // function that does it.
    const size_t frames = Synth::FrameCount(preset);
    return std::make_shared<AudioClip>(std::move(name), Synth::kSampleRate, frames,
                                       [preset = std::move(preset)] { return Synth::Render(preset); });
}

// Fills `clips` with one clip per name, in order, from one preset file.
template <size_t N>
void ReadFile(const std::string& file, const std::optional<std::string>& text,
              const std::array<std::string_view, N>& names,
              std::vector<std::shared_ptr<const AudioClip>>& clips, std::vector<std::string>& errors) {
    // Records the problem and lets the loop go on, so one bad clip does not stop the rest.
    auto fail = [&](const std::string& message) {
        Log::Error(message);
        errors.push_back(message);
    };
    nlohmann::json root;
    std::string fileProblem;
    if (!text) {
        fileProblem = "file not found";
    } else {
        try {
            root = ParseJson(*text, file);
            if (!root.is_object()) fileProblem = "expected an object of clip presets by clip name";
        } catch (const JsonError&) {
            fileProblem = "not valid JSON";
        }
    }
    // A problem with the file as a whole is reported once for each name, so every silent clip has
    // its own message.
    for (std::string_view name : names) {
        const std::string clipName(name);
        std::shared_ptr<const AudioClip> clip;
        if (!fileProblem.empty()) {
            fail(file + ": " + fileProblem + "; clip " + clipName + " is silent");
        } else if (!root.contains(clipName)) {
            fail(file + ": no preset for clip " + clipName + "; the clip is silent");
        } else {
            try {
                clip = ClipOf(clipName, SoundPresetReader::Read(root.at(clipName), file, clipName));
                // A preset can be read without error and still have no frames; it is treated like
                // a failed one.
                if (clip->frameCount() == 0) {
                    fail(file + ": " + clipName + ": the preset is empty; the clip is silent");
                    clip = nullptr;
                }
            } catch (const JsonError& e) {
                fail(std::string(e.what()) + " (clip " + clipName + " is silent)");
            }
        }
        // Exactly one clip is added per name, whatever went wrong, so position i in `clips`
        // belongs to names[i]. Clip relies on that when it uses the enum value as an index.
        clips.push_back(clip ? clip : AudioClip::Silence(clipName, Synth::kSampleRate, kSilenceSeconds));
    }
    // Entries nobody asked for are only warned about and do not enter `errors`. A misspelt key
    // thus shows up twice: as an error for the name it should have had, and as a warning here.
    if (fileProblem.empty()) {
        for (const auto& [key, value] : root.items()) {
            bool known = false;
            for (std::string_view name : names) known = known || name == key;
            if (!known) Log::Warning(file + ": unknown clip " + key + " ignored");
        }
    }
}

}  // namespace

std::shared_ptr<const AudioLibrary> AudioLibrary::BuiltIn() {
    static std::mutex mutex;
    static std::shared_ptr<const AudioLibrary> library;
    // Callers on several threads get the same library: the first one loads it under the lock while
    // the others wait.
    std::lock_guard lock(mutex);
    if (!library) library = Load(kSfxPresets, kMusicPresets);
    return library;
}

std::shared_ptr<AudioLibrary> AudioLibrary::Load(std::string_view sfxPath, std::string_view musicPath) {
    // Messages show the path that was found, or the path as given when there is none.
    auto nameOf = [](std::string_view path) { return Resources::Find(path).value_or(std::string(path)); };
    return FromTexts(nameOf(sfxPath), Resources::LoadText(sfxPath), nameOf(musicPath),
                     Resources::LoadText(musicPath));
}

std::shared_ptr<AudioLibrary> AudioLibrary::FromTexts(const std::string& sfxFile,
                                                      const std::optional<std::string>& sfxText,
                                                      const std::string& musicFile,
                                                      const std::optional<std::string>& musicText) {
    auto library = std::make_shared<AudioLibrary>();
    // Music is read first, so its errors stand before those of the effects.
    ReadFile(musicFile, musicText, kMusicNames, library->_musicClips, library->_errors);
    ReadFile(sfxFile, sfxText, kSfxNames, library->_sfxClips, library->_errors);
    return library;
}

const std::shared_ptr<const AudioClip>& AudioLibrary::Clip(SFXClips clip) const {
    // A value outside the enum makes at() throw std::out_of_range, whereas Name answers "?" for
    // it.
    return _sfxClips.at(static_cast<size_t>(clip));
}

const std::shared_ptr<const AudioClip>& AudioLibrary::Clip(MusicClips clip) const {
    return _musicClips.at(static_cast<size_t>(clip));
}

std::string_view AudioLibrary::Name(SFXClips clip) {
    // A negative value becomes a very large index here, so the one upper bound test catches it as
    // well.
    const auto index = static_cast<size_t>(clip);
    return index < kSfxNames.size() ? kSfxNames[index] : std::string_view("?");
}

std::string_view AudioLibrary::Name(MusicClips clip) {
    const auto index = static_cast<size_t>(clip);
    return index < kMusicNames.size() ? kMusicNames[index] : std::string_view("?");
}

}  // namespace gf
