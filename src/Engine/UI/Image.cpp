/*
 * Clamps the fill share; NaN needs its own test since it fails both comparisons.
 */
#include "Engine/UI/Image.h"

#include <cmath>

namespace Engine
{
void Image::SetFillAmount(float amount)
{
    if (std::isnan(amount))
        amount = 0.0f;
    _fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
}
} // namespace Engine
