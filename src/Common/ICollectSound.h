#pragma once

namespace Common
{
// The coin sound of a collection, as the price labels play it.
class ICollectSound
{
public:
    virtual ~ICollectSound() = default;
    virtual void PlayCollect() = 0;
};
} // namespace Common
