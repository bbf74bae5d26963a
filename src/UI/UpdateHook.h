#pragma once

#include "Engine/Behaviour.h"

#include <functional>
#include <utility>

namespace UI
{
// Gives a component that cannot be a behaviour itself (a button) a per-frame call: it sits on the
// same object, so it runs exactly while that object is active.
class UpdateHook final : public Engine::Behaviour
{
public:
    explicit UpdateHook(std::function<void(const Engine::FrameTime&)> update) : _update(std::move(update)) {}

    void Update(const Engine::FrameTime& frame) override { _update(frame); }

private:
    std::function<void(const Engine::FrameTime&)> _update;
};
} // namespace UI
