/*
 * Runs the life of scene nodes: attaching and waking components, switching activation, searching,
 * detaching and tearing down. A component attached while the scene is being built stays asleep
 * until AwakeAll reaches it; otherwise Attach wakes it at once. Activation callbacks and OnDestroy
 * go only to components already awake.
 */
#include "Engine/GameObject.h"

#include "Engine/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{
namespace
{
std::uint64_t g_hierarchyVersion = 0;
} // namespace

std::uint64_t GameObject::HierarchyVersion() { return g_hierarchyVersion; }

void GameObject::TouchHierarchy() { ++g_hierarchyVersion; }

GameObject::GameObject(Scene& scene, GameObject* parent, std::string name)
    : _name(std::move(name)), _transform(*this), _scene(&scene), _parent(parent)
{
}

GameObject::~GameObject()
{
    // Set before any callback runs, so a Destroy of this object from its own teardown returns
    // early. Lifetime handles expire next, ahead of every OnDestroy.
    _destroying = true;
    _lifetime.reset();
    // Children go first so that a child's teardown may still look at its parent.
    while (!_children.empty())
        _children.pop_back();
    // All components of this object still exist while each gets OnDestroy; they are freed only
    // afterwards.
    for (auto& c : _components)
        if (c->_awake)
            c->OnDestroy();
    _lookups.clear();
    _components.clear();
}

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31)
        throw std::out_of_range("GameObject::SetLayer: layer " + std::to_string(layer) + " of '" + _name +
                                "' is outside 0..31");
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* o = this; o != nullptr; o = o->_parent)
        if (!o->_activeSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (active == _activeSelf)
        return;
    // Callbacks depend on the effective state, not the flag: under an inactive parent both
    // readings are false, so only the flag changes and no component is told.
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    const bool isActive = ActiveInHierarchy();
    if (wasActive != isActive)
        PropagateActive(isActive);
}

void GameObject::PropagateActive(bool active)
{
    for (std::size_t i = 0; i < _components.size(); ++i)
    {
        Component& c = *_components[i];
        // A component still asleep gets its first OnEnable after its Awake instead.
        if (!c._awake)
            continue;
        if (active)
            c.OnEnable();
        else
            c.OnDisable();
    }
    // Only children whose own flag is set follow their parent.
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (_children[i]->_activeSelf)
            _children[i]->PropagateActive(active);
}

GameObject& GameObject::CreateChild(std::string name) { return _scene->CreateGameObject(std::move(name), this); }

GameObject* GameObject::FindDescendant(std::string_view name) const
{
    for (const auto& child : _children)
    {
        // A child is tested before its own subtree, and that subtree before the next sibling, so a
        // deep match under the first child beats a direct second child.
        if (child->_name == name)
            return child.get();
        if (GameObject* found = child->FindDescendant(name))
            return found;
    }
    return nullptr;
}

void GameObject::Destroy(GameObject& object)
{
    if (object._destroying)
        return;
    // Unlisting comes before destruction, so teardown callbacks no longer find the object among
    // its siblings, though its parent pointer still works.
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c._owner = this;
    _components.push_back(std::move(component));
    // Failed lookups are remembered as null too, so a new component must clear them or
    // GetComponent could keep missing it.
    _lookups.clear();
    TouchHierarchy();
    if (!AwakeDeferred())
    {
        // Marked before the call, so an AwakeAll reached from inside Awake does not wake it twice.
        c._awake = true;
        c.Awake();
        if (ActiveInHierarchy())
            c.OnEnable();
    }
}

void GameObject::AwakeAll()
{
    // Indexed because Awake may add components and reallocate the vector; the component itself
    // stays put on the heap.
    for (std::size_t i = 0; i < _components.size(); ++i)
    {
        Component& c = *_components[i];
        if (c._awake)
            continue;
        c._awake = true;
        c.Awake();
        if (ActiveInHierarchy())
            c.OnEnable();
    }
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->AwakeAll();
}

std::weak_ptr<const void> GameObject::Lifetime() const
{
    // Once destruction has begun no new token is made, so a late caller gets a handle that has
    // already expired.
    if (!_lifetime && !_destroying)
        _lifetime = std::make_shared<const int>(0);
    return _lifetime;
}

bool GameObject::AwakeDeferred() const { return _scene->IsBuilding(); }

void GameObject::SetSceneRecursive(Scene& scene)
{
    _scene = &scene;
    for (auto& child : _children)
        child->SetSceneRecursive(scene);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() const
{
    return _parent != nullptr ? _parent->_children : _scene->_roots;
}

std::unique_ptr<GameObject> GameObject::Detach()
{
    auto& siblings = SiblingList();
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end())
        throw std::logic_error("GameObject::Detach: '" + _name + "' is not listed under its parent");
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}
} // namespace Engine
