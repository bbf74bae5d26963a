/*
 * Copies the back buffer into an image, so it must run after drawing and before the buffers are
 * swapped.
 */
#include "Engine/Backend/Screenshot.h"

#include <epoxy/gl.h>

namespace Engine::Backend
{
Image Screenshot::Capture(int width, int height)
{
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
    // OpenGL hands back the bottom row first.
    image.FlipVertically();
    return image;
}

bool Screenshot::Save(int width, int height, const std::string& path) { return Capture(width, height).SavePng(path); }
} // namespace Engine::Backend
