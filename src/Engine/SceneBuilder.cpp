/*
 * Turns JSON object nodes into game objects in two passes: building, then ResolveReferences, which
 * must come after the last object because a reference may point at one made later. Building walks
 * an explicit stack instead of recursing through children, so Step can stop after some objects and
 * carry on in a later call; Build uses the same stack for one whole subtree. Components leave
 * their references and checks in _references on the way. Stack entries point into the caller's
 * JSON, which must stay alive and unmoved until the stack is empty.
 */
#include "Engine/SceneBuilder.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/JsonReadError.h"
#include "Engine/JsonReader.h"
#include "Engine/Quaternion.h"
#include "Engine/Scene.h"
#include "Engine/SceneFileError.h"
#include "Engine/Template.h"
#include "Engine/TemplateLibrary.h"

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace Engine
{
namespace
{
using nlohmann::json;

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If demangling
// fails the raw type name is used, so the error text still names something.
std::string TypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

bool IsInstance(const json& node) { return node.is_object() && node.contains("template"); }

// What a plain object node and a template instance share: where the object sits and whether it is on.
struct Placement
{
    // The Has flags tell an absent key from one given with its default value: a layer of 0 written
    // in an instance must still override a template's 5.
    bool HasActive = false, HasLayer = false, HasPosition = false, HasRotation = false, HasScale = false;
    bool Active = true;
    int Layer = 0;
    Vector3 Position{};
    Vector3 Rotation{};
    Vector3 Scale = Vector3::One();

    void Read(JsonFields& fields)
    {
        HasActive = fields.Has("active");
        HasLayer = fields.Has("layer");
        HasPosition = fields.Has("position");
        HasRotation = fields.Has("rotation");
        HasScale = fields.Has("scale");
        Active = fields.Get<bool>("active", true);
        Layer = fields.GetInt("layer", 0, 0, 31);
        Position = fields.Get<Vector3>("position", Vector3::Zero());
        Rotation = fields.Get<Vector3>("rotation", Vector3::Zero());
        Scale = fields.Get<Vector3>("scale", Vector3::One());
    }

    // A plain object takes every value (absent ones are defaults); an instance keeps the
    // template's own values where the instance says nothing.
    void Apply(GameObject& object, bool onlyGiven) const
    {
        // An instance that gives just a position reaches SetLocalPosition alone and keeps the
        // template's rotation, scale, layer and active state.
        Transform& t = object.GetTransform();
        if (!onlyGiven || HasLayer)
            object.SetLayer(Layer);
        if (!onlyGiven || HasPosition)
            t.SetLocalPosition(Position);
        if (!onlyGiven || HasRotation)
            t.SetLocalRotation(Quaternion::Euler(Rotation));
        if (!onlyGiven || HasScale)
            t.SetLocalScale(Scale);
        if (!onlyGiven || HasActive)
            object.SetActive(Active);
    }
};
} // namespace

nlohmann::json SceneBuilder::ReadJsonFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw SceneFileError(file, "", "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try
    {
        return JsonReader::Parse(text.str(), JsonReader::DesignerData());
    }
    catch (const JsonReadError& e)
    {
        throw SceneFileError(file, e.JsonPath(), "not valid JSON: " + e.Message());
    }
}

SceneBuilder::SceneBuilder(std::string file, const ComponentRegistry& registry, TemplateLibrary* templates)
    : _file(std::move(file)), _registry(registry), _templates(templates)
{
}

// Pushes last to first, so that the first object is popped first: of three, index 2 goes in first
// and index 0 comes out first. Totals add up over several calls, but _scene is replaced, so
// whatever is still queued is built into the latest scene.
void SceneBuilder::Queue(const nlohmann::json& objects, const std::string& path, Scene& scene)
{
    if (!objects.is_array())
        throw SceneFileError(_file, path, "expected an array of objects");
    _scene = &scene;
    _total += CountObjects(objects);
    for (std::size_t i = objects.size(); i-- > 0;)
        _stack.push_back({&objects[i], JsonFields::Join(path, i), nullptr});
}

// An instance costs one unit of budget however many objects its template makes. A budget of 0
// builds nothing and just reports whether the stack is empty.
bool SceneBuilder::Step(std::size_t budget)
{
    while (budget > 0 && !_stack.empty())
    {
        // Moved out before building, because PushChildren may reallocate the vector and would
        // leave a reference to its last entry dangling.
        const Pending pending = std::move(_stack.back());
        _stack.pop_back();
        PushChildren(pending, BuildOne(pending));
        --budget;
    }
    return _stack.empty();
}

GameObject& SceneBuilder::Build(const nlohmann::json& node, const std::string& path, Scene& scene, GameObject* parent)
{
    _scene = &scene;
    // These sizes mark what existed before, so that the loop stops at entries queued earlier and
    // the catch block undoes this call alone.
    const auto& siblings = parent != nullptr ? parent->Children() : scene.Roots();
    const std::size_t siblingsBefore = siblings.size();
    const std::size_t rootsBefore = _roots.size();
    const std::size_t referencesBefore = _references.size();
    const std::size_t stackBefore = _stack.size();
    try
    {
        _stack.push_back({&node, path, parent});
        GameObject* first = nullptr;
        while (_stack.size() > stackBefore)
        {
            const Pending pending = std::move(_stack.back());
            _stack.pop_back();
            GameObject& object = BuildOne(pending);
            // The node itself is popped before its children, so the first object built is the root
            // of the subtree.
            if (first == nullptr)
                first = &object;
            PushChildren(pending, object);
        }
        return *first;
    }
    catch (...)
    {
        _stack.resize(stackBefore);
        _roots.resize(rootsBefore);
        _references.resize(referencesBefore);
        // References to the new objects are dropped before the objects themselves. Descendants are
        // owned by their parents, so removing the new siblings is enough; the loop depends on
        // Destroy taking each one out of the list at once.
        while (siblings.size() > siblingsBefore)
            GameObject::Destroy(*siblings.back());
        throw;
    }
}

void SceneBuilder::PushChildren(const Pending& pending, GameObject& object)
{
    // BuildOne has already rejected children that are not an array. They land above the waiting
    // siblings and are built before them: for A with child A1, followed by B, the order is A, A1,
    // B.
    if (IsInstance(*pending.Node) || !pending.Node->contains("children"))
        return;
    // Pushed last to first so that siblings are built, and listed, in file order.
    const json& children = (*pending.Node)["children"];
    const std::string childrenPath = JsonFields::Join(pending.Path, "children");
    for (std::size_t i = children.size(); i-- > 0;)
        _stack.push_back({&children[i], JsonFields::Join(childrenPath, i), &object});
}

GameObject& SceneBuilder::BuildOne(const Pending& pending)
{
    const json& node = *pending.Node;
    if (IsInstance(node))
        return BuildInstance(node, pending.Path, pending.Parent);

    // Every key is read before anything is required, so a misspelt key is reported as such.
    JsonFields fields(node, _file, pending.Path);
    const std::string name = fields.Get<std::string>("name", {});
    Placement placement;
    placement.Read(fields);
    const json* components = fields.Raw("components");
    const json* children = fields.Raw("children");
    fields.CheckAllRead();
    if (!fields.Has("name"))
        fields.Fail("name", "missing; every object needs a name");
    if (children != nullptr && !children->is_array())
        fields.Fail("children", "expected an array of objects");

    GameObject& object = _scene->CreateGameObject(name, pending.Parent);
    if (pending.Parent == nullptr)
        _roots.emplace_back(name, &object);
    // Done before the components are built, so their build functions see the object already
    // placed.
    placement.Apply(object, false);
    if (components != nullptr)
        BuildComponents(object, *components, fields.KeyPath("components"));
    ++_built;
    return object;
}

GameObject& SceneBuilder::BuildInstance(const nlohmann::json& node, const std::string& path, GameObject* parent)
{
    JsonFields fields(node, _file, path);
    const std::string templateName = fields.Require<std::string>("template");
    const bool renamed = fields.Has("name");
    const std::string name = fields.Get<std::string>("name", {});
    Placement placement;
    placement.Read(fields);
    const json* overrides = fields.Raw("overrides");
    for (const char* own : {"components", "children"})
        if (fields.Has(own))
            fields.Fail(own, "a template instance takes no " + std::string(own) + " of its own");
    fields.CheckAllRead();

    const Template& source = LoadTemplate(templateName, fields.KeyPath("template"));
    GameObject& object = overrides != nullptr
                             ? source.Build(*_scene, parent, *overrides, _file, fields.KeyPath("overrides"))
                             : source.Build(*_scene, parent);
    // The new name must be set before _roots is filled, since FindPath matches the first segment
    // of a path against the names stored there.
    if (renamed)
        object.SetName(name);
    if (parent == nullptr)
        _roots.emplace_back(object.Name(), &object);
    // Applied after the template is built, so the instance's values win over those the template
    // set.
    placement.Apply(object, true);
    ++_built;
    return object;
}

void SceneBuilder::BuildComponents(GameObject& object, const nlohmann::json& list, const std::string& path)
{
    if (!list.is_array())
        throw SceneFileError(_file, path, "expected an array of components");
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const std::string componentPath = JsonFields::Join(path, i);
        ComponentParams params(*this, object, list[i], componentPath);
        const std::string type = params.Require<std::string>("type");
        const ComponentRegistry::BuildFunction* build = _registry.Find(type);
        if (build == nullptr)
            params.Fail("type", "unknown component type '" + type + "'");
        try
        {
            (*build)(object, params);
        }
        catch (const SceneFileError&)
        {
            // Already carries its own file and place; the handler below would replace them with
            // those of the whole component.
            throw;
        }
        catch (const std::exception& e)
        {
            throw SceneFileError(_file, componentPath, type + ": " + e.what());
        }
        // Only the build function knows which keys its type takes, so leftovers can be checked
        // only after it has run.
        params.CheckAllRead();
    }
}

