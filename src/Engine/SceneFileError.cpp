/*
 * Joins file, JSON pointer and message into the text that what() returns.
 */
#include "Engine/SceneFileError.h"

namespace Engine
{
namespace
{
std::string Describe(const std::string& file, const std::string& jsonPath, const std::string& message)
{
    std::string text = file;
    if (!jsonPath.empty())
        text += ": at " + jsonPath;
    return text + ": " + message;
}
} // namespace

// The base is initialised first, so Describe reads the strings before they are moved.
SceneFileError::SceneFileError(std::string file, std::string jsonPath, std::string message)
    : std::runtime_error(Describe(file, jsonPath, message)), _file(std::move(file)), _jsonPath(std::move(jsonPath)),
      _message(std::move(message))
{
}
} // namespace Engine
