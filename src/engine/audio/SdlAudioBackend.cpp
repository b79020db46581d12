// SPDX-License-Identifier: MIT
#include "engine/audio/SdlAudioBackend.h"

#include "engine/core/Engine.h"
#include "engine/jobs/JobSystem.h"
#include "engine/log/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

namespace gf {
namespace {

// Mixes sounds in software inside SDL's audio callback. The main thread keeps the clips and
// sources, and passes work to the callback through the voice with the same index as the source.
// Play starts a rendered clip at once; otherwise it leaves the clip pending until Update finds it
// rendered, so Update has to keep being called. Each source's peak records what is sounding and
// feeds ApplyHeadroom, which sets the gains. The flag below is claimed in Open and released when
// the backend is destroyed.
std::atomic<bool> g_open{false};

// Holds the device's lock, so the audio thread is not inside the mix meanwhile.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int sampleRate) {
    // The exchange tests and claims in one step, so two simultaneous calls cannot both go on.
    if (g_open.exchange(true)) {
        Log::Warning("audio: the audio device is already open; sound is off for this backend");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "); sound is off");
        g_open = false;
        return nullptr;
    }
    // The backend is built before its device exists because the callback needs its address as
    // userdata.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0, sampleRate));
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioBackend::Mix;
    wanted.userdata = backend.get();
    SDL_AudioSpec obtained{};
    // No format changes allowed: SDL converts for the device, so clips are played as rendered.
    backend->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (backend->_device == 0) {
        Log::Warning(std::string("audio: cannot open the audio device (") + SDL_GetError() +
                     "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = false;
        return nullptr;
    }
    // Must come before the unpause: with an empty _sum, MixInto would work on zero samples per
    // pass and never finish its loop.
    backend->_sum.resize(obtained.samples);
    SDL_PauseAudioDevice(backend->_device, 0);
    Log::Info(std::string("audio: device open on ") + SDL_GetCurrentAudioDriver() + " at " +
              std::to_string(sampleRate) + " Hz");
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Goes first, so the callback no longer runs when the voices, the scratch buffer and the clips
    // are destroyed.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

void SdlAudioBackend::Mix(void* backend, Uint8* stream, int bytes) {
    // The length arrives in bytes: 2048 bytes are 1024 mono samples.
    static_cast<SdlAudioBackend*>(backend)->MixInto(reinterpret_cast<int16_t*>(stream),
                                                    static_cast<size_t>(bytes) / sizeof(int16_t));
}

// On the audio thread, with the device locked by SDL.
void SdlAudioBackend::MixInto(int16_t* out, size_t count) {
    while (count > 0) {
        // A request longer than the scratch buffer is mixed in several passes.
        const size_t n = std::min(count, _sum.size());
        std::fill_n(_sum.begin(), n, 0);
        for (Voice& voice : _voices) {
            // Each turn copies up to the clip's end or the block's end, whichever is nearer. A
            // looping clip of 600 samples at position 500 fills a block of 1024 with runs of 100,
            // 600 and 324, and stops at position 324. This relies on length being above zero,
            // which Start ensures by refusing empty clips.
            for (size_t i = 0; i < n && voice.samples;) {
                const size_t run = std::min<size_t>(n - i, voice.length - voice.position);
                const int16_t* from = voice.samples + voice.position;
                // Cannot overflow: a sample times full gain is at most 32768 * 128, and 64 voices
                // at full scale add up to about 2.1 million.
                for (size_t k = 0; k < run; ++k) _sum[i + k] += from[k] * voice.gain / kFullGain;
                i += run;
                voice.position += static_cast<uint32_t>(run);
                if (voice.position < voice.length) continue;
                voice.position = 0;
                // Clearing the pointer ends this voice's inner loop and is also how IsPlaying
                // learns that a one-shot is over.
                if (!voice.loop) voice.samples = nullptr;
            }
        }
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(std::clamp(_sum[i], -32768, 32767));
        out += n;
        count -= n;
    }
}

AudioBackend::ClipId SdlAudioBackend::LoadClip(std::shared_ptr<const AudioClip> clip) {
    if (clip && clip->sampleRate() != _sampleRate) {
        Log::Error("audio: clip " + clip->name() + " is at " + std::to_string(clip->sampleRate()) +
                   " Hz, the device at " + std::to_string(_sampleRate) +
                   " Hz; it will play at the wrong pitch");
    }
    // A null clip gets an id too; Prepare and Play turn it away later.
    _clips.push_back(Clip{std::move(clip)});
    return static_cast<ClipId>(_clips.size()) - 1;
}

void SdlAudioBackend::Prepare(ClipId clip) {
    if (clip < 0 || clip >= static_cast<ClipId>(_clips.size()) || !_clips[clip].clip) return;
    Clip& c = _clips[clip];
    Engine* engine = Engine::Current();
    if (c.renderScheduled || c.clip->IsRendered() || !engine) return;
    // Keeps repeated calls from queuing the same render again while the first is still waiting or
    // running.
    c.renderScheduled = true;
    // The job holds its own reference to the clip, not to the backend, so it can finish after the
    // backend is gone.
    engine->jobs().Schedule([shared = c.clip] { shared->Samples(); });
}

AudioBackend::SourceId SdlAudioBackend::CreateSource() {
    // Dead slots are reused before the list grows, which keeps ids below kMaxSources, the size of
    // _voices.
    auto it = std::find_if(_sources.begin(), _sources.end(), [](const Source& s) { return !s.alive; });
    if (it == _sources.end()) {
        if (static_cast<int>(_sources.size()) >= kMaxSources) {
            Log::Error("audio: more than " + std::to_string(kMaxSources) +
                       " sound sources; the new one is silent");
            return kNone;
        }
        it = _sources.insert(_sources.end(), Source{});
    }
    *it = Source{true};
    // A reused slot's voice still has the gain of its former source; this replaces it.
    ApplyHeadroom();
    return static_cast<SourceId>(it - _sources.begin());
}

bool SdlAudioBackend::Valid(SourceId source) const {
    return source >= 0 && source < static_cast<SourceId>(_sources.size()) && _sources[source].alive;
}

void SdlAudioBackend::DestroySource(SourceId source) {
    if (!Valid(source)) return;
    // Has to precede clearing alive, because Stop ignores dead sources.
    Stop(source);
    _sources[source].alive = false;
}

const std::vector<int16_t>* SdlAudioBackend::SamplesOf(ClipId clip) {
    Clip& c = _clips[clip];
    const std::vector<int16_t>& samples = c.clip->Samples();
    if (samples.empty()) return nullptr;
    // Negative means not measured yet. A loudest sample of -16384 gives 0.5, and -32768 gives
    // exactly 1.
    if (c.peak < 0.f) {
        int peak = 0;
        for (const int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
        c.peak = static_cast<float>(peak) / 32768.f;
    }
    return &samples;
}

void SdlAudioBackend::Start(SourceId source, ClipId clip, bool loop) {
    // The clip owns the samples and outlives every play of them; the audio thread only reads them.
    const std::vector<int16_t>* samples = SamplesOf(clip);
    if (!samples) return;
    _sources[source].peak = _clips[clip].peak;
    // The other voices are turned down before the new one can be heard.
    ApplyHeadroom();
    // One lock covers all the fields, so the callback cannot pair the new samples with an old
    // length or position.
    const DeviceLock lock(_device);
    Voice& voice = _voices[static_cast<size_t>(source)];
    voice.samples = samples->data();
    voice.length = static_cast<uint32_t>(samples->size());
    voice.position = 0;
    voice.loop = loop;
}

void SdlAudioBackend::ApplyHeadroom() {
    float loudest = 0.f;
    for (const Source& s : _sources) {
        if (s.alive) loudest += s.volume * s.peak;
    }
    // Two sources at full volume with peaks 0.8 and 0.7 add up to 1.5, so the factor is about
    // 0.633 and each gain becomes 81 of 128; the peaks then reach about 0.949.
    const float factor = loudest > kMixCeiling ? kMixCeiling / loudest : 1.f;
    const DeviceLock lock(_device);
    for (size_t i = 0; i < _sources.size(); ++i) {
        // Rounded down, so the voices' sum stays under the ceiling.
        if (_sources[i].alive) _voices[i].gain = static_cast<int>(_sources[i].volume * factor * kFullGain);
    }
}

void SdlAudioBackend::Play(SourceId source, ClipId clip, bool loop) {
    if (!Valid(source) || clip < 0 || clip >= static_cast<ClipId>(_clips.size()) || !_clips[clip].clip)
        return;
    Stop(source);
    // Without an engine there are no job workers, so Start renders the clip on this thread and the
    // caller waits.
    if (_clips[clip].clip->IsRendered() || !Engine::Current()) {
        Start(source, clip, loop);
        return;
    }
    Prepare(clip);
    _sources[source].pending = clip;
    _sources[source].pendingLoop = loop;
}

void SdlAudioBackend::Stop(SourceId source) {
    if (!Valid(source)) return;
    _sources[source].pending = kNone;
    {
        const DeviceLock lock(_device);
        _voices[static_cast<size_t>(source)].samples = nullptr;
    }
    // A source that was not sounding took no headroom, so the gains need no new pass.
    if (_sources[source].peak > 0.f) {
        _sources[source].peak = 0.f;
        ApplyHeadroom();
    }
}

bool SdlAudioBackend::IsPlaying(SourceId source) const {
    if (!Valid(source)) return false;
    if (_sources[source].pending != kNone) return true;
    // The callback clears this pointer when a one-shot ends, hence the lock even for a read.
    const DeviceLock lock(_device);
    return _voices[static_cast<size_t>(source)].samples != nullptr;
}

void SdlAudioBackend::SetVolume(SourceId source, float volume) {
    if (!Valid(source)) return;
    _sources[source].volume = std::clamp(volume, 0.f, 1.f);
    // A change to one source can move the shared factor, so every live voice is recomputed.
    ApplyHeadroom();
}

void SdlAudioBackend::Update() {
    bool ended = false;
    for (size_t i = 0; i < _sources.size(); ++i) {
        Source& s = _sources[i];
        // One-shots end on the audio thread; here the main thread notices and gives back their
        // share of the headroom.
        if (s.peak > 0.f && !IsPlaying(static_cast<SourceId>(i))) {
            s.peak = 0.f;
            ended = true;
        }
        if (!s.alive || s.pending == kNone || !_clips[s.pending].clip->IsRendered()) continue;
        const ClipId clip = s.pending;
        // Cleared first, so a clip that turns out to be empty does not leave the source counted as
        // playing.
        s.pending = kNone;
        Start(static_cast<SourceId>(i), clip, s.pendingLoop);
    }
    if (ended) ApplyHeadroom();
}

}  // namespace gf
