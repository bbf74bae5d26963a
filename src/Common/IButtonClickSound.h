#pragma once

namespace Common
{
// The click sound, as the buttons play it; heard only while sounds are on.
class IButtonClickSound
{
public:
    virtual ~IButtonClickSound() = default;
    virtual void PlayButtonClick() = 0;
};
} // namespace Common
