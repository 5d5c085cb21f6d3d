#include "tessivar_core/jitter.hpp"

#include <cstdint>
#include <random>

namespace tessivar_core::jitter {
namespace {

// xoshiro256+: four words of state, a handful of instructions per draw.
class Generator {
  public:
    Generator() {
        std::random_device entropy;
        std::uint64_t seed = (std::uint64_t{entropy()} << 32) ^ entropy();
        for (auto& word : s_) word = splitmix(seed);
    }

    std::uint64_t next() {
        const std::uint64_t result = s_[0] + s_[3];
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = (s_[3] << 45) | (s_[3] >> 19);
        return result;
    }

  private:
    static std::uint64_t splitmix(std::uint64_t& x) {
        std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    std::uint64_t s_[4];
};

}  // namespace

double uniform() {
    thread_local Generator generator;
    // The top 53 bits fill a double's mantissa exactly, so 1.0 is never reached.
    return static_cast<double>(generator.next() >> 11) * 0x1.0p-53;
}

}  // namespace tessivar_core::jitter
