/*
 * Prepares a pooled customer body for its next visit by choosing which of its looks is visible.
 * Inject must come before OnSpawn, which draws from the injected random source.
 */
#include "Core/Level/CustomerView.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Utils/CollectionsExtensions.h"

namespace Core::Level
{
void CustomerView::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<CustomerView>("CustomerView",
                                    [](CustomerView& view, Engine::ComponentParams& params)
                                    {
                                        params.References("looks", view._looks);
                                        // OnSpawn picks from this list, so an empty one is refused
                                        // at load time.
                                        if (view._looks.empty())
                                            params.Fail("looks", "expected the paths of one or more bodies");
                                    });
}

void CustomerView::Inject(Engine::Container& container)
{
    UnitView::Inject(container);
    _random = &container.Resolve<Engine::Random>();
}

void CustomerView::OnSpawn()
{
    // A body reused from the pool may still show its previous look.
    for (Engine::GameObject* look : _looks)
        look->SetActive(false);
    Utils::CollectionsExtensions::Random(_looks, *_random)->SetActive(true);
}
} // namespace Core::Level
