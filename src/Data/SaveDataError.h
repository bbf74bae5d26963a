#pragma once

#include <stdexcept>
#include <string>

namespace Data
{
// A save record that cannot be read back: where in the record (a JSON pointer) and what was expected.
class SaveDataError : public std::runtime_error
{
public:
    SaveDataError(std::string path, std::string message)
        : std::runtime_error(path.empty() ? message : "at " + path + ": " + message), _path(std::move(path)),
          _message(std::move(message))
    {
    }

    const std::string& Path() const { return _path; }
    const std::string& Message() const { return _message; }

    // The same fault seen from an enclosing value: the prefix is a JSON pointer ("/SoftCurrency").
    SaveDataError Within(const std::string& prefix) const { return SaveDataError(prefix + _path, _message); }

private:
    std::string _path;
    std::string _message;
};
} // namespace Data
