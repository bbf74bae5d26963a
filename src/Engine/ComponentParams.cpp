/*
 * Reads object paths and template names from one component's JSON and passes them to the scene
 * builder. Here a path is checked only for its form; the builder receives it with the owner, its
 * place in the file, the wanted type and the function that stores the found object. A template, in
 * contrast, is asked for at once, while the parameters are being read.
 */
#include "Engine/ComponentParams.h"

#include "Engine/SceneBuilder.h"
#include "Engine/SceneFileError.h"
#include "Engine/TemplateLibrary.h"

#include <nlohmann/json.hpp>

namespace Engine
{
ComponentParams::ComponentParams(SceneBuilder& builder, GameObject& owner, const nlohmann::json& node, std::string path)
    : JsonFields(node, builder.File(), std::move(path)), _builder(builder), _owner(owner)
{
}

const ComponentRegistry& ComponentParams::Registry() const { return _builder.Registry(); }

// False means an optional key was absent or null, and out is then untouched. An empty string is an
// error even for an optional key. The code after Fail relies on it not returning, since value may
// be null there.
bool ComponentParams::ReadPath(std::string_view key, bool required, std::string& out)
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr || value->is_null())
    {
        if (required)
            Fail(key, "missing; expected the path of an object in this file");
        return false;
    }
    if (!value->is_string() || value->get_ref<const std::string&>().empty())
        Fail(key, "expected the path of an object in this file, such as \"Floor/Seats/Seat1\" or \"./Hands\"");
    out = value->get<std::string>();
    return true;
}

std::vector<std::string> ComponentParams::ReadPathList(std::string_view key)
{
    std::vector<std::string> paths;
    const nlohmann::json* value = Raw(key);
    if (value == nullptr)
        return paths;
    // Unlike in ReadPath, an explicit null is refused here, because it is not an array; only
    // leaving the key out gives the empty list.
    if (!value->is_array())
        Fail(key, "expected an array of object paths");
    for (std::size_t i = 0; i < value->size(); ++i)
    {
        const nlohmann::json& item = (*value)[i];
        // The error is built by hand so that its path carries the index of the bad element and not
        // just the key of the array.
        if (!item.is_string() || item.get_ref<const std::string&>().empty())
            throw SceneFileError(File(), Join(KeyPath(key), i), "expected the path of an object in this file");
        paths.push_back(item.get<std::string>());
    }
    return paths;
}

void ComponentParams::QueueReference(std::string path, std::string jsonPath, const std::type_info& type,
                                     std::function<bool(GameObject&)> assign)
{
    _builder.AddReference(_owner, std::move(path), std::move(jsonPath), type, std::move(assign));
}

void ComponentParams::CheckAfterBuild(std::function<std::string(GameObject&)> check)
{
    _builder.AddCheck(_owner, Path(), std::move(check));
}

const Template* ComponentParams::GetTemplate(std::string_view key, bool required)
{
    const nlohmann::json* value = Raw(key);
    if (value == nullptr || value->is_null())
    {
        if (required)
            Fail(key, "missing; expected the name of a template");
        return nullptr;
    }
    if (!value->is_string())
        Fail(key, "expected the name of a template");
    return &_builder.LoadTemplate(value->get<std::string>(), KeyPath(key));
}
} // namespace Engine
