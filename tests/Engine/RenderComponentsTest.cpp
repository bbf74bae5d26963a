/*
 * Checks that camera and mesh settings written in a scene file reach the components built from it,
 * and that a bad shape is reported usefully. Scene files go into a test folder, the registry
 * supplies the engine's component types, and the scene manager reads the files through both.
 */
#include "Engine/Camera.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/MeshRenderer.h"
#include "Engine/SceneFileError.h"
#include "Engine/SceneManager.h"

#include "Support/AssetFolder.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(RenderComponents, ScenesNameTheirCameraAndShapes)
{
    TestSupport::AssetFolder assets;
    assets.WriteScene("Shop", R"({"objects": [
        {"name": "Camera", "components": [{"type": "Camera", "orthographicSize": 8, "main": true}]},
        {"name": "Crate", "components": [{"type": "MeshRenderer", "shape": "Box", "color": "#FF0000",
                                          "size": [2, 1, 1]}]}]})");
    assets.WriteScene("Broken", R"({"objects": [
        {"name": "Crate", "components": [{"type": "MeshRenderer", "shape": "Teapot"}]}]})");
    // The engine types must be registered before a scene is loaded, since the file refers to them
    // by name.
    ComponentRegistry registry;
    registry.RegisterEngineComponents();
    SceneManager scenes(assets.Root(), registry);

    Scene& shop = scenes.LoadScene("Shop");
    const Camera* camera = shop.FindComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8.0f);
    EXPECT_TRUE(camera->IsMain());
    const MeshRenderer* crate = shop.FindComponent<MeshRenderer>();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Shape(), PrimitiveType::Box);
    EXPECT_EQ(crate->GetColor(), Color(1, 0, 0));
    EXPECT_EQ(crate->Size(), Vector3(2, 1, 1));

    // CheckScene hands the fault back as text instead of throwing, and that text must name both
    // the rejected value and the key it stood under.
    const auto error = scenes.CheckScene("Broken");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("Teapot"), std::string::npos);
    EXPECT_NE(error->find("shape"), std::string::npos);
}
