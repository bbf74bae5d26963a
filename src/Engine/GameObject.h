#pragma once

#include "Engine/Component.h"
#include "Engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{
class Scene;

// A node of a scene: a name, a transform, activation, a physics layer and components.
// It owns its children and its components; a scene owns its root objects.
class GameObject
{
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }
    Scene& GetScene() const { return *_scene; }

    // Physics layer index, 0..31.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    // Activation: an object is active in the hierarchy when it and all its parents are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Children.
    GameObject& CreateChild(std::string name);
    GameObject* Parent() const { return _parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return _children; }
    // Finds the first descendant (depth first, this object excluded) with the given name.
    GameObject* FindDescendant(std::string_view name) const;

    // Destroys an object with its children and components at once; the reference dies with it.
    static void Destroy(GameObject& object);

    // Components.
    template <typename T, typename... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // The first component that is a T. Answers are remembered per type until a component is added,
    // so per-frame lookups cost a few pointer compares instead of a cast over every component.
    template <typename T> T* GetComponent() const
    {
        const void* key = &LookupKey<T>::ID;
        for (const Lookup& lookup : _lookups)
            if (lookup.Type == key)
                return static_cast<T*>(lookup.Found);
        T* found = nullptr;
        for (const auto& c : _components)
            if ((found = dynamic_cast<T*>(c.get())) != nullptr)
                break;
        _lookups.push_back({key, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }

    template <typename T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
    }

    // Depth first, this object first.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : _children)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    template <typename T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        GetComponents(out);
        for (const auto& child : _children)
            child->GetComponentsInChildren(out, includeInactive);
    }

    template <typename T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o != nullptr; o = o->_parent)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Changes whenever an object of any scene is moved to another parent or gains a component, so
    // something that caches what it found up or down the hierarchy knows when to look again.
    static std::uint64_t HierarchyVersion();

    // Calls Awake on every component of this subtree that has not had it yet.
    void AwakeAll();

    // A handle that expires when this object starts being destroyed, so that something holding a
    // plain pointer to it (a tween) can tell without being told. Made on first request.
    std::weak_ptr<const void> Lifetime() const;

private:
    friend class Scene;
    friend class Transform;

    // One address per type, to key remembered lookups without comparing type names.
    template <typename T> struct LookupKey
    {
        static constexpr char ID = 0;
    };
    struct Lookup
    {
        const void* Type;
        void* Found;
    };

    static void TouchHierarchy();

    GameObject(Scene& scene, GameObject* parent, std::string name);

    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool active);
    void SetSceneRecursive(Scene& scene);
    bool AwakeDeferred() const;
    std::unique_ptr<GameObject> Detach();
    void AdoptChild(std::unique_ptr<GameObject> child, std::size_t index);
    std::vector<std::unique_ptr<GameObject>>& SiblingList() const;

    std::string _name;
    Transform _transform;
    Scene* _scene;
    GameObject* _parent;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroying = false;
    mutable std::shared_ptr<const int> _lifetime;
    mutable std::vector<Lookup> _lookups;
};
} // namespace Engine
