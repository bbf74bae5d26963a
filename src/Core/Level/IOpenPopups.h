#pragma once

namespace Core::Level
{
// Whether a popup is open on the screens; what waits for the player to finish with one reads it.
class IOpenPopups
{
public:
    virtual ~IOpenPopups() = default;
    virtual bool AnyActive() const = 0;
};
} // namespace Core::Level
