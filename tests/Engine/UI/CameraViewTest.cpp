/*
 * Checks that a view on a canvas shows what its own camera sees, picked by layer, and that this
 * camera stays out of the search for the world's camera. Preview builds a level in code with two
 * cameras and one renderer for each of two layers, so a wrong mask shows up as a wrong count. The
 * draw lists are inspected directly, without painting anything. The last test wires the same parts
 * through scene files and looks at how a wrong layer name is reported.
 */
#include "Engine/UI/CameraView.h"

#include "Engine/Backend/CanvasDrawList.h"
#include "Engine/Backend/DrawList.h"
#include "Engine/Backend/WorldCamera.h"
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/LayerMask.h"
#include "Engine/MeshRenderer.h"
#include "Engine/SceneManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiComponents.h"
#include "Support/AssetFolder.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// A shop on the default layer, a figure on the "Equip" layer far from it, a main camera over the
// shop and a preview camera on the figure, shown by a view on a canvas.
struct Preview
{
    // The members build on each other in this order: the registry goes into the scene manager,
    // which creates the level, which holds the objects. Equip has to be set before the figure is
    // given that layer.
    ComponentRegistry Registry;
    SceneManager Scenes{".", Registry};
    Scene& Level = Scenes.CreateScene("Level");
    const int Equip = LayerMask::NameToLayer("Equip");
    GameObject& Shop = Add("Shop", LayerMask::NameToLayer("Default"), PrimitiveType::Box);
    GameObject& Figure = Add("Figure", Equip, PrimitiveType::Capsule);
    Camera& World = AddCamera("World", true);
    Camera& Rig = AddCamera("PreviewCamera", false);
    // A pointer, because the view is created in the constructor body, once its canvas exists.
    CameraView* View = nullptr;

    Preview()
    {
        // NameToLayer gives a layer's number while the camera takes a mask, so the number is
        // converted. The shop's layer is not in this mask.
        Rig.SetCullingMask(LayerMask::Of(Equip));
        GameObject& canvas = Level.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& viewObject = Level.CreateGameObject("View", &canvas);
        viewObject.AddComponent<RectTransform>();
        View = &viewObject.AddComponent<CameraView>();
        View->SetCamera(&Rig);
    }
    GameObject& Add(const char* name, int layer, PrimitiveType shape)
    {
        GameObject& object = Level.CreateGameObject(name);
        object.SetLayer(layer);
        object.AddComponent<MeshRenderer>(shape, Color::White());
        return object;
    }
    Camera& AddCamera(const char* name, bool main)
    {
        Camera& camera = Level.CreateGameObject(name).AddComponent<Camera>();
        camera.SetMain(main);
        return camera;
    }
    // Starts from an empty vector on each call, so that counts from successive calls can be
    // compared.
    std::vector<const MeshRenderer*> Shown() const
    {
        std::vector<const MeshRenderer*> renderers;
        View->Renderers(renderers);
        return renderers;
    }
};
} // namespace

TEST(CameraView, ShowsTheRenderersOfItsCamerasLayersAndChangesWithThem)
{
    Preview preview;
    // Stops the test on a wrong count, since the next line reads the first entry.
    ASSERT_EQ(preview.Shown().size(), 1u);
    EXPECT_EQ(&preview.Shown()[0]->Owner(), &preview.Figure);

    // A hat put on the figure's layer joins it; one left on the default layer, or hidden, does not.
    GameObject& hat = preview.Level.CreateGameObject("Hat", &preview.Figure);
    hat.AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color::White());
    // Being a child of the figure does not give the hat the figure's layer.
    EXPECT_EQ(preview.Shown().size(), 1u);
    hat.SetLayer(preview.Equip);
    EXPECT_EQ(preview.Shown().size(), 2u);
    hat.GetComponent<MeshRenderer>()->SetVisible(false);
    EXPECT_EQ(preview.Shown().size(), 1u);

    // The view and its canvas stay active, so the empty result comes from the camera's object
    // alone.
    preview.Rig.Owner().SetActive(false);
    EXPECT_TRUE(preview.Shown().empty()) << "an inactive camera shows nothing";
}

TEST(CameraView, ItsCameraDrawsOnlyThereAndTheWorldsOnlyItsOwnLayers)
{
    Preview preview;
    Backend::WorldCamera world;
    // Leaves no main camera at all, so the search has to choose between two cameras. It must pass
    // over the one given to a view.
    preview.World.SetMain(false);
    EXPECT_EQ(world.Find(preview.Scenes), &preview.World) << "never the preview's camera, main or not";

    // The world's camera leaves out the preview's layer when told to.
    preview.World.SetCullingMask(LayerMask::GetMask({"Default"}));
    Backend::DrawList list;
    list.Add(preview.Level, preview.World.CullingMask());
    EXPECT_EQ(list.InstanceCount(), 1u);
    // Without this the shop counted above would stay in the list and the next count would be 2.
    list.Clear();
    list.Add(preview.Level, preview.Rig.CullingMask());
    EXPECT_EQ(list.InstanceCount(), 1u);
    // A count of 1 would also fit the shop, so the shape tells them apart: the figure is the
    // capsule, the shop a box.
    ASSERT_EQ(list.Batch(PrimitiveType::Capsule, false).size(), 1u);

    // The screens' list marks the view, so the renderer paints the camera's picture there.
    Backend::CanvasDrawList screens;
    screens.Build();
    const auto& items = screens.Items();
    // The canvas has no picture of its own, so the view is the single entry.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].View, preview.View);
}

TEST(CameraView, SceneFilesNameTheCameraAndItsLayers)
{
    ComponentRegistry registry;
    // The scene files use component types from both sets, such as Camera and CameraView, so both
    // are registered before loading.
    registry.RegisterEngineComponents();
    UiComponents::Register(registry);
    TestSupport::AssetFolder assets;
    // The two files differ in nothing but the mask, so a failure in the second can come from
    // nowhere else.
    const auto write = [&](const char* name, const std::string& mask)
    {
        assets.WriteScene(name, R"({ "objects": [
            { "name": "Rig", "components": [ { "type": "Camera", "cullingMask": )" +
                                    mask + R"( } ] },
            { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
              { "name": "View", "components": [ { "type": "RectTransform" },
                                                 { "type": "CameraView", "camera": "Rig" } ] } ] } ] })");
    };
    write("Preview", R"(["Equip"])");
    // Not the name of a layer, unlike "Equip".
    write("Broken", R"(["Equipment"])");
    SceneManager scenes(assets.Root(), registry);
    Scene& scene = scenes.LoadScene("Preview");
    auto* view = scene.FindComponent<CameraView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->GetCamera(), nullptr);
    // Loading has to connect the two: the view finds the camera by its object's name, and the
    // camera then knows that it draws for a view.
    EXPECT_TRUE(view->GetCamera()->TargetsView());
    EXPECT_EQ(view->GetCamera()->CullingMask(), LayerMask::GetMask({"Equip"}));
    const auto error = scenes.CheckScene("Broken");
    ASSERT_TRUE(error.has_value());
    // The path leads to the exact value: the first object is the rig, its first component the
    // camera.
    EXPECT_NE(error->find("/objects/0/components/0/cullingMask"), std::string::npos) << *error;
}
