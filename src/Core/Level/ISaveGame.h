#pragma once

namespace Core::Level
{
// Writes the whole state of the level to the save file now.
class ISaveGame
{
public:
    virtual ~ISaveGame() = default;
    virtual void SaveGame() = 0;
};
} // namespace Core::Level
