/*
 * Steps the xorshift state, then maps 1..4294967295 onto -1..1.
 */
#include "Noise.h"

namespace Synth
{
double Noise::Next()
{
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 2147483647.5 - 1.0;
}
} // namespace Synth
