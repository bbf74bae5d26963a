/*
 * Parses JSON text into a plain or an ordered nlohmann tree from the parser's events. Parse and
 * ParseOrdered both go through ParseWith, which runs sax_parse with a TreeBuilder as the receiver.
 * The builder keeps one frame for each open container: opening pushes, closing pops, a key names
 * the next member, and a value goes into the innermost frame. The same frames give the JSON
 * pointer for an error. Faults leave as JsonReadError.
 */
#include "Engine/JsonReader.h"

#include "Engine/JsonReadError.h"

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine
{
namespace
{
// nlohmann's own messages begin with "[json.exception.parse_error.101] ", which tells a reader nothing.
std::string Plain(const std::string& message)
{
    if (!message.empty() && message.front() == '[')
        if (const auto end = message.find("] "); end != std::string::npos)
            return message.substr(end + 2);
    return message;
}

// Adds one escaped step to a JSON pointer: "~" becomes "~0" and "/" becomes "~1", so a key
// containing a slash still reads as one step.
void AppendToken(std::string& path, std::string_view token)
{
    path += '/';
    for (const char c : token)
    {
        if (c == '~')
            path += "~0";
        else if (c == '/')
            path += "~1";
        else
            path += c;
    }
}

// Builds the tree as the parser reads the text, one container open at a time (the parser itself keeps no stack of
// calls), and knows at each moment the JSON pointer of the value being read.
template <typename Json> class TreeBuilder
{
public:
    using Integer = typename Json::number_integer_t;
    using Unsigned = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using String = typename Json::string_t;
    using Binary = typename Json::binary_t;

    explicit TreeBuilder(std::size_t maxDepth) : _maxDepth(maxDepth) {}

    // Moves the tree out, so it is to be called once, after parsing has ended.
    Json TakeRoot() { return std::move(_root); }

    // Returning true from an event tells the parser to go on. The builder never returns false; it
    // stops the parse by throwing.
    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Integer value) { return Add(Json(value)); }
    bool number_unsigned(Unsigned value) { return Add(Json(value)); }
    bool number_float(Float value, const String&) { return Add(Json(value)); }
    bool string(String& value) { return Add(Json(std::move(value))); }
    bool binary(Binary& value) { return Add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object(), false); }
    bool start_array(std::size_t) { return Open(Json::array(), true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // The name is copied into the frame before the duplicate test, so the pointer in the error
    // ends at the repeated key. The test must happen here, since Place adds members without
    // looking for an equal one.
    bool key(String& name)
    {
        Frame& frame = _frames.back();
        frame.Key = name;
        frame.HasKey = true;
        if (!frame.Keys.insert(std::move(name)).second)
            throw JsonReadError(Path(), "the key \"" + frame.Key + "\" appears twice in this object");
        return true;
    }

    // Throws while the frames still stand, so the error carries the place the parser had reached.
    template <typename Exception> bool parse_error(std::size_t, const std::string&, const Exception& error)
    {
        throw JsonReadError(Path(), Plain(error.what()));
    }

private:
    struct Frame
    {
        // Points into the tree. It stays valid because a parent gets no new element while its
        // child is open, so the storage holding the child does not move.
        Json* Container = nullptr;
        bool IsArray = false;
        // Values placed so far; in an array this is also the index of the next element.
        std::size_t Count = 0;
        // False until the first key, so a fault before it is reported at the object itself.
        bool HasKey = false;
        String Key;
        std::unordered_set<String> Keys;
    };

    // The place of the value being read: the innermost container's current element or member.
    std::string Path() const
    {
        // For {"a":[1,[2,x the frames are the object at "a", the outer array with Count 2 and the
        // inner one with Count 1, which gives "/a/1/1" for the bad value.
        std::string path;
        for (std::size_t i = 0; i < _frames.size(); ++i)
        {
            const Frame& frame = _frames[i];
            // An outer array's element being read is the last one placed; the innermost's is the next.
            if (frame.IsArray)
                AppendToken(path, std::to_string(i + 1 < _frames.size() ? frame.Count - 1 : frame.Count));
            else if (frame.HasKey)
                AppendToken(path, frame.Key);
        }
        return path;
    }

    // Puts the value into the innermost open container, or makes it the root when none is open,
    // and returns its address in the tree so that Open can go on filling it.
    Json* Place(Json&& value)
    {
        if (_frames.empty())
        {
            _root = std::move(value);
            return &_root;
        }
        Frame& frame = _frames.back();
        ++frame.Count;
        if (frame.IsArray)
        {
            auto& array = frame.Container->template get_ref<typename Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        // Straight onto the members' list: the duplicate search of an ordered object would make many members cost
        // their square, and the keys were checked above.
        auto& object = frame.Container->template get_ref<typename Json::object_t&>();
        if constexpr (std::is_same_v<Json, nlohmann::ordered_json>)
        {
            auto& members = static_cast<typename Json::object_t::Container&>(object);
            members.emplace_back(frame.Key, std::move(value));
            return &members.back().second;
        }
        else
        {
            // The end hint saves the search when keys arrive in sorted order; otherwise this costs
            // an ordinary map insertion.
            return &object.emplace_hint(object.end(), frame.Key, std::move(value))->second;
        }
    }

    bool Add(Json&& value)
    {
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& container, bool isArray)
    {
        // Checked before anything is placed. With a limit of 2, "[[" passes and a third "[" finds
        // two frames and throws; plain values do not count as a level.
        if (_frames.size() >= _maxDepth)
            throw JsonReadError(Path(), "nested deeper than " + std::to_string(_maxDepth) + " levels");
        // Placed before the new frame is pushed, since Place writes to the innermost frame, which
        // must still be the parent.
        Json* placed = Place(std::move(container));
        Frame frame;
        frame.Container = placed;
        frame.IsArray = isArray;
        _frames.push_back(std::move(frame));
        return true;
    }

    // The finished container already sits in the tree, so only its frame is dropped.
    bool Close()
    {
        _frames.pop_back();
        return true;
    }

    std::size_t _maxDepth;
    Json _root;
    std::vector<Frame> _frames;
};

template <typename Json> Json ParseWith(std::string_view text, const JsonReader::Options& options)
{
    TreeBuilder<Json> builder(options.MaxDepth);
    try
    {
        // The argument true makes text after the first complete value an error. The bool result is
        // not needed, as a fault arrives as an exception.
        Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true, options.Comments);
    }
    catch (const nlohmann::json::exception& error)
    {
        // Catches what the library throws by itself, which has no known place. The builder's
        // JsonReadError is not a json exception and passes through with its pointer.
        throw JsonReadError("", Plain(error.what()));
    }
    return builder.TakeRoot();
}
} // namespace

nlohmann::json JsonReader::Parse(std::string_view text, const Options& options)
{
    return ParseWith<nlohmann::json>(text, options);
}

nlohmann::ordered_json JsonReader::ParseOrdered(std::string_view text, const Options& options)
{
    return ParseWith<nlohmann::ordered_json>(text, options);
}
} // namespace Engine
