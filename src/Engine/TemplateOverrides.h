#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Engine
{
// A template instance's "overrides": per object of the copy, given by its path inside the
// template ("." the root, "Canvas/Money" a descendant by names), the placement keys that replace
// the template's ("active", "layer", "position", "rotation", "scale") and, under "components",
// keys that replace or add parameters of that object's component of a type. Overrides change
// values, never the shape of the copy: what a level needs beyond that is a template of its own.
class TemplateOverrides
{
public:
    // The template's root node with the overrides applied. Faults are SceneFileErrors in file at
    // jsonPath (the instance's "overrides"): a path leading to no object of the template or into
    // a template it places, an unknown key, a component type the object lacks or has twice.
    static nlohmann::json Apply(const nlohmann::json& root, const nlohmann::json& overrides, const std::string& file,
                                const std::string& jsonPath);
};
} // namespace Engine
