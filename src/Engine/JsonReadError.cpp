/*
 * Builds the what() text as "at /a/b: message", or the message alone when the path is empty.
 */
#include "Engine/JsonReadError.h"

namespace Engine
{
// The base class is initialised first, so both strings are read before they are moved into the
// members.
JsonReadError::JsonReadError(std::string jsonPath, std::string message)
    : std::runtime_error(jsonPath.empty() ? message : "at " + jsonPath + ": " + message),
      _jsonPath(std::move(jsonPath)), _message(std::move(message))
{
}
} // namespace Engine
