#pragma once

namespace Data
{
// A save record: every owner's record is a class named SaveData nested in the owner.
class ISaveData
{
public:
    virtual ~ISaveData() = default;
};
} // namespace Data
