#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine
{
class ComponentRegistry;
class GameObject;
class Scene;
class Template;
class TemplateLibrary;

// Builds game objects from the object nodes of one scene or template file, then sets the
// references between them once every object of the file exists. Awake is not its business: the
// caller builds inside Scene::BeginBuild/FinishBuild.
class SceneBuilder
{
public:
    // templates may be null when the file may not name templates.
    SceneBuilder(std::string file, const ComponentRegistry& registry, TemplateLibrary* templates);
    SceneBuilder(const SceneBuilder&) = delete;
    SceneBuilder& operator=(const SceneBuilder&) = delete;

    const std::string& File() const { return _file; }
    const ComponentRegistry& Registry() const { return _registry; }

    // Reads and parses a data file (comments allowed); throws a SceneFileError naming it.
    static nlohmann::json ReadJsonFile(const std::string& file);

    // Building a whole list of root nodes a few objects at a time, so that a load can spread over
    // frames. Queue fails at once on a path that is not an array of objects.
    void Queue(const nlohmann::json& objects, const std::string& path, Scene& scene);
    // Builds up to budget more objects; returns whether everything queued is built.
    bool Step(std::size_t budget);
    std::size_t Built() const { return _built; }
    std::size_t Total() const { return _total; }

    // Builds one object node with its whole subtree at once (nullptr parent: a root of the scene).
    // On failure whatever it made is destroyed again.
    GameObject& Build(const nlohmann::json& node, const std::string& path, Scene& scene, GameObject* parent);

    // Sets every reference read so far; fails on a path that leads nowhere or to an object
    // without the expected component.
    void ResolveReferences();

    // Used while components read their parameters.
    void AddReference(GameObject& owner, std::string path, std::string jsonPath, const std::type_info& type,
                      std::function<bool(GameObject&)> assign);
    // A check of an object made once the whole file is built; a non-empty answer is the error.
    void AddCheck(GameObject& owner, std::string jsonPath, std::function<std::string(GameObject&)> check);
    const Template& LoadTemplate(const std::string& name, const std::string& jsonPath);

private:
    struct Pending
    {
        const nlohmann::json* Node;
        std::string Path;
        GameObject* Parent;
    };
    struct Reference
    {
        GameObject* Owner;
        std::string Path;
        std::string JsonPath;
        const std::type_info* Type;
        std::function<bool(GameObject&)> Assign;
        // Set for a check instead of a reference: Path is "." and Assign unused.
        std::function<std::string(GameObject&)> Check;
    };

    GameObject& BuildOne(const Pending& pending);
    void PushChildren(const Pending& pending, GameObject& object);
    GameObject& BuildInstance(const nlohmann::json& node, const std::string& path, GameObject* parent);
    void BuildComponents(GameObject& object, const nlohmann::json& list, const std::string& path);
    GameObject* FindPath(GameObject& from, const std::string& path) const;
    static std::size_t CountObjects(const nlohmann::json& objects);

    std::string _file;
    const ComponentRegistry& _registry;
    TemplateLibrary* _templates;
    Scene* _scene = nullptr;
    std::vector<Pending> _stack;
    std::size_t _built = 0;
    std::size_t _total = 0;
    // The file's roots under the names they have in the file (a template instance may be renamed).
    std::vector<std::pair<std::string, GameObject*>> _roots;
    std::vector<Reference> _references;
};
} // namespace Engine
