// SPDX-License-Identifier: MIT
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundSource.h"
#include "game/audio/AudioLibrary.h"
#include "game/audio/IAudioSettings.h"
#include "game/audio/SFXClips.h"
#include "game/core/PersistentSingleton.h"

#include <functional>
#include <memory>
#include <vector>

namespace gf {

// The game's only sound player: one looping music source and a growing pool of effect sources;
// every part names the effect it wants with SFXClips. Music and effects follow the player's
// settings (both on when there is no SaveManager).
class AudioManager : public PersistentSingleton<AudioManager> {
public:
    // Where the player's switches are read; without any, music and sounds are on. The save store
    // registers itself; ClearSettings forgets it only if it is still the one registered.
    static void SetSettings(IAudioSettings* settings);
    static void ClearSettings(const IAudioSettings* settings);
    // What the scene gives the manager; empty pointers take the app's backend (else a silent one)
    // and the built-in library.
    struct Setup {
        std::shared_ptr<AudioBackend> backend;
        std::shared_ptr<const AudioLibrary> audioLibrary;
        int initialSfxCount = 5;
        float sfxVolume = 1.f;
        float musicVolume = 0.5f;
    };

    AudioManager();
    explicit AudioManager(Setup setup);

    // The backend every manager created afterwards plays on (set by the app at start-up; null
    // resets to the silent default).
    static void SetDefaultBackend(std::shared_ptr<AudioBackend> backend);

    // Told of every effect request, before the settings are looked at (tests watch it).
    std::function<void(SFXClips, bool)> sink;

    // The source now playing the clip, or null when effects are off. A clip still sounding is not
    // started again: its source is returned. Callers that loop a clip keep the source and stop it.
    SoundSource* PlaySFX(SFXClips clip, bool isLooping = false);
    void PlayMusic(MusicClips clip);

    SoundSource* musicSource() const { return _musicSource; }
    const std::vector<SoundSource*>& sfxSources() const { return _sfxSources; }
    AudioBackend& backend() const { return *_backend; }
    const AudioLibrary& audioLibrary() const { return *_audioLibrary; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void Subscribe();
    void OnMusicToggle();
    SoundSource* CreateSource(const std::string& name, float volume);
    static bool IsMusicOn();
    static bool IsSfxOn();
    static inline IAudioSettings* _settings = nullptr;

    Setup _setup;
    std::shared_ptr<AudioBackend> _backend;
    std::shared_ptr<const AudioLibrary> _audioLibrary;
    SoundSource* _musicSource = nullptr;
    std::vector<SoundSource*> _sfxSources;
    std::vector<AudioBackend::ClipId> _musicClips;
    std::vector<AudioBackend::ClipId> _sfxClips;
    bool _subscribed = false;

    static inline std::shared_ptr<AudioBackend> _defaultBackend;
};

}  // namespace gf
