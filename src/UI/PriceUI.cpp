/*
 * Keeps a floating price tag over a world target and plays its collect sequence before handing it
 * back to its pool. OnSpawn sets the target and re-arms the tag, and Update moves it until Collect
 * sets the collected flag, which leaves the position to the tween. The sequence ends in Finish,
 * after a timed wait or at once when no tween can run. The flag stays set in the pool, so a tag
 * can be collected again only after another OnSpawn.
 */
#include "UI/PriceUI.h"

#include "Common/ICollectSound.h"
#include "Data/BigDecimal.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/ParticleEffect.h"
#include "Engine/Quaternion.h"
#include "Engine/Transform.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UI/LabelPlacement.h"
#include "Utils/RectTransformExtension.h"

#include <memory>

namespace UI
{
void PriceUI::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<PriceUI>("PriceUI",
                               [](PriceUI& label, Engine::ComponentParams& params)
                               {
                                   params.Reference("price", label._price);
                                   params.Reference("particles", label._particles, false);
                               });
}

void PriceUI::SetViews(Engine::Text* price, Engine::ParticleEffect* particles)
{
    _price = price;
    _particles = particles;
}

void PriceUI::Inject(Engine::Container& container)
{
    _tweens = container.TryResolve<Engine::TweenManager>();
    _sound = container.TryResolve<Common::ICollectSound>();
}

void PriceUI::Awake()
{
    _placement.Refresh(Owner());
    _canvasGroup = Owner().GetComponent<Engine::CanvasGroup>();
    // A camera set before Awake wins over the search.
    if (_cam == nullptr)
        _cam = LabelPlacement::FindCamera(Owner());
}

void PriceUI::OnSpawn(Engine::Transform& target)
{
    _target = &target;
    _collected = false;
    // The last collection left the tag faded to zero.
    if (_canvasGroup != nullptr)
        _canvasGroup->SetAlpha(1.0f);
}

void PriceUI::SetPrice(const Data::BigDecimal& price)
{
    if (_price != nullptr)
        _price->SetText(price.ToString());
}

void PriceUI::Update(const Engine::FrameTime& /*frame*/)
{
    if (_collected || _target == nullptr || _cam == nullptr)
        return;
    _placement.Refresh(Owner());
    if (_placement.Rect() != nullptr && _placement.Canvas() != nullptr)
        Utils::RectTransformExtension::Follow(*_placement.Rect(), *_target, *_placement.Canvas(), *_cam, FOLLOW_OFFSET);
}

void PriceUI::Collect()
{
    // The cell can exist before it holds a pool, so both levels are checked.
    if (_home == nullptr || *_home == nullptr)
        throw std::logic_error("PriceUI '" + Owner().Name() + "': collected without a pool to go back to");
    Collect(**_home);
}

void PriceUI::Collect(Pool& pool)
{
    // Going back to the pool twice would be refused by the pool; the running animation wins.
    if (_collected)
        return;
    if (_sound != nullptr)
        _sound->PlayCollect();
    _collected = true;
    if (_particles != nullptr)
    {
        Engine::Transform& burst = _particles->GetTransform();
        // Detached, so the burst stays by the target while the tag rises; Finish takes it back as
        // a child.
        burst.SetParent(nullptr, true);
        const Engine::Vector3 origin = _target != nullptr ? _target->Position() : burst.Position();
        // With the target at (2, 0, 3) the burst plays at (2, 1, 3).
        burst.SetPosition(origin + Engine::Vector3{0.0f, BURST_HEIGHT, 0.0f});
        burst.SetLocalScale(Engine::Vector3::One());
        burst.SetRotation(Engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        _particles->Play(true);
    }
    _placement.Refresh(Owner());
    Engine::RectTransform* rect = _placement.Rect();
    if (_tweens == nullptr || rect == nullptr)
    {
        if (_canvasGroup != nullptr)
            _canvasGroup->SetAlpha(0.0f);
        Finish(pool);
        return;
    }
    const Engine::Vector2 start = rect->AnchoredPosition();
    // On the heap because the height must carry over from one step to the next: from 100, steps
    // with v at 1 and 0.5 give 101.5 and then 102.25.
    auto y = std::make_shared<float>(start.y);
    Engine::CanvasGroup* group = _canvasGroup;
    _tweens
        ->Float(1.0f, 0.0f, FADE_DURATION,
                [rect, group, start, y](float v)
                {
                    // Twice v is 1 or more until v falls below 0.5; from there it runs down to 0.
                    if (group != nullptr)
                        group->SetAlpha(2.0f * v);
                    *y += RISE_PER_STEP * v;
                    rect->SetAnchoredPosition({start.x, *y});
                })
        .SetLink(Owner());
    Engine::TweenSequence wait = _tweens->Sequence();
    // The wait outlasts the fade, 1 second against 0.75, so the tag is not despawned while the
    // tween still moves it. The pool is held by reference and must outlive the wait.
    wait.AppendInterval(COLLECT_DURATION).AppendCallback([this, &pool] { Finish(pool); });
    wait.SetLink(Owner());
}

void PriceUI::Finish(Pool& pool)
{
    if (_particles != nullptr)
        _particles->GetTransform().SetParent(&GetTransform(), true);
    GetTransform().SetPosition(Engine::Vector3::Zero());
    pool.Despawn(*this);
}
} // namespace UI
