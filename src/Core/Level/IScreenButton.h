#pragma once

namespace Engine
{
class Button;
} // namespace Engine

namespace Core::Level
{
// A heads-up button as the tutorial reaches it: the part a tap lands on, and whether it shows at all.
class IScreenButton
{
public:
    virtual ~IScreenButton() = default;
    // Null when the screen has none.
    virtual Engine::Button* Button() const = 0;
    virtual void SetShown(bool shown) = 0;
};
} // namespace Core::Level
