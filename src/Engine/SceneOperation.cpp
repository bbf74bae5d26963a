/*
 * Ends an operation, storing its outcome before the Completed handlers run.
 */
#include "Engine/SceneOperation.h"

namespace Engine
{
void SceneOperation::Finish(Scene* scene)
{
    _scene = scene;
    _progress = 1.0f;
    _done = true;
    Completed.Raise();
}

void SceneOperation::Fail(std::string error)
{
    // Failed() tests this text, so it must not stay empty.
    _error = error.empty() ? std::string("failed") : std::move(error);
    _done = true;
    Completed.Raise();
}
} // namespace Engine
