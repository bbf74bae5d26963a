#pragma once

namespace Core::Level
{
// Whether customers may tip now (the tutorial holds tips back in its first steps). A level
// without one allows tips.
class ITipsPermission
{
public:
    virtual ~ITipsPermission() = default;
    virtual bool TipsAllowed() const = 0;
};
} // namespace Core::Level
