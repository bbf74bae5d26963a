#pragma once

#include <stdexcept>
#include <string>

namespace Data
{
// A save record that cannot be read back: which record class (its "$type", once known), where in it (a JSON
// pointer, whose first step is the field) and what was expected.
class SaveDataError : public std::runtime_error
{
public:
    SaveDataError(std::string path, std::string message, std::string record = {})
        : std::runtime_error(Describe(record, path, message)), _path(std::move(path)), _message(std::move(message)),
          _record(std::move(record))
    {
    }

    const std::string& Path() const { return _path; }
    const std::string& Message() const { return _message; }
    const std::string& Record() const { return _record; }

    // The same fault seen from an enclosing value: the prefix is a JSON pointer ("/SoftCurrency").
    SaveDataError Within(const std::string& prefix) const { return SaveDataError(prefix + _path, _message, _record); }
    // The same fault, naming the record class it was found in.
    SaveDataError InRecord(std::string record) const { return SaveDataError(_path, _message, std::move(record)); }

private:
    static std::string Describe(const std::string& record, const std::string& path, const std::string& message)
    {
        std::string text = record.empty() ? std::string() : "in the record '" + record + "' ";
        return text + (path.empty() ? message : "at " + path + ": " + message);
    }

    std::string _path;
    std::string _message;
    std::string _record;
};
} // namespace Data
