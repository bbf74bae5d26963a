#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
// The keys of one JSON object in a data file, read with their place in the file: every fault names
// the file, the JSON path (a JSON pointer) and what was expected, and a key nobody read is reported
// as unknown rather than silently skipped.
class JsonFields
{
public:
    // Fails unless node is a JSON object.
    JsonFields(const nlohmann::json& node, std::string file, std::string path);
    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;
    virtual ~JsonFields() = default;

    const std::string& File() const { return _file; }
    const std::string& Path() const { return _path; }
    bool Has(std::string_view key) const;

    // An absent key gives the fallback; a present value of the wrong kind is an error.
    // T is bool, int, float, std::string, Vector2, Vector3 or Color ("#RRGGBB" or "#RRGGBBAA").
    template <typename T> T Get(std::string_view key, const T& fallback);
    template <typename T> T Require(std::string_view key);
    // Designer numbers with the bounds they must stay within.
    float GetFloat(std::string_view key, float fallback, float min, float max);
    int GetInt(std::string_view key, int fallback, int min, int max);
    // A value the caller reads itself; nullptr when absent. The key counts as read.
    const nlohmann::json* Raw(std::string_view key);

    // Throws a SceneFileError at the key's place.
    [[noreturn]] void Fail(std::string_view key, const std::string& message) const;
    // The JSON pointer of a key of this object.
    std::string KeyPath(std::string_view key) const;
    // Fails on the first key that was never read.
    void CheckAllRead() const;

    // Appends a key or an index to a JSON pointer, escaping as JSON pointers do.
    static std::string Join(const std::string& path, std::string_view key);
    static std::string Join(const std::string& path, std::size_t index);

private:
    const nlohmann::json* Find(std::string_view key) const;
    void MarkRead(std::string_view key);

    const nlohmann::json& _node;
    std::string _file;
    std::string _path;
    std::vector<std::string> _read;
};
} // namespace Engine