void SceneBuilder::AddReference(GameObject& owner, std::string path, std::string jsonPath, const std::type_info& type,
                                std::function<bool(GameObject&)> assign)
{
    _references.push_back({&owner, std::move(path), std::move(jsonPath), &type, std::move(assign), {}});
}

// Checks share the list with references and run in the order of adding, so a check sees just the
// assignments of references added before it.
void SceneBuilder::AddCheck(GameObject& owner, std::string jsonPath, std::function<std::string(GameObject&)> check)
{
    _references.push_back({&owner, ".", std::move(jsonPath), &typeid(GameObject), {}, std::move(check)});
}

const Template& SceneBuilder::LoadTemplate(const std::string& name, const std::string& jsonPath)
{
    if (_templates == nullptr)
        throw SceneFileError(_file, jsonPath, "templates cannot be used here");
    try
    {
        return _templates->Get(name);
    }
    catch (const SceneFileError& e)
    {
        throw SceneFileError(_file, jsonPath, "template '" + name + "' cannot be used: " + e.what());
    }
}

// Stops at the first fault and leaves the list as it is; after a full pass the list is cleared, so
// a second call does not repeat the work. Assign and Check must not add entries, which could
// invalidate the running loop.
void SceneBuilder::ResolveReferences()
{
    for (const Reference& reference : _references)
    {
        if (reference.Check)
        {
            const std::string error = reference.Check(*reference.Owner);
            if (!error.empty())
                throw SceneFileError(_file, reference.JsonPath, error);
            continue;
        }
        GameObject* target = FindPath(*reference.Owner, reference.Path);
        if (target == nullptr)
            throw SceneFileError(_file, reference.JsonPath, "no object at the path '" + reference.Path + "'");
        if (!reference.Assign(*target))
            throw SceneFileError(_file, reference.JsonPath,
                                 "the object at '" + reference.Path + "' has no " + TypeName(*reference.Type));
    }
    _references.clear();
}

