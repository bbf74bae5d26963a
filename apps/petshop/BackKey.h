#pragma once

namespace Engine
{
class Container;
}

namespace Petshop
{
// What Escape (or a phone's back button) does in a level: close the popup on top, or else the
// machine panel.
class BackKey
{
public:
    // Acts on the level's screens, when it has them; false when nothing was open to close.
    static bool Press(Engine::Container& level);
};
} // namespace Petshop
