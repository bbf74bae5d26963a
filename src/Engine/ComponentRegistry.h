#pragma once

#include "Engine/ComponentParams.h"
#include "Engine/GameObject.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace Engine
{
class Container;

// The component types scene and template files may name, each with the function that builds one
// on a game object from its parameters. Builders only configure their component: templates are
// built once, unwoken, to check them.
class ComponentRegistry
{
public:
    using BuildFunction = std::function<void(GameObject&, ComponentParams&)>;

    // The engine's own types: Animator, ParticleEffect, AudioSource.
    void RegisterEngineComponents();

    // A type name may be registered once; a second registration is a programming error.
    void Register(std::string type, BuildFunction build);

    // For a component made without constructor arguments: adds it, then lets configure read its parameters.
    template <typename T> void Register(std::string type, std::function<void(T&, ComponentParams&)> configure)
    {
        Register(std::move(type), [configure = std::move(configure)](GameObject& object, ComponentParams& params)
                 { configure(object.AddComponent<T>(), params); });
    }

    const BuildFunction* Find(std::string_view type) const;
    bool Contains(std::string_view type) const { return Find(type) != nullptr; }

    // How an installer binds a component of a type it finds in its scene. Group names which
    // installer looks for it; Rank is the place in registration order, the order of binding.
    using BindFunction = std::function<void(Component&, Container&)>;
    struct Binding
    {
        std::string Group;
        std::size_t Rank = 0;
        BindFunction Bind;
    };

    // Records how a found T is bound; once per component class, a second time is a programming error.
    template <typename T> void RegisterBinding(std::string group, std::function<void(T&, Container&)> bind)
    {
        static_assert(std::is_base_of_v<Component, T>);
        RegisterBinding(typeid(T), std::move(group),
                        [bind = std::move(bind)](Component& component, Container& container)
                        { bind(static_cast<T&>(component), container); });
    }
    // The binding of the component's own class, or null.
    const Binding* FindBinding(const Component& component) const;

private:
    void RegisterBinding(const std::type_info& type, std::string group, BindFunction bind);

    std::map<std::string, BuildFunction, std::less<>> _types;
    std::unordered_map<std::type_index, Binding> _bindings;
};
} // namespace Engine
