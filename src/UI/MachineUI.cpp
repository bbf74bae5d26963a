/*
 * Shows one machine's upgrade or unlock panel next to the machine and keeps it there. Show fills,
 * places and activates it, Update follows the target every frame and closes the panel on a tap
 * outside, and Hide ends each showing. UpdateView stores the machine's data, which UpdateMoney,
 * UpdateStars and PlayBanners then read, so the money can be refreshed alone afterwards. Positions
 * are worked out in canvas units and converted to the parent's space at the end.
 */
#include "UI/MachineUI.h"

#include "Engine/Camera.h"
#include "Engine/Clock.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/TweenManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Utils/CurrencyExtensions.h"
#include "Utils/RectTransformExtension.h"
#include "Utils/Touch.h"

#include <algorithm>
#include <cstddef>

namespace UI
{
void MachineUI::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<MachineUI>("MachineUI",
                                 [](MachineUI& panel, Engine::ComponentParams& params)
                                 {
                                     Views& v = panel._views;
                                     params.Reference("arrow", v.Arrow);
                                     params.Reference("upgrade", v.Upgrade);
                                     params.Reference("level", v.Level);
                                     params.Reference("machineName", v.MachineName);
                                     params.Reference("upgradePrice", v.UpgradePrice);
                                     params.Reference("income", v.Income);
                                     params.Reference("produceTime", v.ProduceTime);
                                     params.Reference("unlockBody", v.UnlockBody);
                                     params.Reference("upgradeBody", v.UpgradeBody);
                                     params.References("stars", v.Stars);
                                     params.References("bonusGraphics", v.BonusGraphics);
                                     params.Reference("starsProgress", v.StarsProgress);
                                     params.Reference("isMax", v.IsMax);
                                     v.GreenColor = params.Require<Engine::Color>("greenColor");
                                     v.RedColor = params.Require<Engine::Color>("redColor");
                                     params.Reference("profitBonus", v.ProfitBonus);
                                     params.Reference("machineBonus", v.MachineBonus);
                                     // The last two texts are optional, and UpdateView skips them
                                     // when they are absent.
                                     params.Reference("upgradeWord", v.UpgradeWord, false);
                                     params.Reference("unlockName", v.UnlockName, false);
                                 });
}

void MachineUI::Inject(Engine::Container& container)
{
    _clock = container.TryResolve<Engine::Clock>();
    _tweens = container.TryResolve<Engine::TweenManager>();
}

void MachineUI::Awake()
{
    _rect = Owner().GetComponent<Engine::RectTransform>();
    _parent = _rect != nullptr ? _rect->ParentRect() : nullptr;
    const Engine::Canvas* canvas = _rect != nullptr ? _rect->RootCanvas() : nullptr;
    _canvas = canvas != nullptr ? canvas->Owner().GetComponent<Engine::RectTransform>() : nullptr;
    // Without a root canvas the parent serves as the canvas, and ParentOrigin is then zero.
    if (_canvas == nullptr)
        _canvas = _parent;
    // A camera that has already been set is kept.
    if (_camera == nullptr)
        _camera = Owner().GetScene().FindComponent<Engine::Camera>();
    if (_views.Upgrade != nullptr)
        _upgradeClicked = _views.Upgrade->OnClick.SubscribeScoped([this] { _upgradeClick.Raise(); });
    Hide();
    // The blue and gray come from the first and fifth star pictures as the scene paints them. They
    // must be read here, before UpdateStars repaints the stars.
    if (!_views.Stars.empty() && _views.Stars[0] != nullptr)
        _blueColor = _views.Stars[0]->GetColor();
    if (_views.Stars.size() > 4 && _views.Stars[4] != nullptr)
        _grayColor = _views.Stars[4]->GetColor();
}

bool MachineUI::IsShown() const { return _shownMachineName.has_value() && Owner().ActiveSelf(); }

// Without a clock the time of the last Update is used, which is why Update stores it before
// anything else.
double MachineUI::Now() const { return _clock != nullptr ? _clock->UnscaledTime() : _lastFrameTime; }

bool MachineUI::Show(Engine::Transform& target, MachineUIPosition position, const MachineUIData& data,
                     const Data::BigDecimal& money)
{
    // Compared before Hide, which clears the name. Asking for the machine already on show
    // therefore closes the panel and returns false.
    const bool same = _shownMachineName == data.MachineName;
    Hide();
    if (same)
        return false;
    _target = &target;
    _position = position;
    _shownMachineName = data.MachineName;
    // Placed and filled while still inactive, so the panel does not appear at its old place or
    // with the last machine's data.
    Place();
    UpdateView(data, money, false);
    Owner().SetActive(true);
    _showTime = Now();
    return true;
}

void MachineUI::Hide()
{
    _shownMachineName.reset();
    _profitAnimation.Kill(true);
    _machineAnimation.Kill(true);
    Owner().SetActive(false);
    // Raised on every call, including those from Awake and from the start of Show, so listeners
    // must expect it when nothing was visible.
    _hided.Raise();
}

