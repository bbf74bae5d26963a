#pragma once

#include "Engine/Container.h"

#include <functional>
#include <memory>
#include <utility>

namespace Engine
{
// Builds objects that are not bindings (a customer, a cashier): constructs one from the arguments,
// then injects its collaborators from the container the factory belongs to. The caller owns it.
template <typename T, typename... Args> class Factory
{
public:
    using CreateFunction = std::function<std::unique_ptr<T>(Args...)>;

    explicit Factory(Container& container) : _container(&container) {}
    // With a creation function of its own in place of T's constructor.
    Factory(Container& container, CreateFunction create) : _container(&container), _create(std::move(create)) {}

    std::unique_ptr<T> Create(Args... args)
    {
        std::unique_ptr<T> object =
            _create ? _create(std::forward<Args>(args)...) : std::make_unique<T>(std::forward<Args>(args)...);
        _container->InjectInto(*object);
        return object;
    }

private:
    Container* _container;
    CreateFunction _create;
};
} // namespace Engine
