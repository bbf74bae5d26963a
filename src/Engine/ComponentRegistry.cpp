#include "Engine/ComponentRegistry.h"

#include "Engine/Animator.h"
#include "Engine/AudioSource.h"
#include "Engine/BoxCollider.h"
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
    const std::string name = type;
    if (!_types.emplace(std::move(type), std::move(build)).second)
        throw std::invalid_argument("ComponentRegistry::Register: '" + name + "' is registered already");
}

const ComponentRegistry::BuildFunction* ComponentRegistry::Find(std::string_view type) const
{
    const auto it = _types.find(type);
    return it != _types.end() ? &it->second : nullptr;
}
} // namespace Engine
