#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <string_view>

namespace Engine
{
// Reads JSON that comes from outside the program (designer data, saves, preferences) without trusting it: any fault
// is a JsonReadError with the JSON pointer of the place, a key twice in one object is a fault, nesting deeper than
// the caller allows is refused as it is met (the tree built is never deeper), and the time taken grows with the
// length of the text alone, even for objects of many members kept in order.
class JsonReader
{
public:
    struct Options
    {
        // Arrays and objects inside one another; the outermost counts 1.
        std::size_t MaxDepth = 64;
        // Designer files may hold // and /* */ comments.
        bool Comments = false;
    };
    // Designer files: comments allowed, and far deeper than any shipped file (a scene nests about 16).
    static Options DesignerData() { return Options{128, true}; }

    static nlohmann::json Parse(std::string_view text, const Options& options);
    // Objects keep their members in the order of the text.
    static nlohmann::ordered_json ParseOrdered(std::string_view text, const Options& options);
};
} // namespace Engine