void MachineUI::Update(const Engine::FrameTime& frame)
{
    _lastFrameTime = frame.UnscaledTime;
    Place();
    if (IsTapOutside(Now()))
        Hide();
}

void MachineUI::Place()
{
    if (_rect == nullptr || _canvas == nullptr || _target == nullptr || _camera == nullptr)
        return;
    // Follow sets both coordinates from the target. A side position then replaces only x, so the
    // panel still moves up and down with the machine.
    Utils::RectTransformExtension::Follow(*_rect, *_target, *_canvas, *_camera, FOLLOW_OFFSET);
    Engine::Vector2 position = _rect->AnchoredPosition();
    Engine::Vector2 arrow = Engine::Vector2::Zero();
    if (_position == MachineUIPosition::Left)
    {
        position.x = SIDE_MARGIN;
        arrow = LEFT_ARROW;
    }
    else if (_position == MachineUIPosition::Right)
    {
        position.x = _canvas->GetRect().width - SIDE_MARGIN;
        arrow = RIGHT_ARROW;
    }
    // The position is measured from the canvas corner, but the panel is anchored inside its
    // parent, so the parent's offset is taken off.
    _rect->SetAnchoredPosition(position - ParentOrigin());
    if (_views.Arrow != nullptr)
        _views.Arrow->SetAnchoredPosition(arrow);
}

Engine::Vector2 MachineUI::ParentOrigin() const
{
    if (_parent == nullptr || _canvas == nullptr || _parent == _canvas)
        return Engine::Vector2::Zero();
    const Engine::RectTransform::Layout parent = _parent->ComputeLayout();
    const Engine::RectTransform::Layout canvas = _canvas->ComputeLayout();
    // The parent's lower corner as seen from the canvas's. A parent inset by 40 and 100 gives (40,
    // 100), so a panel meant for canvas x 300 is anchored at 260.
    return canvas.ToLocal(parent.ToScreen(parent.LocalRect.Min())) - canvas.LocalRect.Min();
}

bool MachineUI::IsTapOutside(double now)
{
    // For TAP_TIME after showing, touches are ignored, so the tap that opened the panel does not
    // close it. The tolerance keeps rounding from extending the wait.
    if (now + Engine::Clock::TIME_TOLERANCE < _showTime + TAP_TIME)
        return false;
    const Engine::TouchPhase phase = Utils::Touch::Phase();
    if (phase == Engine::TouchPhase::Began)
    {
        _clickTime = now;
        return false;
    }
    // Only a release soon after its press counts as a tap, so a long hold or drag leaves the panel
    // open.
    if (phase != Engine::TouchPhase::Ended || now > _clickTime + TAP_TIME + Engine::Clock::TIME_TOLERANCE)
        return false;
    if (_rect == nullptr || _canvas == nullptr || _camera == nullptr)
        return false;
    const Engine::Vector3 touch = Utils::Touch::Position();
    const Engine::Vector2 canvasSize = _canvas->GetRect().Size();
    // Converts pixels to canvas units: a touch at 540 on a camera 1080 pixels wide, with a canvas
    // 720 wide, is at 360.
    const float x = touch.x * canvasSize.x / static_cast<float>(_camera->PixelWidth());
    const float y = touch.y * canvasSize.y / static_cast<float>(_camera->PixelHeight());
    const Engine::Vector2 anchored = _rect->AnchoredPosition() + ParentOrigin();
    const Engine::Vector2 size = _rect->GetRect().Size();
    // The anchored point is the middle of the bottom edge. At (360, 200) with a size of 300 by 400
    // the panel covers x from 210 up to 510 and y from 200 up to 600, the upper bounds excluded.
    const float left = anchored.x - size.x / 2.0f;
    const bool inside = x >= left && x < left + size.x && y >= anchored.y && y < anchored.y + size.y;
    return !inside;
}

void MachineUI::UpdateView(const MachineUIData& data, const Data::BigDecimal& money, bool withAnim)
{
    // Copied first, because the helpers called below read _data and not the parameter.
    _data = data;
    auto setActive = [](Engine::GameObject* object, bool active)
    {
        if (object != nullptr)
            object->SetActive(active);
    };
    if (_views.UpgradeWord != nullptr)
        _views.UpgradeWord->SetText(_data.Level == 0 ? UNLOCK_WORD : UPGRADE_WORD);
    // At the top level there is nothing to buy: the max mark takes the button's place.
    if (_views.Upgrade != nullptr)
        setActive(&_views.Upgrade->Owner(), _data.Level == 0 || !_data.IsMax);
    // Level 0 means not yet unlocked. This branch returns before the stars and banners, so
    // withAnim has no effect on it.
    if (_data.Level == 0)
    {
        setActive(_views.UnlockBody, true);
        setActive(_views.UpgradeBody, false);
        if (_views.UnlockName != nullptr)
            _views.UnlockName->SetText(_data.MachineName);
        UpdateMoney(money);
        setActive(_views.IsMax, false);
        return;
    }
    setActive(_views.UnlockBody, false);
    setActive(_views.UpgradeBody, true);
    if (_views.Income != nullptr)
        _views.Income->SetText(_data.Income.ToString());
    if (_views.ProduceTime != nullptr)
        _views.ProduceTime->SetText(Utils::CurrencyExtensions::String(_data.ProduceTime) + "s");
    if (_views.Level != nullptr)
        _views.Level->SetText("Level " + std::to_string(_data.Level));
    if (_views.MachineName != nullptr)
        _views.MachineName->SetText(_data.MachineName);
    setActive(_views.IsMax, _data.IsMax);
    UpdateMoney(money);
    UpdateStars();
    if (withAnim)
        PlayBanners();
}

