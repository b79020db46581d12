// SPDX-License-Identifier: MIT
#include "game/audio/AudioManager.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/core/EventManager.h"

#include <string>
#include <utility>

namespace gf {

// Turns music and effect requests into calls on SoundSource components that share one backend.
// Awake picks the backend and library, loads each clip into a table of ids indexed by enum value,
// builds the sources and starts the music; PlayMusic and PlaySFX then look up an id and drive a
// source. The settings pointer and the default backend are static, so they can be set before an
// instance exists. A toggle event makes music follow its switch at once, while effects read theirs
// on each request.
AudioManager::AudioManager() : AudioManager(Setup{}) {}

AudioManager::AudioManager(Setup setup) : _setup(std::move(setup)) {}

void AudioManager::SetDefaultBackend(std::shared_ptr<AudioBackend> backend) {
    _defaultBackend = std::move(backend);
}

void AudioManager::SetSettings(IAudioSettings* settings) { _settings = settings; }

void AudioManager::ClearSettings(const IAudioSettings* settings) {
    if (_settings == settings) _settings = nullptr;
}

bool AudioManager::IsMusicOn() { return !_settings || _settings->IsMusicOn(); }

bool AudioManager::IsSfxOn() { return !_settings || _settings->IsSfxOn(); }

SoundSource* AudioManager::CreateSource(const std::string& name, float volume) {
    GameObject* object = GameObject::Create(name, gameObject());
    return object->AddComponent<SoundSource>(_backend, volume);
}

void AudioManager::Awake() {
    PersistentSingleton::Awake();
    // Only the stored singleton instance goes on. A duplicate keeps no backend, clips or sources,
    // so later methods test _backend and _musicSource before use.
    if (StoredInstance() != this) return;
    _backend = _setup.backend ? _setup.backend : _defaultBackend;
    if (!_backend) _backend = std::make_shared<NullAudioBackend>();
    _audioLibrary = _setup.audioLibrary ? _setup.audioLibrary : AudioLibrary::BuiltIn();
    // Ids are pushed in library order, which is enumeration order, so an enum value cast to size_t
    // is its index in these tables.
    for (const auto& clip : _audioLibrary->musicClips()) _musicClips.push_back(_backend->LoadClip(clip));
    for (const auto& clip : _audioLibrary->sfxClips()) _sfxClips.push_back(_backend->LoadClip(clip));
    _musicSource = CreateSource("Music Source", _setup.musicVolume);
    _musicSource->SetLoop(true);
    for (int i = 0; i < _setup.initialSfxCount; ++i) {
        _sfxSources.push_back(CreateSource("SFX Source " + std::to_string(i), _setup.sfxVolume));
    }
    // Has to come after the clip table and the music source are filled. With music switched off it
    // returns without playing, and OnMusicToggle can start the track later.
    PlayMusic(MusicClips::BackgroundMusic);
}

void AudioManager::OnEnable() { Subscribe(); }

void AudioManager::Subscribe() {
    // Both OnEnable and Start come here, and _subscribed keeps the handler from being added twice.
    // It stays false while there is no bus, so the later call tries again.
    if (StoredInstance() != this || _subscribed) return;
    if (EventManager* bus = EventManager::Instance()) {
        bus->AddHandler<GameEvents::OnMusicToggle>(this, &AudioManager::OnMusicToggle);
        _subscribed = true;
    }
}

void AudioManager::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    if (EventManager* bus = EventManager::Instance()) {
        bus->RemoveHandler<GameEvents::OnMusicToggle>(this, &AudioManager::OnMusicToggle);
    }
}

void AudioManager::Start() {
    // The bus may have been created after the manager in the same scene.
    Subscribe();
    // Effects are rendered ahead on the job workers (when the backend needs samples), so the
    // first press of a button does not wait for synthesis.
    if (_backend) {
        for (AudioBackend::ClipId clip : _sfxClips) _backend->Prepare(clip);
    }
}

void AudioManager::Update() {
    if (_backend) _backend->Update();
}

void AudioManager::PlayMusic(MusicClips clip) {
    if (!IsMusicOn() || !_musicSource) return;
    const auto index = static_cast<size_t>(clip);
    if (index >= _musicClips.size()) {
        Log::Error("AudioManager: no music clip " + std::to_string(index));
        return;
    }
    if (_musicSource->isPlaying()) _musicSource->Stop();
    _musicSource->SetClip(_musicClips[index]);
    _musicSource->Play();
}

void AudioManager::OnMusicToggle() {
    // The handler is given no value and reads the switch itself, so the setting has to change
    // before the event is sent.
    if (IsMusicOn()) {
        PlayMusic(MusicClips::BackgroundMusic);
    } else if (_musicSource) {
        _musicSource->Stop();
    }
}

SoundSource* AudioManager::PlaySFX(SFXClips clip, bool isLooping) {
    if (sink) sink(clip, isLooping);
    if (!IsSfxOn()) return nullptr;
    const auto index = static_cast<size_t>(clip);
    if (index >= _sfxClips.size()) {
        Log::Error("AudioManager: no effect clip " + std::to_string(index));
        return nullptr;
    }
    const AudioBackend::ClipId id = _sfxClips[index];
    SoundSource* idle = nullptr;
    // The loop goes on after finding an idle source, because a later one may already be sounding
    // this clip. With source 0 idle and source 1 playing the wanted id, source 1 is returned and
    // source 0 stays idle.
    for (SoundSource* source : _sfxSources) {
        if (source->isPlaying()) {
            if (source->clip() == id) return source;
        } else if (!idle) {
            idle = source;
        }
    }
    if (!idle) {
        // Names count from 0, so with the default five sources all busy on other clips the new one
        // is "SFX Source 5". It stays in the pool for later effects.
        idle = CreateSource("SFX Source " + std::to_string(_sfxSources.size()), _setup.sfxVolume);
        _sfxSources.push_back(idle);
    }
    idle->SetClip(id);
    // Set on every use, because a reused source may still carry the loop flag of its previous
    // effect.
    idle->SetLoop(isLooping);
    if (isLooping) {
        idle->Play();
    } else {
        idle->PlayOneShot(id);
    }
    return idle;
}

}  // namespace gf
