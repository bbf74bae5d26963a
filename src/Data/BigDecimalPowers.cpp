#include "Data/BigDecimalPowers.h"

#include <stdexcept>
#include <string>

namespace Data
{
namespace
{
constinit Pow10Cache pow10Cache;
} // namespace

const mpz_class& Pow10(std::uint64_t k, mpz_class& scratch) { return pow10Cache.Get(k, scratch); }
} // namespace Data
