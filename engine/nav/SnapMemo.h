#pragma once
#include <array>
#include <cstdint>
#include <cstring>

namespace engine {

// The last answers of a mesh's nearest-polygon search, by the exact bits of the question. Guards
// order the same spot every frame and the walk arrow keeps its end, so most searches of a frame
// were asked before; the mesh never changes between builds, so an answer stays true until Clear.
class SnapMemo {
public:
    struct Answer {
        bool found = false;
        unsigned int ref = 0;
        float point[3] = {0, 0, 0};
    };

    // The stored answer for this question, or null.
    const Answer* Find(const float* center, float maxDistance) const {
        const Entry& e = entries[Slot(center, maxDistance)];
        if (!e.used || std::memcmp(e.key, Key(center, maxDistance).data(), sizeof e.key) != 0) return nullptr;
        return &e.answer;
    }

    void Store(const float* center, float maxDistance, const Answer& answer) {
        Entry& e = entries[Slot(center, maxDistance)];
        const auto key = Key(center, maxDistance);
        std::memcpy(e.key, key.data(), sizeof e.key);
        e.answer = answer;
        e.used = true;
    }

    void Clear() {
        for (Entry& e : entries) e.used = false;
    }

private:
    static constexpr size_t kSlots = 64;

    struct Entry {
        uint32_t key[4] = {0, 0, 0, 0};
        Answer answer;
        bool used = false;
    };

    static std::array<uint32_t, 4> Key(const float* center, float maxDistance) {
        std::array<uint32_t, 4> k{};
        std::memcpy(k.data(), center, 3 * sizeof(float));
        std::memcpy(k.data() + 3, &maxDistance, sizeof(float));
        return k;
    }

    static size_t Slot(const float* center, float maxDistance) {
        uint64_t h = 1469598103934665603ull;
        for (uint32_t word : Key(center, maxDistance)) h = (h ^ word) * 1099511628211ull;
        return static_cast<size_t>(h ^ (h >> 29)) % kSlots;
    }

    std::array<Entry, kSlots> entries{};
};

}  // namespace engine
