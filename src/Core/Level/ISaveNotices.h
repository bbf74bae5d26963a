#pragma once

#include <optional>
#include <string>

namespace Core::Level
{
// What the player must be told about the save, in a short line: that the game could not be saved (and why), or that
// a backup was put back because the save could not be read. The screens show it; a notice waits until one takes it.
class ISaveNotices
{
public:
    virtual ~ISaveNotices() = default;

    // The newest notice not shown yet, which is then gone.
    virtual std::optional<std::string> TakeNotice() = 0;
};
} // namespace Core::Level
