#pragma once

#include <gmpxx.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace Data
{
// Exponents further apart than this would need an absurdly long aligned mantissa (and GMP aborts,
// rather than throws, when memory runs out).
inline constexpr std::uint64_t MAX_ALIGN_DIGITS = 10'000'000;

// Powers of ten, computed in blocks the first time a block is needed and kept for the run. The
// blocks cover every exponent difference that money of the suffix table produces; past them a
// power is computed into the caller's scratch. Blocks never move once published, so readers
// need only the acquire load.
class Pow10Cache
{
public:
    static constexpr std::uint64_t BLOCK = 256;
    static constexpr std::uint64_t BLOCKS = 8;

    const mpz_class& Get(std::uint64_t k, mpz_class& scratch)
    {
        if (k < BLOCK * BLOCKS)
        {
            const mpz_class* block = _blocks[k / BLOCK].load(std::memory_order_acquire);
            if (block == nullptr)
                block = Fill(k / BLOCK);
            return block[k % BLOCK];
        }
        if (k > MAX_ALIGN_DIGITS)
            throw std::length_error("BigDecimal: 10^" + std::to_string(k) + " is too long to compute");
        mpz_ui_pow_ui(scratch.get_mpz_t(), 10, k);
        return scratch;
    }

private:
    const mpz_class* Fill(std::uint64_t index)
    {
        const std::lock_guard lock(_mutex);
        if (const mpz_class* ready = _blocks[index].load(std::memory_order_acquire))
            return ready;
        auto powers = std::make_unique<mpz_class[]>(BLOCK);
        mpz_ui_pow_ui(powers[0].get_mpz_t(), 10, index * BLOCK);
        for (std::uint64_t i = 1; i < BLOCK; ++i)
            mpz_mul_ui(powers[i].get_mpz_t(), powers[i - 1].get_mpz_t(), 10);
        _storage[index] = std::move(powers);
        _blocks[index].store(_storage[index].get(), std::memory_order_release);
        return _storage[index].get();
    }

    std::mutex _mutex;
    std::array<std::unique_ptr<mpz_class[]>, BLOCKS> _storage{};
    std::array<std::atomic<const mpz_class*>, BLOCKS> _blocks{};
};

// 10^k from the run's cache, or computed into `scratch` past it.
const mpz_class& Pow10(std::uint64_t k, mpz_class& scratch);
} // namespace Data
