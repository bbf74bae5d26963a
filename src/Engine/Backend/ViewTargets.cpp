/*
 * Draws camera views into offscreen textures and hands each texture out by its view. Targets live
 * on between calls, keyed by the view's address, and are rebuilt only when the rounded pixel size
 * changes. The Drawn flag links the steps: Render clears it on every target, sets it on those it
 * draws and frees the rest, and Find answers only for targets that have it set.
 */
#include "Engine/Backend/ViewTargets.h"

#include "Engine/Backend/CanvasDrawList.h"
#include "Engine/Backend/Image.h"
#include "Engine/Backend/Log.h"
#include "Engine/Backend/SceneRenderer.h"
#include "Engine/Camera.h"
#include "Engine/GameObject.h"
#include "Engine/UI/CameraView.h"

#include <epoxy/gl.h>

#include <cmath>
#include <string>

namespace Engine::Backend
{
// The framebuffer and depth names are plain integers the map would not free, so the context must
// still be current here.
ViewTargets::~ViewTargets()
{
    for (auto& [view, target] : _targets)
        Release(target);
}

// Resetting the fields lets a target be released again or rebuilt. A Framebuffer of 0 also marks a
// target that cannot be drawn into.
void ViewTargets::Release(Target& target)
{
    if (target.Framebuffer != 0)
        glDeleteFramebuffers(1, &target.Framebuffer);
    if (target.Depth != 0)
        glDeleteRenderbuffers(1, &target.Depth);
    target.Framebuffer = 0;
    target.Depth = 0;
    target.Color.reset();
}

// Returns the view's target, building it when it is new or its size changed. The reference stays
// valid while other views are added, as std::map does not move its elements.
ViewTargets::Target& ViewTargets::TargetOf(const CameraView& view, int width, int height)
{
    Target& target = _targets[&view];
    if (target.Color != nullptr && target.Color->Width() == width && target.Color->Height() == height)
        return target;
    Release(target);
    target.Color = std::make_unique<Texture>(Image(width, height));
    glGenRenderbuffers(1, &target.Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &target.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Color->Id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.Depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        Log::Write("ViewTargets: a " + std::to_string(width) + " x " + std::to_string(height) +
                   " camera view cannot be drawn into; it stays empty");
        // After a failure Color is null again, so the next call for this view tries to build it
        // anew.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Release(target);
    }
    return target;
}

void ViewTargets::Render(const CanvasDrawList& list, SceneRenderer& renderer)
{
    for (auto& [view, target] : _targets)
        target.Drawn = false;
    for (const CanvasDrawItem& item : list.Items())
    {
        if (item.View == nullptr)
            continue;
        Camera* camera = item.View->GetCamera();
        // A view skipped here or below keeps Drawn false, so the sweep at the end frees its
        // target.
        if (camera == nullptr || !camera->Owner().ActiveInHierarchy())
            continue;
        // Rounded to whole pixels: 199.6 becomes 200, while 0.4 becomes 0 and is skipped.
        const int width = static_cast<int>(std::lround(item.Rect.Width));
        const int height = static_cast<int>(std::lround(item.Rect.Height));
        if (width <= 0 || height <= 0)
            continue;
        Target& target = TargetOf(*item.View, width, height);
        if (target.Framebuffer == 0)
            continue;
        // Needed even after TargetOf, which returns a reused target without binding it.
        glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
        renderer.BeginFrame(width, height, camera->BackgroundColor());
        // The renderer takes a list of scenes; only the camera's own is given, in a member vector
        // that keeps its storage between views.
        _scene.assign(1, &camera->Owner().GetScene());
        renderer.Render(*camera, _scene);
        target.Drawn = true;
    }
    // Puts the default framebuffer back, so later drawing does not land in the last view's
    // texture.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A view no longer on screen gives its memory back.
    for (auto it = _targets.begin(); it != _targets.end();)
    {
        if (it->second.Drawn)
        {
            ++it;
            continue;
        }
        Release(it->second);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = _targets.erase(it);
    }
}

// The texture stays owned by its target; a later Render may rebuild or free it, so the pointer
// should not be kept past that.
const Texture* ViewTargets::Find(const CameraView& view) const
{
    const auto it = _targets.find(&view);
    return it != _targets.end() && it->second.Drawn ? it->second.Color.get() : nullptr;
}
} // namespace Engine::Backend
