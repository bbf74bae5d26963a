#pragma once

#include "Engine/Behaviour.h"

namespace Engine
{
// Turns its object as the main camera is turned, so a flat sign always faces the player whichever
// way its parent stands (a machine along a side wall).
class Billboard final : public Behaviour
{
public:
    void Update(const FrameTime& frame) override;
};
} // namespace Engine
