#pragma once

#include "Engine/ComponentParams.h"
#include "Engine/GameObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine
{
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

private:
    std::map<std::string, BuildFunction, std::less<>> _types;
};
} // namespace Engine
