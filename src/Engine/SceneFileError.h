#pragma once

#include <stdexcept>
#include <string>

namespace Engine
{
// A fault in a scene or template file: which file, where in it (a JSON pointer) and what was expected.
class SceneFileError : public std::runtime_error
{
public:
    SceneFileError(std::string file, std::string jsonPath, std::string message);

    const std::string& File() const { return _file; }
    const std::string& JsonPath() const { return _jsonPath; }
    const std::string& Message() const { return _message; }

private:
    std::string _file;
    std::string _jsonPath;
    std::string _message;
};
} // namespace Engine