// The first segment picks the start: "." or ".." begins at from, anything else names a root of the
// file. From Seat1, "../Lamp/Bulb" goes to the parent, then to its child Lamp, then to Bulb. Of
// equal names the earliest match wins.
GameObject* SceneBuilder::FindPath(GameObject& from, const std::string& path) const
{
    auto isRoot = [this](const GameObject* o)
    { return std::any_of(_roots.begin(), _roots.end(), [o](const auto& r) { return r.second == o; }); };

    GameObject* current = nullptr;
    std::size_t start = 0;
    bool first = true;
    // The <= lets a trailing slash yield one last, empty segment: in "A/" start is 2 after "A",
    // equal to the size, and the empty segment returns null. For plain "A" start is 2 against a
    // size of 1 and the loop ends.
    while (start <= path.size())
    {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view segment(path.data() + start, slash - start);
        start = slash + 1;
        if (first && segment != "." && segment != "..")
        {
            const auto root =
                std::find_if(_roots.begin(), _roots.end(), [&](const auto& r) { return r.first == segment; });
            if (root == _roots.end())
                return nullptr;
            current = root->second;
        }
        else
        {
            if (first)
                current = &from;
            if (segment == "..")
            {
                // Paths stay inside the file: a template cannot reach what it is put under.
                if (isRoot(current) || current->Parent() == nullptr)
                    return nullptr;
                current = current->Parent();
            }
            else if (segment != ".")
            {
                if (segment.empty())
                    return nullptr;
                GameObject* child = nullptr;
                for (const auto& c : current->Children())
                    if (c->Name() == segment)
                    {
                        child = c.get();
                        break;
                    }
                if (child == nullptr)
                    return nullptr;
                current = child;
            }
        }
        first = false;
    }
    return current;
}

// Must count as BuildOne does, or Built would not end at Total: an instance is 1 whatever its
// template holds. A root with two children plus one instance gives 3 + 1 = 4. Children that are
// not an array add nothing here; BuildOne rejects them.
std::size_t SceneBuilder::CountObjects(const nlohmann::json& objects)
{
    std::size_t count = 0;
    for (const json& node : objects)
    {
        ++count;
        if (!IsInstance(node) && node.is_object())
            if (auto it = node.find("children"); it != node.end() && it->is_array())
                count += CountObjects(*it);
    }
    return count;
}
} // namespace Engine
