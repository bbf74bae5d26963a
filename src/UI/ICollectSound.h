#pragma once

namespace UI
{
// What the price labels need of the audio manager: the coin sound of a collection.
class ICollectSound
{
public:
    virtual ~ICollectSound() = default;
    virtual void PlayCollect() = 0;
};
} // namespace UI
