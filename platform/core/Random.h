#pragma once
// One seedable generator for the whole game (--seed), identical on every platform.
#include <cstdint>

class Random {
public:
    static void InitState(uint64_t seed);
    /// Integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// Float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float value();
    static uint32_t NextU32();

private:
    static inline uint64_t state_ = 0x853c49e6748fea9bULL;
    static inline uint64_t inc_ = 0xda3e39cb94b95bdbULL;
};
