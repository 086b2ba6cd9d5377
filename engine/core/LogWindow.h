#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Severity { Info, Warning, Error };

struct LogEntry {
    Severity severity;
    std::string text;
};

// The log's last entries, oldest first, in a ring of at most `capacity` slots. A slot keeps its
// text buffer when its line is dropped or the window cleared, so once the window has been full
// (or filled and cleared) a line is written without allocating.
class LogWindow {
public:
    explicit LogWindow(size_t capacity) : capacity(capacity) {}

    class const_iterator {
    public:
        const_iterator(const LogWindow* w, size_t i) : window(w), index(i) {}
        const LogEntry& operator*() const { return (*window)[index]; }
        const LogEntry* operator->() const { return &(*window)[index]; }
        const_iterator& operator++() {
            ++index;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return index == o.index; }
        bool operator!=(const const_iterator& o) const { return index != o.index; }

    private:
        const LogWindow* window;
        size_t index;
    };

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const LogEntry& operator[](size_t i) const { return slots[Slot(i)]; }
    const LogEntry& front() const { return (*this)[0]; }
    const LogEntry& back() const { return (*this)[count - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count}; }

    // A new last entry, the oldest dropped when the window is full; its text is empty.
    LogEntry& Push(Severity severity) {
        if (count == capacity) {
            head = head + 1 == capacity ? 0 : head + 1;
            --count;
        }
        const size_t at = Slot(count);
        if (at == slots.size()) slots.emplace_back();
        ++count;
        LogEntry& e = slots[at];
        e.severity = severity;
        e.text.clear();
        return e;
    }
    void clear() {
        head = 0;
        count = 0;
    }

private:
    size_t Slot(size_t i) const {
        const size_t at = head + i;
        return at >= capacity ? at - capacity : at;
    }

    size_t capacity;
    std::vector<LogEntry> slots;  // grows to capacity; the ring wraps only once it is there
    size_t head = 0;              // slot of the oldest entry
    size_t count = 0;
};

}  // namespace engine
