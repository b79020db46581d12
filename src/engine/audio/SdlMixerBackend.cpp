// SPDX-License-Identifier: MIT
#include "engine/audio/SdlMixerBackend.h"

#include "engine/core/Engine.h"
#include "engine/jobs/JobSystem.h"
#include "engine/log/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <string>

namespace gf {
namespace {

// Finished plays per channel. The mixer calls back on its own thread (or inside a halt), so the
// callback only counts; the main thread compares with the plays it started.
std::array<std::atomic<unsigned>, SdlMixerBackend::kMaxSources> g_finished{};
// True while a backend holds the mixer. The mixer's channels and the counts above are shared by
// the whole process, so two backends would disturb each other's plays.
std::atomic<bool> g_open{false};

// The release increment pairs with the acquire loads in CreateSource and IsPlaying. The range
// check protects the array index.
void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < SdlMixerBackend::kMaxSources) {
        g_finished[static_cast<size_t>(channel)].fetch_add(1, std::memory_order_release);
    }
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(int sampleRate) {
    // Claims the mixer in the same step as testing it; each failure below has to give the claim
    // back.
    if (g_open.exchange(true)) {
        Log::Warning("audio: the mixer is already open; sound is off for this backend");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + "); sound is off");
        g_open = false;
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so clips are played as rendered.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = false;
        return nullptr;
    }
    for (auto& count : g_finished) count.store(0);
    // Drops the channels the mixer opens with, to match _allocatedChannels starting at 0;
    // CreateSource then adds them as sources need them.
    Mix_AllocateChannels(0);
    Mix_ChannelFinished(&OnChannelFinished);
    Log::Info(std::string("audio: mixer open on ") + SDL_GetCurrentAudioDriver() + " at " +
              std::to_string(sampleRate) + " Hz");
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(sampleRate));
}

SdlMixerBackend::~SdlMixerBackend() {
    // The order matters: the callback is detached, all channels are halted so that none still
    // reads a chunk, and only then are the chunks freed, before the mixer closes. The sample
    // memory belongs to the clips, which go after this body has run.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (Clip& clip : _clips) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

AudioBackend::ClipId SdlMixerBackend::LoadClip(std::shared_ptr<const AudioClip> clip) {
    if (clip && clip->sampleRate() != _sampleRate) {
        Log::Error("audio: clip " + clip->name() + " is at " + std::to_string(clip->sampleRate()) +
                   " Hz, the mixer at " + std::to_string(_sampleRate) +
                   " Hz; it will play at the wrong pitch");
    }
    // Registered even when null or at another rate, so ids stay equal to positions in _clips.
    _clips.push_back(Clip{std::move(clip)});
    return static_cast<ClipId>(_clips.size()) - 1;
}

void SdlMixerBackend::Prepare(ClipId clip) {
    if (clip < 0 || clip >= static_cast<ClipId>(_clips.size()) || !_clips[clip].clip) return;
    Clip& c = _clips[clip];
    Engine* engine = Engine::Current();
    if (c.renderScheduled || c.clip->IsRendered() || !engine) return;
    // Set once and never cleared, so a clip is queued for rendering at most once.
    c.renderScheduled = true;
    engine->jobs().Schedule([shared = c.clip] { shared->Samples(); });
}

AudioBackend::SourceId SdlMixerBackend::CreateSource() {
    // Reusing a dead slot also reuses its mixer channel, since a source's id is its channel
    // number.
    auto it = std::find_if(_sources.begin(), _sources.end(), [](const Source& s) { return !s.alive; });
    if (it == _sources.end()) {
        if (static_cast<int>(_sources.size()) >= kMaxSources) {
            Log::Error("audio: more than " + std::to_string(kMaxSources) +
                       " sound sources; the new one is silent");
            return kNone;
        }
        it = _sources.insert(_sources.end(), Source{});
    }
    const auto id = static_cast<SourceId>(it - _sources.begin());
    // Source 3 needs channels 0 to 3, so 4 are requested. The mixer returns how many it has, and
    // Valid checks ids against that number.
    if (id >= _allocatedChannels) _allocatedChannels = Mix_AllocateChannels(id + 1);
    *it = Source{true};
    // Starts level with the channel's past finishes: if a former source left the count at 5,
    // started becomes 5 and the new source reads as not playing.
    it->started = g_finished[static_cast<size_t>(id)].load(std::memory_order_acquire);
    // The fresh mixVolume of -1 matches no real volume, so the channel's leftover volume is
    // overwritten here.
    ApplyHeadroom();
    return id;
}

bool SdlMixerBackend::Valid(SourceId source) const {
    return source >= 0 && source < static_cast<SourceId>(_sources.size()) && _sources[source].alive &&
           source < _allocatedChannels;
}

void SdlMixerBackend::DestroySource(SourceId source) {
    if (!Valid(source)) return;
    // Done while the source is still alive, since Stop does nothing for a dead one.
    Stop(source);
    _sources[source].alive = false;
}

// Builds the clip's chunk on first use and measures its peak at the same time; later plays share
// that chunk. Samples not rendered yet are rendered here, on the calling thread. An empty clip
// gives null, and after a failed load the next play tries again.
Mix_Chunk* SdlMixerBackend::ChunkOf(ClipId clip) {
    Clip& c = _clips[clip];
    if (!c.chunk) {
        const std::vector<int16_t>& samples = c.clip->Samples();
        if (samples.empty()) return nullptr;
        // The clip owns the samples and outlives the chunk; the mixer only reads them.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data()));
        // The chunk points at the clip's samples without copying them. Its length is in bytes:
        // 22050 samples make 44100.
        c.chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size() * sizeof(int16_t)));
        if (!c.chunk)
            Log::Error("audio: cannot make a chunk of clip " + c.clip->name() + ": " + Mix_GetError());
        int peak = 0;
        for (const int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
        c.peak = static_cast<float>(peak) / 32768.f;
    }
    return c.chunk;
}

