#pragma once

#include <stdexcept>
#include <string>

namespace Engine
{
// JSON text that cannot be read: where in it (a JSON pointer, empty for the whole text) and what is wrong.
class JsonReadError : public std::runtime_error
{
public:
    JsonReadError(std::string jsonPath, std::string message);

    const std::string& JsonPath() const { return _jsonPath; }
    const std::string& Message() const { return _message; }

private:
    std::string _jsonPath;
    std::string _message;
};
} // namespace Engine
