#pragma once

#include "Engine/Backend/Image.h"

#include <string>

namespace Engine::Backend
{
// Reads back the frame being drawn (before it is presented), right side up.
class Screenshot
{
public:
    static Image Capture(int width, int height);
    // False (with a log line) when the file cannot be written.
    static bool Save(int width, int height, const std::string& path);
};
} // namespace Engine::Backend
