/*
 * A single shared generator state drives every draw, so the same seed and the same order of calls
 * give the same results.
 */
#include "Random.h"

// PCG32: small, fast and reproducible everywhere, unlike std::uniform_*_distribution.
uint32_t Random::NextU32() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

void Random::InitState(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    NextU32();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    // Scales 32 random bits to the span without a modulo: for a range of 0 to 10, a draw of 2^31
    // gives 5.
    return int(int64_t(min) + int64_t((uint64_t(NextU32()) * span) >> 32));
}

float Random::value() {
    return float(NextU32() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}
