/*
 * Reads typed values out of one JSON object and turns every fault found here into a SceneFileError
 * with the file and the JSON pointer of the place. Get notes the key as read, looks it up and
 * hands the value to the Convert specialisation for its type; Convert returns null on success or
 * the text that Fail throws. Require, GetFloat and GetInt add their own checks around Get.
 * CheckAllRead compares the object's members with the noted keys, so it belongs after the last
 * read.
 */
#include "Engine/JsonFields.h"

#include "Engine/Color.h"
#include "Engine/SceneFileError.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine
{
namespace
{
using nlohmann::json;

// Reads through double so that the range is checked before narrowing: 1e39 is finite as a double
// but above the largest float, about 3.4e38, and is refused. Leaves out untouched on failure.
bool ReadFloat(const json& value, float& out)
{
    if (!value.is_number())
        return false;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(d);
    return true;
}

// N comes from the caller's array, and the JSON array must have exactly that length. When a later
// element is bad, the earlier ones are already written, so callers must drop the array on false.
template <std::size_t N> bool ReadFloats(const json& value, float (&out)[N])
{
    if (!value.is_array() || value.size() != N)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (!ReadFloat(value[i], out[i]))
            return false;
    return true;
}

// Converts one value; on failure returns what was expected.
template <typename T> const char* Convert(const json& value, T& out);

template <> const char* Convert(const json& value, bool& out)
{
    if (!value.is_boolean())
        return "expected true or false";
    out = value.get<bool>();
    return nullptr;
}

// Numbers written with a fraction or exponent, such as 1.0, are stored as floats and refused here.
template <> const char* Convert(const json& value, int& out)
{
    if (!value.is_number_integer())
        return "expected a whole number";
    // The library keeps non-negative integers from parsed text as unsigned 64-bit. They are
    // compared as such, because a huge one read as int64 could turn negative and slip under the
    // limit; 3000000000 is refused as above 2147483647.
    const bool tooBig = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                  value.get<std::int64_t>() > std::numeric_limits<int>::max();
    if (tooBig)
        return "expected a whole number that fits in 32 bits";
    const auto v = value.get<std::int64_t>();
    out = static_cast<int>(v);
    return nullptr;
}

template <> const char* Convert(const json& value, float& out)
{
    return ReadFloat(value, out) ? nullptr : "expected a finite number";
}

template <> const char* Convert(const json& value, std::string& out)
{
    if (!value.is_string())
        return "expected a string";
    out = value.get<std::string>();
    return nullptr;
}

template <> const char* Convert(const json& value, Vector2& out)
{
    float v[2];
    if (!ReadFloats(value, v))
        return "expected an array of 2 numbers";
    out = {v[0], v[1]};
    return nullptr;
}

template <> const char* Convert(const json& value, Vector3& out)
{
    float v[3];
    if (!ReadFloats(value, v))
        return "expected an array of 3 numbers";
    out = {v[0], v[1], v[2]};
    return nullptr;
}

// A value that is not a string and a string that ParseHtml refuses both fall through to the same
// message.
template <> const char* Convert(const json& value, Color& out)
{
    if (value.is_string())
        if (auto parsed = Color::ParseHtml(value.get<std::string>()))
        {
            out = *parsed;
            return nullptr;
        }
    return "expected a colour such as \"#RRGGBB\" or \"#RRGGBBAA\"";
}
} // namespace

// The node is kept by reference, so it must outlive this object; the file and path are owned
// copies. An empty path, the root, is shown as "/" in the error.
JsonFields::JsonFields(const nlohmann::json& node, std::string file, std::string path)
    : _node(node), _file(std::move(file)), _path(std::move(path))
{
    if (!_node.is_object())
        throw SceneFileError(_file, _path.empty() ? "/" : _path, "expected a JSON object");
}

bool JsonFields::Has(std::string_view key) const { return Find(key) != nullptr; }

// The pointer leads into the node itself and is null for an absent key. Looking a key up here does
// not count as reading it, so Has alone leaves it unknown to CheckAllRead.
const nlohmann::json* JsonFields::Find(std::string_view key) const
{
    const auto it = _node.find(std::string(key));
    return it != _node.end() ? &*it : nullptr;
}

// Stores its own copy of the key, once, so the caller's view may end after the call.
void JsonFields::MarkRead(std::string_view key)
{
    if (std::find(_read.begin(), _read.end(), key) == _read.end())
        _read.emplace_back(key);
}

template <typename T> T JsonFields::Get(std::string_view key, const T& fallback)
{
    // Marked before the lookup, so an optional key counts as handled whether or not it is present.
    MarkRead(key);
    const json* value = Find(key);
    // Only an absent key gives the fallback. A key present with null goes on to Convert, which
    // refuses it.
    if (value == nullptr)
        return fallback;
    T out{};
    if (const char* expected = Convert(*value, out))
        Fail(key, expected);
    return out;
}

// The check comes first because Get would quietly return its fallback for a missing key; past it,
// the T{} passed on is never the result.
template <typename T> T JsonFields::Require(std::string_view key)
{
    if (!Has(key))
        Fail(key, "missing; this key is required");
    return Get<T>(key, T{});
}

// The template bodies live in this file, so other files can link only against the types listed
// here. A further type needs a Convert specialisation and a line for both Get and Require.
template bool JsonFields::Get(std::string_view, const bool&);
template int JsonFields::Get(std::string_view, const int&);
template float JsonFields::Get(std::string_view, const float&);
template std::string JsonFields::Get(std::string_view, const std::string&);
template Vector2 JsonFields::Get(std::string_view, const Vector2&);
template Vector3 JsonFields::Get(std::string_view, const Vector3&);
template Color JsonFields::Get(std::string_view, const Color&);
template bool JsonFields::Require(std::string_view);
template int JsonFields::Require(std::string_view);
template float JsonFields::Require(std::string_view);
template std::string JsonFields::Require(std::string_view);
template Vector2 JsonFields::Require(std::string_view);
template Vector3 JsonFields::Require(std::string_view);
template Color JsonFields::Require(std::string_view);

// Both bounds are allowed values. The fallback is checked too: with a minimum of 1, a fallback of
// 0 fails even when the key is absent.
float JsonFields::GetFloat(std::string_view key, float fallback, float min, float max)
{
    const float v = Get<float>(key, fallback);
    if (v < min || v > max)
        Fail(key, fmt::format("expected a number from {} to {}, got {}", min, max, v));
    return v;
}

int JsonFields::GetInt(std::string_view key, int fallback, int min, int max)
{
    const int v = Get<int>(key, fallback);
    if (v < min || v > max)
        Fail(key, fmt::format("expected a whole number from {} to {}, got {}", min, max, v));
    return v;
}

// Does no type check. For a nested object only the outer key is marked; its inner keys need a
// JsonFields of their own to be checked.
const nlohmann::json* JsonFields::Raw(std::string_view key)
{
    MarkRead(key);
    return Find(key);
}

void JsonFields::Fail(std::string_view key, const std::string& message) const
{
    throw SceneFileError(_file, KeyPath(key), message);
}

std::string JsonFields::KeyPath(std::string_view key) const { return Join(_path, key); }

// Looks at this object's own members only and stops at the first unread one.
void JsonFields::CheckAllRead() const
{
    for (const auto& item : _node.items())
        if (std::find(_read.begin(), _read.end(), item.key()) == _read.end())
            throw SceneFileError(_file, KeyPath(item.key()), "unknown key '" + item.key() + "'");
}

// Escapes character by character, so the "~" of an escape just written is not escaped again:
// "/items" with key "a/b" gives "/items/a~1b".
std::string JsonFields::Join(const std::string& path, std::string_view key)
{
    std::string out = path;
    out += '/';
    for (const char c : key)
    {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Digits need no escaping: "/items" with index 2 gives "/items/2".
std::string JsonFields::Join(const std::string& path, std::size_t index) { return path + '/' + std::to_string(index); }
} // namespace Engine
