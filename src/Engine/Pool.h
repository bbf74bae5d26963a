#pragma once

#include "Engine/Component.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{
// What a pooled object may do when it is handed out or returned.
template <typename T, typename... Args>
concept SpawnHook = requires(T& item, Args&&... args)
{
    item.OnSpawn(std::forward<Args>(args)...);
};
template <typename T>
concept DespawnHook = requires(T& item)
{
    item.OnDespawn();
};

// A pre-warmed pool of scene objects (views) kept inactive under a group object of its own.
// Spawn activates an object and calls its OnSpawn(args...) if it has one; Despawn calls its
// OnDespawn() if it has one, deactivates it and puts it back under the group if it was moved
// (a pet carried in a cashier's hands). An empty pool makes another object; there is no maximum.
// The objects belong to the scene: the pool must not outlive it, and leaves them to it.
template <typename T, typename... Args> class Pool
{
    static_assert(std::is_base_of_v<Component, T>, "pooled objects are components of scene objects");

public:
    // Makes one object (typically from a template), given the group it is meant to live under.
    using CreateFunction = std::function<T&(Transform& group)>;

    Pool(Scene& scene, std::string groupName, std::size_t initialSize, CreateFunction create)
        : _group(&scene.CreateGameObject(std::move(groupName))), _create(std::move(create))
    {
        for (std::size_t i = 0; i < initialSize; ++i)
            _inactive.push_back(&Make());
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Bound in a container, the pool injects its objects from it (those made so far, and later ones
    // as they are made).
    void Inject(Container& container)
    {
        _container = &container;
        for (T* item : _all)
            container.InjectInto(*item);
    }

    T& Spawn(Args... args)
    {
        if (_inactive.empty())
            _inactive.push_back(&Make());
        T& item = *_inactive.back();
        _inactive.pop_back();
        item.Owner().SetActive(true);
        if constexpr (SpawnHook<T, Args...>)
            item.OnSpawn(std::forward<Args>(args)...);
        return item;
    }

    void Despawn(T& item)
    {
        if (std::find(_all.begin(), _all.end(), &item) == _all.end())
            throw std::logic_error("Pool '" + _group->Name() + "': the object '" + item.Owner().Name() +
                                   "' did not come from this pool");
        if (std::find(_inactive.begin(), _inactive.end(), &item) != _inactive.end())
            throw std::logic_error("Pool '" + _group->Name() + "': the object '" + item.Owner().Name() +
                                   "' is already back in the pool");
        if constexpr (DespawnHook<T>)
            item.OnDespawn();
        item.Owner().SetActive(false);
        Home(item);
        _inactive.push_back(&item);
    }

    GameObject& Group() const { return *_group; }
    std::size_t Size() const { return _all.size(); }
    std::size_t InactiveCount() const { return _inactive.size(); }
    std::size_t ActiveCount() const { return _all.size() - _inactive.size(); }

private:
    T& Make()
    {
        T& item = _create(_group->GetTransform());
        item.Owner().SetActive(false);
        Home(item);
        _all.push_back(&item);
        if (_container != nullptr)
            _container->InjectInto(item);
        return item;
    }

    void Home(T& item)
    {
        Transform& transform = item.GetTransform();
        if (transform.Parent() != &_group->GetTransform())
            transform.SetParent(&_group->GetTransform(), false);
    }

    GameObject* _group;
    CreateFunction _create;
    Container* _container = nullptr;
    std::vector<T*> _all;
    std::vector<T*> _inactive;
};
} // namespace Engine
