#pragma once

namespace Core::Level
{
// A floor object that a tap can click.
class IClickableView
{
public:
    virtual ~IClickableView() = default;
    virtual void Click() = 0;
};
} // namespace Core::Level
