// SPDX-License-Identifier: MIT
#include "engine/ui/CanvasChanges.h"

#include <algorithm>
#include <cstdint>

namespace gf {
namespace {

// Finds the output areas to redraw by comparing each layout's graphics with those of the previous
// one. Add collects them in draw order, EndLayout matches them by address and notes what differs,
// and Collect hands the areas out. Areas pile up over several layouts until Drawn clears them.
bool ByAddress(const std::pair<const Graphic*, size_t>& a, const std::pair<const Graphic*, size_t>& b) {
    // Built-in < on unrelated pointers has no specified order; integers do.
    return reinterpret_cast<uintptr_t>(a.first) < reinterpret_cast<uintptr_t>(b.first);
}

}  // namespace

void CanvasChanges::Add(const Graphic* graphic, const RectInt& drawn, const std::optional<RectInt>& clip,
                        bool changed) {
    _current.push_back({graphic, drawn, clip, changed});
}

void CanvasChanges::EndLayout() {
    _lastByAddress.clear();
    for (size_t i = 0; i < _last.size(); ++i) _lastByAddress.emplace_back(_last[i].graphic, i);
    std::sort(_lastByAddress.begin(), _lastByAddress.end(), ByAddress);
    _matched.assign(_last.size(), false);
    bool anyMatched = false;
    size_t previous = 0;
    for (const Placed& now : _current) {
        const std::pair<const Graphic*, size_t> key{now.graphic, 0};
        const auto found = std::lower_bound(_lastByAddress.begin(), _lastByAddress.end(), key, ByAddress);
        if (found == _lastByAddress.end() || found->first != now.graphic) {
            Note(now.drawn);
            continue;
        }
        const size_t index = found->second;
        const Placed& before = _last[index];
        // Graphics kept in their order only came, went or changed; one drawn earlier than another it
        // followed changes what covers what.
        if ((anyMatched && index < previous) || before.clip != now.clip) _whole = true;
        anyMatched = true;
        previous = index;
        _matched[index] = true;
        if (now.changed || before.drawn != now.drawn) {
            // The old place must be repainted too, to uncover what lay beneath.
            Note(before.drawn);
            Note(now.drawn);
        }
    }
    for (size_t i = 0; i < _last.size(); ++i) {
        // Unmatched graphics are gone, but their pixels remain.
        if (!_matched[i]) Note(_last[i].drawn);
    }
    _last.swap(_current);
}

void CanvasChanges::Note(const RectInt& area) {
    if (_whole || area.empty()) return;
    // Past the limit, single areas are given up for a whole redraw.
    if (_areas.size() >= kMaxAreas) {
        _whole = true;
        return;
    }
    _areas.push_back(area);
}

bool CanvasChanges::Collect(std::vector<RectInt>& areas) const {
    if (_whole) return false;
    areas.insert(areas.end(), _areas.begin(), _areas.end());
    return true;
}

void CanvasChanges::Drawn() {
    _areas.clear();
    _whole = false;
}

}  // namespace gf
