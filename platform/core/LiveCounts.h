#pragma once
// How many of each kind of thing the program holds right now, for the "resources" dump section:
// a scene load that leaves anything behind shows as a count that grows from one visit to the
// next. The core counts its own kinds (objects, components, coroutines, timers, cached
// resources); each service adds its kinds when it is installed.
#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class LiveCounts {
public:
    /// Adds or replaces the count of `kind`; kinds appear in the order first registered.
    static void Register(const std::string& kind, std::function<long()> count);
    /// Every kind with its count now.
    static nlohmann::ordered_json Take();
};

/// A member that counts the live instances of its owner, copies included, from any thread.
template <class Owner>
class InstanceCounter {
public:
    InstanceCounter() { ++live_; }
    InstanceCounter(const InstanceCounter&) { ++live_; }
    InstanceCounter& operator=(const InstanceCounter&) { return *this; }
    ~InstanceCounter() { --live_; }
    static long live() { return live_.load(); }

private:
    static inline std::atomic<long> live_{0};
};
