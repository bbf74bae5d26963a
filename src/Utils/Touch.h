#pragma once

#include "Engine/Input/TouchPhase.h"
#include "Engine/Vector3.h"
#include "Utils/ITouchMode.h"

#include <memory>

namespace Utils
{
// The one place the game reads the player's finger, so floor taps, camera drags and the panels
// agree on one finger. It forwards to one mode, made on first use: the touch-screen mode over the
// current input and event system.
class Touch
{
public:
    static bool HasInput() { return Mode().HasInput(); }
    static Engine::Vector3 Position() { return Mode().Position(); }
    static bool IsHoverUI() { return Mode().IsHoverUI(); }
    static Engine::TouchPhase Phase() { return Mode().Phase(); }

    static ITouchMode& Mode();
    // Installs a mode and returns the previous one (null if none was made yet); with null the
    // default mode is made again on the next query.
    static std::unique_ptr<ITouchMode> SetMode(std::unique_ptr<ITouchMode> mode);

    // Installs a mode for a scope (a test, a desktop tool) and puts the previous one back after.
    class ModeScope
    {
    public:
        explicit ModeScope(std::unique_ptr<ITouchMode> mode) : _previous(SetMode(std::move(mode))) {}
        ModeScope(const ModeScope&) = delete;
        ModeScope& operator=(const ModeScope&) = delete;
        ~ModeScope() { SetMode(std::move(_previous)); }

    private:
        std::unique_ptr<ITouchMode> _previous;
    };

private:
    static std::unique_ptr<ITouchMode>& Slot();
};
} // namespace Utils
