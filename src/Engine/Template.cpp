/*
 * Turns a template's stored JSON into game objects. Both Instantiate overloads end in
 * InstantiateIn, which brackets the build between the scene's BeginBuild and FinishBuild, while
 * the Build overloads leave that bracket to their caller. All routes meet in BuildFrom, which
 * creates the objects first and resolves references once the whole subtree exists. The stored root
 * is only read, so one copy's overrides do not reach the next.
 */
#include "Engine/Template.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/SceneBuilder.h"
#include "Engine/SceneFileError.h"
#include "Engine/TemplateLibrary.h"
#include "Engine/TemplateOverrides.h"

#include <nlohmann/json.hpp>

namespace Engine
{
Template::Template(std::string name, std::string file, nlohmann::json root, TemplateLibrary& library)
    : _name(std::move(name)), _file(std::move(file)), _root(std::make_unique<nlohmann::json>(std::move(root))),
      _library(&library)
{
}

Template::~Template() = default;

GameObject& Template::Instantiate(GameObject& parent) const { return InstantiateIn(parent.GetScene(), &parent); }

GameObject& Template::Instantiate(Scene& scene) const { return InstantiateIn(scene, nullptr); }

GameObject& Template::InstantiateIn(Scene& scene, GameObject* parent) const
{
    scene.BeginBuild();
    GameObject* copy = nullptr;
    try
    {
        copy = &Build(scene, parent);
    }
    catch (...)
    {
        // The failed build must still be closed, but there is no copy to hand over.
        scene.FinishBuild();
        throw;
    }
    scene.FinishBuild(*copy);
    return *copy;
}

GameObject& Template::Build(Scene& scene, GameObject* parent) const { return BuildFrom(*_root, scene, parent); }

GameObject& Template::Build(Scene& scene, GameObject* parent, const nlohmann::json& overrides, const std::string& file,
                            const std::string& jsonPath) const
{
    // Kept outside the try block because errors from Apply already name the instance's file and
    // path.
    const nlohmann::json patched = TemplateOverrides::Apply(*_root, overrides, file, jsonPath);
    try
    {
        return BuildFrom(patched, scene, parent);
    }
    catch (const SceneFileError& e)
    {
        // The fault is in the template's text, but only these overrides put it there.
        throw SceneFileError(file, jsonPath, "template '" + _name + "' with these overrides: " + e.what());
    }
}

GameObject& Template::BuildFrom(const nlohmann::json& root, Scene& scene, GameObject* parent) const
{
    // Held for the whole build, including nested ones, and released on a throw too.
    const TemplateLibrary::BuildGuard guard(*_library, *this);
    SceneBuilder builder(_file, _library->Registry(), _library);
    GameObject& copy = builder.Build(root, "", scene, parent);
    try
    {
        builder.ResolveReferences();
    }
    catch (...)
    {
        // The objects already sit in the scene by now, so a failed reference must remove them
        // before the error leaves.
        GameObject::Destroy(copy);
        throw;
    }
    return copy;
}
} // namespace Engine
