/*
 * Applies an instance's overrides to a copy of the template's JSON before any object is built from
 * it. Apply takes each object path, lets FindNode walk the copy to the node meant, then writes
 * placement keys directly and passes "components" to OverrideComponents. The first fault throws,
 * and the half-patched copy is dropped with it.
 */
#include "Engine/TemplateOverrides.h"

#include "Engine/JsonFields.h"
#include "Engine/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string_view>

namespace Engine
{
namespace
{
using nlohmann::json;

// Keys an override may set directly on an object. The error text in Apply repeats this list, so
// change both together.
constexpr std::array<std::string_view, 5> PLACEMENT_KEYS{"active", "layer", "position", "rotation", "scale"};

bool IsPlacementKey(std::string_view key)
{
    for (const std::string_view placement : PLACEMENT_KEYS)
        if (key == placement)
            return true;
    return false;
}

// The object node at a path of names below root, or a description of why there is none.
json* FindNode(json& root, std::string_view path, std::string& error)
{
    json* node = &root;
    // The root is returned before the template check below, which guards only steps down to a
    // child.
    if (path == ".")
        return node;
    std::size_t start = 0;
    while (start <= path.size())
    {
        // For "Canvas/Money" the first pass finds the slash at 6 and takes "Canvas", moving start
        // to 7. The second finds none, so the end is the length 12 and the name "Money"; start
        // becomes 13 and the loop ends.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view name = path.substr(start, slash - start);
        start = slash + 1;
        // Checked before going down, not on arrival: a path may end at a nested template's
        // instance and move it, but may not pass through it.
        if (node->contains("template"))
        {
            error = "the path goes into a copy of template '" + (*node)["template"].get<std::string>() +
                    "', which its own instance places";
            return nullptr;
        }
        // Among siblings sharing a name, the first one is taken.
        json* child = nullptr;
        if (auto children = node->find("children"); children != node->end() && children->is_array())
            for (json& c : *children)
                if (c.is_object() && c.value("name", std::string()) == name)
                {
                    child = &c;
                    break;
                }
        if (child == nullptr)
        {
            error = "the template has no object at '" + std::string(path) + "'";
            return nullptr;
        }
        node = child;
    }
    return node;
}

// Edits node in place, matching components by their "type". An override cannot add a component,
// only change one that is there.
void OverrideComponents(json& node, const json& byType, const std::string& file, const std::string& path)
{
    if (!byType.is_object())
        throw SceneFileError(file, path, "expected an object of component types, each with the keys it overrides");
    for (const auto& [type, keys] : byType.items())
    {
        const std::string typePath = JsonFields::Join(path, type);
        if (!keys.is_object())
            throw SceneFileError(file, typePath, "expected an object of the keys to override");
        json* target = nullptr;
        if (auto components = node.find("components"); components != node.end() && components->is_array())
            for (json& component : *components)
                if (component.is_object() && component.value("type", std::string()) == type)
                {
                    // The search goes on after a match just to catch this case; stopping early
                    // would silently change the first of two.
                    if (target != nullptr)
                        throw SceneFileError(file, typePath,
                                             "the object has two " + type +
                                                 " components; which one is meant is unclear");
                    target = &component;
                }
        if (target == nullptr)
            throw SceneFileError(file, typePath, "the object has no " + type + " component");
        // A key the component already has is replaced whole, with nothing merged inside arrays or
        // objects; a new key is added.
        for (const auto& [key, value] : keys.items())
        {
            // The type is what selected this component, so changing it would swap the component
            // for another kind.
            if (key == "type")
                throw SceneFileError(file, JsonFields::Join(typePath, key), "a component's type cannot be overridden");
            (*target)[key] = value;
        }
    }
}
} // namespace

nlohmann::json TemplateOverrides::Apply(const nlohmann::json& root, const nlohmann::json& overrides,
                                        const std::string& file, const std::string& jsonPath)
{
    if (!overrides.is_object())
        throw SceneFileError(file, jsonPath, "expected an object of object paths, each with the keys it overrides");
    json patched = root;
    // No accepted key alters names, children or "template", so each path finds the same node
    // whatever was applied before it.
    for (const auto& [path, changes] : overrides.items())
    {
        const std::string changesPath = JsonFields::Join(jsonPath, path);
        if (!changes.is_object())
            throw SceneFileError(file, changesPath, "expected an object of the keys to override");
        std::string error;
        json* node = FindNode(patched, path, error);
        if (node == nullptr)
            throw SceneFileError(file, changesPath, error);
        for (const auto& [key, value] : changes.items())
        {
            if (key == "components")
                OverrideComponents(*node, value, file, JsonFields::Join(changesPath, key));
            else if (IsPlacementKey(key))
                (*node)[key] = value;
            else
                throw SceneFileError(file, JsonFields::Join(changesPath, key),
                                     "unknown key '" + key +
                                         "'; an override sets active, layer, position, rotation, scale or components");
        }
    }
    return patched;
}
} // namespace Engine