void SdlMixerBackend::Start(SourceId source, ClipId clip, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    Source& s = _sources[source];
    // Peak and volumes are set before the channel starts, so the other channels are already
    // lowered when the new sound joins.
    s.peak = _clips[clip].peak;
    ApplyHeadroom();
    // The mixer takes a count of repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(source, chunk, loop ? -1 : 0) == source) {
        // Counted only when the play really began; otherwise no finish would ever match it and
        // IsPlaying would stay true.
        ++s.started;
    } else {
        // Returns the headroom reserved for a play that did not start.
        s.peak = 0.f;
        ApplyHeadroom();
    }
}

void SdlMixerBackend::ApplyHeadroom() {
    float loudest = 0.f;
    for (const Source& s : _sources) {
        if (s.alive) loudest += s.volume * s.peak;
    }
    // A source at volume 1 with peak 0.9 and one at volume 0.5 with peak 0.8 add up to 1.3. The
    // factor is then about 0.731, the channel volumes 93 and 46 of 128, and the peaks together
    // reach about 0.94.
    const float factor = loudest > kMixCeiling ? kMixCeiling / loudest : 1.f;
    for (size_t i = 0; i < _sources.size(); ++i) {
        Source& s = _sources[i];
        // Rounded down, so the channels' sum stays under the ceiling.
        const int volume = static_cast<int>(s.volume * factor * MIX_MAX_VOLUME);
        // Skips the mixer call when rounding leaves the channel's volume where it was.
        if (!s.alive || volume == s.mixVolume) continue;
        s.mixVolume = volume;
        Mix_Volume(static_cast<int>(i), volume);
    }
}

void SdlMixerBackend::Play(SourceId source, ClipId clip, bool loop) {
    if (!Valid(source) || clip < 0 || clip >= static_cast<ClipId>(_clips.size()) || !_clips[clip].clip)
        return;
    // Ends the current play and also drops a clip still waiting, so a later Update cannot start
    // the old one.
    Stop(source);
    // With no engine to run the render job, the clip is rendered inside Start instead of being
    // left pending.
    if (_clips[clip].clip->IsRendered() || !Engine::Current()) {
        Start(source, clip, loop);
        return;
    }
    Prepare(clip);
    _sources[source].pending = clip;
    _sources[source].pendingLoop = loop;
}

void SdlMixerBackend::Stop(SourceId source) {
    if (!Valid(source)) return;
    _sources[source].pending = kNone;
    // A halt of a playing channel reports its finish through the callback before it returns.
    Mix_HaltChannel(source);
    if (_sources[source].peak > 0.f) {
        _sources[source].peak = 0.f;
        ApplyHeadroom();
    }
}

bool SdlMixerBackend::IsPlaying(SourceId source) const {
    if (!Valid(source)) return false;
    const Source& s = _sources[source];
    if (s.pending != kNone) return true;
    // Started 3 and finished 2 means a play is running; the callback raises finished to 3 and the
    // two agree. Testing for inequality keeps this right even when the unsigned counters wrap.
    return s.started != g_finished[static_cast<size_t>(source)].load(std::memory_order_acquire);
}

void SdlMixerBackend::SetVolume(SourceId source, float volume) {
    if (!Valid(source)) return;
    _sources[source].volume = std::clamp(volume, 0.f, 1.f);
    ApplyHeadroom();
}

void SdlMixerBackend::Update() {
    bool ended = false;
    for (size_t i = 0; i < _sources.size(); ++i) {
        Source& s = _sources[i];
        // A play that ended by itself is noticed only here, so its share of the headroom is held
        // until the next Update.
        if (s.peak > 0.f && !IsPlaying(static_cast<SourceId>(i))) {
            s.peak = 0.f;
            ended = true;
        }
        if (!s.alive || s.pending == kNone || !_clips[s.pending].clip->IsRendered()) continue;
        const ClipId clip = s.pending;
        // Cleared before Start, so from here on IsPlaying depends on the counters alone, also when
        // the start fails.
        s.pending = kNone;
        Start(static_cast<SourceId>(i), clip, s.pendingLoop);
    }
    // One pass after the loop serves all the sounds that ended this frame.
    if (ended) ApplyHeadroom();
}

}  // namespace gf
