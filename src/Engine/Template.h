#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Scene;
class TemplateLibrary;

// A subtree of objects kept as data (a customer, a box, a price label) that is copied into scenes
// as often as needed. Every copy is complete before any of its components hears Awake.
class Template
{
public:
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;
    ~Template();

    const std::string& Name() const { return _name; }
    const std::string& File() const { return _file; }

    // A new copy as the last child of parent, or as a root of scene.
    GameObject& Instantiate(GameObject& parent) const;
    GameObject& Instantiate(Scene& scene) const;

private:
    friend class TemplateLibrary;
    friend class SceneBuilder;

    Template(std::string name, std::string file, nlohmann::json root, TemplateLibrary& library);

    // Builds a copy with its references set, without waking it.
    GameObject& Build(Scene& scene, GameObject* parent) const;
    // The same with an instance's overrides (see TemplateOverrides) read from file at jsonPath.
    GameObject& Build(Scene& scene, GameObject* parent, const nlohmann::json& overrides, const std::string& file,
                      const std::string& jsonPath) const;
    GameObject& BuildFrom(const nlohmann::json& root, Scene& scene, GameObject* parent) const;
    GameObject& InstantiateIn(Scene& scene, GameObject* parent) const;

    std::string _name;
    std::string _file;
    std::unique_ptr<nlohmann::json> _root;
    TemplateLibrary* _library;
};
} // namespace Engine
