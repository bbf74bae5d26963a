/*
 * Holds two independent tables: builders looked up by the type name written in a file, and
 * bindings looked up by C++ class. Both refuse a second entry for the same key by throwing, which
 * leaves the first one in place.
 */
#include "Engine/ComponentRegistry.h"

#include "Engine/Animator.h"
#include "Engine/AudioSource.h"
#include "Engine/BoxCollider.h"
#include "Engine/Container.h"
#include "Engine/ParticleEffect.h"
#include "Engine/RenderComponents.h"

#include <stdexcept>

namespace Engine
{
void ComponentRegistry::RegisterEngineComponents()
{
    Animator::Register(*this);
    ParticleEffect::Register(*this);
    AudioSource::Register(*this);
    RenderComponents::Register(*this);
    BoxCollider::Register(*this);
}

void ComponentRegistry::Register(std::string type, BuildFunction build)
{
    if (type.empty() || !build)
        throw std::invalid_argument("ComponentRegistry::Register: a type needs a name and a builder");
    // Copied because type is moved from in the emplace, and the message below still needs the
    // name.
    const std::string name = type;
    if (!_types.emplace(std::move(type), std::move(build)).second)
        throw std::invalid_argument("ComponentRegistry::Register: '" + name + "' is registered already");
}

void ComponentRegistry::RegisterBinding(const std::type_info& type, std::string group, BindFunction bind)
{
    // The count before insertion is the rank: the first binding gets 0, the next 1, and a refused
    // duplicate uses up no number.
    const std::size_t rank = _bindings.size();
    if (!_bindings.emplace(type, Binding{std::move(group), rank, std::move(bind)}).second)
        throw std::invalid_argument("ComponentRegistry::RegisterBinding: " + Container::TypeName(type) +
                                    " has a binding already");
}

const ComponentRegistry::Binding* ComponentRegistry::FindBinding(const Component& component) const
{
    // typeid of a reference to a polymorphic object gives its dynamic class, and the match is
    // exact: a class derived from a bound one does not inherit that binding.
    const auto it = _bindings.find(typeid(component));
    return it != _bindings.end() ? &it->second : nullptr;
}

const ComponentRegistry::BuildFunction* ComponentRegistry::Find(std::string_view type) const
{
    const auto it = _types.find(type);
    return it != _types.end() ? &it->second : nullptr;
}
} // namespace Engine