void MachineUI::UpdateMoney(const Data::SoftBalance& money)
{
    bool affordable = false;
    if (!_data.IsMax)
    {
        // Having exactly the price is enough: 500 buys an unlock that costs 500. At the top level
        // the label is left untouched and the button cannot be pressed.
        const Data::BigDecimal& price = _data.Level == 0 ? _data.UnlockPrice : _data.UpgradePrice;
        affordable = money >= price;
        if (_views.UpgradePrice != nullptr)
        {
            _views.UpgradePrice->SetColor(affordable ? Engine::Color::White() : _views.RedColor);
            _views.UpgradePrice->SetText(price.ToString());
        }
    }
    if (_views.Upgrade != nullptr)
        _views.Upgrade->SetInteractable(affordable && !_data.IsMax);
}

Engine::Color MachineUI::SchemeColor() const { return _data.IsGreenStars ? _views.GreenColor : _blueColor; }

void MachineUI::UpdateStars()
{
    const Engine::Color scheme = SchemeColor();
    if (_views.StarsProgress != nullptr)
    {
        // At the top level the bar is full whatever progress the data gives.
        _views.StarsProgress->SetFillAmount(_data.IsMax ? 1.0f : _data.StarsProgress);
        _views.StarsProgress->SetColor(scheme);
    }
    // Every star is hidden and repainted first, so none is left over from another machine or an
    // earlier level.
    for (Engine::Image* star : _views.Stars)
    {
        star->SetColor(scheme);
        star->Owner().SetActive(false);
    }
    // More stars than pictures would be a data fault; the panel shows what it has.
    const auto count = static_cast<std::size_t>(std::max(_data.StarsCount, 0));
    // With 4 stars, 2 filled and 5 pictures, the first two keep the scheme colour, the next two
    // turn gray and the fifth stays hidden. A negative count was raised to 0 before the cast,
    // which would otherwise make it huge.
    for (std::size_t i = 0; i < std::min(count, _views.Stars.size()); ++i)
    {
        _views.Stars[i]->Owner().SetActive(true);
        if (static_cast<std::int64_t>(i) >= _data.FilledStarsCount)
            _views.Stars[i]->SetColor(_grayColor);
    }
}

void MachineUI::PlayBanners()
{
    const Engine::Color scheme = SchemeColor();
    // Coloured even without a tween manager, although no banner then plays.
    for (Engine::Graphic* graphic : _views.BonusGraphics)
        graphic->SetColor(scheme);
    if (_tweens == nullptr)
        return;
    if (_data.IsProfitBonus && _views.ProfitBonus != nullptr)
    {
        // The running banner is stopped first, so two sequences do not drive the same alpha.
        _profitAnimation.Kill();
        _profitAnimation = PlayBanner(*_views.ProfitBonus, 0.0f, PROFIT_BANNER_HOLD);
    }
    if (_data.IsMachineBonus && _views.MachineBonus != nullptr)
    {
        _machineAnimation.Kill();
        // Both bonuses can come with one upgrade; the delay makes this banner start after the
        // profit one.
        _machineAnimation = PlayBanner(*_views.MachineBonus, MACHINE_BANNER_DELAY, MACHINE_BANNER_HOLD);
    }
}

Engine::TweenSequence MachineUI::PlayBanner(Engine::CanvasGroup& banner, float delay, float hold)
{
    Engine::GameObject& object = banner.Owner();
    Engine::TweenSequence sequence = _tweens->Sequence();
    if (delay > 0.0f)
        sequence.AppendInterval(delay);
    // Activate, fade in, punch the scale, hold, fade out, deactivate: the banner's object is
    // active only during its own run, not during the delay.
    sequence.AppendCallback([&object] { object.SetActive(true); })
        .Append(_tweens->Float(0.0f, 1.0f, BANNER_FADE_IN, [&banner](float alpha) { banner.SetAlpha(alpha); }))
        .Append(_tweens->PunchScale(object.GetTransform(), {BANNER_PUNCH, BANNER_PUNCH, BANNER_PUNCH},
                                    BANNER_PUNCH_TIME, 1, 1.0f))
        .AppendInterval(hold)
        .Append(_tweens->Float(1.0f, 0.0f, BANNER_FADE_OUT, [&banner](float alpha) { banner.SetAlpha(alpha); }))
        .AppendCallback([&object] { object.SetActive(false); });
    // The steps capture the banner and its object by reference, so the sequence is tied to that
    // object.
    sequence.SetLink(object);
    return sequence;
}
} // namespace UI
