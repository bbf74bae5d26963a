#pragma once

namespace UI
{
// What the buttons need of the audio manager: its click sound, played only while sounds are on.
class IButtonClickSound
{
public:
    virtual ~IButtonClickSound() = default;
    virtual void PlayButtonClick() = 0;
};
} // namespace UI
