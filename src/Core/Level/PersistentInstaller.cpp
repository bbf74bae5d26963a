#include "Core/Level/PersistentInstaller.h"

#include "Common/AudioClipsStorage.h"
#include "Common/AudioManager.h"
#include "Common/HeadlessHaptics.h"
#include "Common/Vibrator.h"
#include "Core/Level/BoxView.h"
#include "Core/Level/CameraManager.h"
#include "Core/Level/CustomerView.h"
#include "Core/Level/TemplateViews.h"
#include "Core/Level/TipsView.h"
#include "Data/EquipData.h"
#include "Data/MachineTypesData.h"
#include "Engine/AudioSource.h"
#include "Engine/Camera.h"
#include "Engine/Clock.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"
#include "Engine/SceneManager.h"

#include <memory>

namespace Core::Level
{
void PersistentInstaller::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<PersistentInstaller>("PersistentInstaller",
                                           [](PersistentInstaller& installer, Engine::ComponentParams& params)
                                           {
                                               installer._customerTemplate = params.GetTemplate("customerTemplate");
                                               installer._boxTemplate = params.GetTemplate("boxTemplate");
                                               installer._tipsTemplate = params.GetTemplate("tipsTemplate", false);
                                               params.Reference("musicSource", installer._musicSource, false);
                                               params.Reference("soundsSource", installer._soundsSource, false);
                                               params.Reference("cameraManager", installer._cameraManager, false);
                                           });
}

// The bindings, in this order; a piece of the game that is not written yet is named where it
// goes. To add one, bind it at its place in this list (a manager with Bind<T>(...), a scene
// object with BindInstance), register it under the interfaces it serves with .As<...>(), and
// take its collaborators in its Inject(Container&).
//
//  1. instances: MachineTypesData and EquipData (each read from its designer file), the
//     equipment preview data (EquipDummyData)                  (MachineTypesData, EquipData bound)
//  2. CameraManager, the scene's camera rig, bound as an instance, and its world camera, which
//     floor taps cast through (a level without a rig runs without; the test shops do)   (bound)
//  3. AudioManager, given the scene's two audio sources and the clips file (read once per
//     level), also the price tags' collect sound and the buttons' click sound; then Vibrator
//     over headless haptics                                                    (bound)
//  4. the customers pool: CustomerView, 5 made in advance, group "Customers"      (bound)
//  5. the boxes pool: BoxView spawned at a position, 2 in advance, group "Boxes"   (bound)
//  6. the tips pool: TipsView spawned at a tips point, 2 in advance, group "Tips"   (bound when
//     the scene names a tips template; without one nobody tips)
void PersistentInstaller::InstallBindings(Engine::Container& container)
{
    Engine::Scene& scene = Owner().GetScene();
    const std::filesystem::path& assets = container.Resolve<Engine::SceneManager>().AssetsFolder();
    container.BindOwned(std::make_unique<Data::MachineTypesData>(Data::MachineTypesData::Load(assets)));
    container.BindOwned(std::make_unique<Data::EquipData>(Data::EquipData::Load(assets)));
    CameraManager* rig = _cameraManager != nullptr ? _cameraManager : scene.FindComponent<CameraManager>();
    if (rig != nullptr)
    {
        container.BindInstance(*rig);
        container.BindInstance(rig->WorldCamera());
    }
    Engine::PlayerPrefs& prefs = container.Resolve<Engine::PlayerPrefs>();
    const auto& clips =
        container.BindOwned(std::make_unique<Common::AudioClipsStorage>(Common::AudioClipsStorage::Load(assets))).Get();
    container.Bind<Common::AudioManager>(Common::AudioSettings{_musicSource, _soundsSource, &clips}, prefs)
        .As<Common::ICollectSound, Common::IButtonClickSound>();
    // No device haptics backend yet: the taps are counted, not felt.
    auto& haptics = container.Bind<Common::HeadlessHaptics>().As<Common::IHaptics>().Get();
    container.Bind<Common::Vibrator>(haptics, prefs, container.Resolve<Engine::Clock>());
    container.Bind<CustomerView::Pool>(scene, "Customers", CUSTOMERS_POOL_SIZE,
                                       TemplateViews::Of<CustomerView>(*_customerTemplate, "CustomerView"));
    container.Bind<BoxView::Pool>(scene, "Boxes", BOXES_POOL_SIZE,
                                  TemplateViews::Of<BoxView>(*_boxTemplate, "BoxView"));
    if (_tipsTemplate != nullptr)
        container.Bind<TipsView::Pool>(scene, "Tips", TIPS_POOL_SIZE,
                                       TemplateViews::Of<TipsView>(*_tipsTemplate, "TipsView"));
}
} // namespace Core::Level
