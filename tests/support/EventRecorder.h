// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/core/EventManager.h"
#include "game/core/GameEvents.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

namespace gf::test {

// Subscribes to chosen bus events and records each broadcast with its arguments, in order.
// Each event is its own member-function handler, so the bus tells them apart.
class EventRecorder {
public:
    // One broadcast; cells are flattened to x, y, points to hundredths and bools to 0 / 1.
    struct Record {
        GameEvents event;
        std::vector<int> args;
        bool operator==(const Record&) const = default;
    };

    explicit EventRecorder(EventManager* bus) : _bus(bus) {}
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;
    ~EventRecorder() {
        for (auto& unsubscribe : _unsubscribe) unsubscribe();
    }

    // Records every broadcast of event E, with the arguments its catalogue entry declares.
    template <GameEvents E>
    void Listen() {
        ListenWith<E>(EventSignature<E>{});
    }

    const std::vector<Record>& records() const { return _records; }
    std::vector<Record> Of(GameEvents event) const {
        std::vector<Record> found;
        for (const Record& r : _records) {
            if (r.event == event) found.push_back(r);
        }
        return found;
    }
    void Clear() { _records.clear(); }

    // Called with every new record, e.g. to merge it into a wider journal.
    std::function<void(const Record&)> onRecord;

private:
    template <GameEvents E, typename... Args>
    void ListenWith(EventArgs<Args...>) {
        EventManager* bus = _bus.Get();
        if (!bus) return;
        bus->AddHandler<E>(this, &EventRecorder::Receive<E, Args...>);
        _unsubscribe.push_back([this] {
            EventManager* live = _bus.Get();
            if (live) live->RemoveHandler<E>(this, &EventRecorder::Receive<E, Args...>);
        });
    }

    template <GameEvents E, typename... Args>
    void Receive(Args... args) {
        Record record{E, {}};
        (Append(record.args, args), ...);
        _records.push_back(record);
        if (onRecord) onRecord(_records.back());
    }

    static void Append(std::vector<int>& out, int value) { out.push_back(value); }
    static void Append(std::vector<int>& out, bool value) { out.push_back(value ? 1 : 0); }
    // World points in hundredths of a unit.
    static void Append(std::vector<int>& out, Vector2 point) {
        out.push_back(static_cast<int>(std::lround(point.x * 100.f)));
        out.push_back(static_cast<int>(std::lround(point.y * 100.f)));
    }
    static void Append(std::vector<int>& out, Vector2Int cell) {
        out.push_back(cell.x);
        out.push_back(cell.y);
    }

    gf::Handle<EventManager> _bus;
    std::vector<std::function<void()>> _unsubscribe;
    std::vector<Record> _records;
};

inline std::ostream& operator<<(std::ostream& os, const EventRecorder::Record& r) {
    os << "event " << static_cast<int>(r.event) << " (";
    for (size_t i = 0; i < r.args.size(); ++i) os << (i ? ", " : "") << r.args[i];
    return os << ")";
}

}  // namespace gf::test
