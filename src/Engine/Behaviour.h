#pragma once

#include "Engine/Component.h"
#include "Engine/FrameTime.h"

namespace Engine
{
// A component with a per-frame callback: the scene calls Update on it while it is active in the
// hierarchy, in the order the behaviours became active.
class Behaviour : public Component
{
public:
    ~Behaviour() override;

    virtual void Update(const FrameTime& frame) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _registered = false;
};
} // namespace Engine
