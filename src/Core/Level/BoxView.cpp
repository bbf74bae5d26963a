/*
 * Switches a pooled box between its closed look and its opening effect. OnSpawn sets both objects
 * each time, because Open leaves the body hidden and the poof active on a view that will be
 * reused.
 */
#include "Core/Level/BoxView.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Wait.h"

namespace Core::Level
{
void BoxView::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<BoxView>("BoxView",
                               [](BoxView& view, Engine::ComponentParams& params)
                               {
                                   params.Reference("body", view._body);
                                   params.Reference("poof", view._poof);
                               });
}

void BoxView::OnSpawn(Engine::Vector3 position)
{
    GetTransform().SetPosition(position);
    _body->SetActive(true);
    _poof->Owner().SetActive(false);
}

Engine::Task<> BoxView::Open()
{
    _body->SetActive(false);
    _poof->Owner().SetActive(true);
    // An effect that plays on awake has started with its object.
    if (!_poof->IsPlaying())
        _poof->Play();
    // A fixed wait, not tied to the effect's own end; the task that awaits Open despawns the view
    // afterwards.
    co_await Engine::Delay(OPEN_DURATION);
}
} // namespace Core::Level
