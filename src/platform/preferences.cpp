/*
 * Keeps typed values in a map and tells subclasses of reads and real changes through OnRead and
 * OnChanged. The typed getters go through Find, and the setters through Set, so the hooks sit in
 * few places.
 */
#include "platform/preferences.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace platform {

template <class T>
const T* Preferences::Find(std::string_view key) const {
    OnRead(key);
    const auto entry = values_.find(key);
    return entry == values_.end() ? nullptr : std::get_if<T>(&entry->second);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(key);
    return value ? *value : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    // A stored integer is tried first; beyond 2^24 it may be rounded in a float.
    if (const int* whole = Find<int>(key)) return static_cast<float>(*whole);
    const float* value = Find<float>(key);
    return value && std::isfinite(*value) ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    OnRead(key);
    return values_.contains(key);
}

void Preferences::Set(std::string_view key, Value value) {
    if (const auto entry = values_.find(key); entry == values_.end()) {
        values_.emplace(key, std::move(value));
    } else if (entry->second != value) {
        entry->second = std::move(value);
    } else {
        return;
    }
    OnChanged(key);
}

int Preferences::AddInt(std::string_view key, int amount) {
    // Summed in 64 bits, as INT_MAX + 1 would overflow an int; here it is clamped back to INT_MAX.
    const int sum = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{GetInt(key)} + amount, INT_MIN, INT_MAX));
    SetInt(key, sum);
    return sum;
}

void Preferences::DeleteKey(std::string_view key) {
    const auto entry = values_.find(key);
    if (entry == values_.end()) return;
    // Told before the erasure, since the key may be a view of the entry's own text.
    OnChanged(key);
    values_.erase(entry);
}

}  // namespace platform
