#pragma once
// Draws entries at random so that each is drawn once before any repeats: the available list
// is refilled with every entry when it runs empty; a draw takes a uniformly chosen entry and
// removes its first occurrence.

#include <algorithm>
#include <random>
#include <vector>

namespace game {

template <class T>
class NoRepeatDraw {
public:
    void SetEntries(std::vector<T> entries) {
        _entries = std::move(entries);
        _available = _entries;
    }
    const std::vector<T>& Entries() const { return _entries; }
    const std::vector<T>& Available() const { return _available; }

    // A default T when there are no entries at all.
    T Draw(std::mt19937& random) {
        if (_available.empty()) _available.insert(_available.end(), _entries.begin(), _entries.end());
        if (_available.empty()) return T{};
        T picked = _available[std::uniform_int_distribution<size_t>(0, _available.size() - 1)(random)];
        _available.erase(std::find(_available.begin(), _available.end(), picked));
        return picked;
    }

private:
    std::vector<T> _entries;
    std::vector<T> _available;
};

// The generator of the pickers, one per run.
inline std::mt19937& PickerRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace game
