#pragma once

namespace Core::Level
{
// Whether a popup is open, as the rules that wait for a clear screen ask it: the camera drags
// only then, and a manager that opens a popup of its own holds it back meanwhile.
class IPopupsState
{
public:
    virtual ~IPopupsState() = default;
    virtual bool AnyActive() const = 0;
};
} // namespace Core::Level
