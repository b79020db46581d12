// SPDX-License-Identifier: MIT
#include "engine/audio/NullAudioBackend.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace gf {

// Simulates playback with bookkeeping and clock arithmetic. Clips and sources sit in vectors whose
// indices are the ids handed out. Play stamps a start time, and IsPlaying works out from it
// whether a one-shot has run its length, so nothing has to be updated per frame.
NullAudioBackend::NullAudioBackend(std::function<double()> clock) : _clock(std::move(clock)) {
    if (!_clock) _clock = [] { return Time::realtimeSinceStartup(); };
}

AudioBackend::ClipId NullAudioBackend::LoadClip(std::shared_ptr<const AudioClip> clip) {
    _clips.push_back(std::move(clip));
    return static_cast<ClipId>(_clips.size()) - 1;
}

AudioBackend::SourceId NullAudioBackend::CreateSource() {
    _sources.emplace_back();
    return static_cast<SourceId>(_sources.size()) - 1;
}

void NullAudioBackend::DestroySource(SourceId source) {
    // The slot stays, marked dead and never reused, so the ids of the other sources keep pointing
    // at their own entries.
    if (source >= 0 && source < static_cast<SourceId>(_sources.size())) _sources[source] = Source{false};
}

const NullAudioBackend::Source* NullAudioBackend::Find(SourceId source) const {
    if (source < 0 || source >= static_cast<SourceId>(_sources.size())) return nullptr;
    return _sources[source].alive ? &_sources[source] : nullptr;
}

void NullAudioBackend::Play(SourceId source, ClipId clip, bool loop) {
    // A refused play leaves the source as it was, with any earlier clip still running, and is not
    // recorded.
    if (!Find(source) || clip < 0 || clip >= static_cast<ClipId>(_clips.size()) || !_clips[clip]) return;
    Source& s = _sources[source];
    s.clip = clip;
    s.loop = loop;
    s.playing = true;
    s.startedAt = _clock();
    if (recordPlays) _plays.push_back({source, _clips[clip]->name(), loop});
}

void NullAudioBackend::Stop(SourceId source) {
    if (Find(source)) _sources[source].playing = false;
}

bool NullAudioBackend::IsPlaying(SourceId source) const {
    const Source* s = Find(source);
    if (!s || !s->playing) return false;
    if (s->loop) return true;
    // A 0.5 s clip started at 2.0 plays at 2.49 and has ended at exactly 2.5.
    return _clock() < s->startedAt + _clips[s->clip]->duration();
}

void NullAudioBackend::SetVolume(SourceId source, float volume) {
    if (Find(source)) _sources[source].volume = std::clamp(volume, 0.f, 1.f);
}

float NullAudioBackend::Volume(SourceId source) const {
    const Source* s = Find(source);
    return s ? s->volume : 0.f;
}

size_t NullAudioBackend::sourceCount() const {
    return static_cast<size_t>(
        std::count_if(_sources.begin(), _sources.end(), [](const Source& s) { return s.alive; }));
}

}  // namespace gf
