/*
 * Checks the orthographic camera's conversions between world, viewport, screen and clip space,
 * then its use for picking and the list of active cameras. Most tests start from a camera looking
 * straight down and project known points. The results are compared with hand-computed pixels, with
 * the inverse conversion or with the renderer's matrices. The picking test chains these steps: a
 * world point becomes a pixel, the pixel a ray, and the ray a physics hit.
 */
#include "Engine/Camera.h"
#include "Engine/BoxCollider.h"
#include "Engine/Physics.h"
#include "Engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace
{
// Compares each axis on its own, so the tolerance bounds every component and not the distance
// between the points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A camera 10 units above the floor looking straight down, with +z at the top of the screen.
Camera& TopDownCamera(Scene& scene, int width, int height)
{
    // Pitching by 90 degrees turns forward to -y and up to +z, so world x and z become screen x
    // and y, and height above the floor only changes the depth.
    GameObject& object = scene.CreateGameObject("Camera");
    object.GetTransform().SetPosition({0, 10, 0});
    object.GetTransform().SetRotation(Quaternion::Euler(90, 0, 0));
    Camera& camera = object.AddComponent<Camera>();
    camera.SetPixelSize(width, height);
    return camera;
}
} // namespace

TEST(Camera, WorldToScreenKeepsTheViewHeightWhateverTheAspect)
{
    // Size 5 shows 10 world units from bottom to top, so the pixels per unit are the screen height
    // over 10 and the visible half-width is 5 x aspect.
    struct Case
    {
        int width;
        int height;
        Vector3 world;
        Vector3 screen;
        float viewportX;
    };
    // At 1080 x 1920 a unit is 192 pixels, so x = 2.8125 lies 540 right of the centre 540, on the
    // edge at 1080. At 1920 x 1080 a unit is 108 pixels and the same point falls at 960 + 303.75 =
    // 1263.75. A point 2 units up keeps its pixel and has depth 10 - 2 = 8.
    const Case cases[] = {
        {1080, 1920, {0, 0, 0}, {540, 960, 10}, 0.5f},
        {1080, 1920, {2.8125f, 0, 0}, {1080, 960, 10}, 1.0f},
        {1080, 1920, {-1.40625f, 0, -2.5f}, {270, 480, 10}, 0.25f},
        {1080, 1920, {0, 2, 5}, {540, 1920, 8}, 0.5f},
        {1920, 1080, {2.8125f, 0, 0}, {1263.75f, 540, 10}, 0.6582031f},
        {1920, 1080, {-8.8888889f, 0, 5}, {0, 1080, 10}, 0.0f},
        {1920, 1080, {4, 0, -1}, {1392, 432, 10}, 0.725f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Scene scene("View");
        Camera& camera = TopDownCamera(scene, c.width, c.height);
        EXPECT_FLOAT_EQ(camera.Aspect(), static_cast<float>(c.width) / static_cast<float>(c.height));
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, 1e-2f);
        const Vector3 viewport = camera.WorldToViewportPoint(c.world);
        EXPECT_NEAR(viewport.x, c.viewportX, 1e-5f);
        EXPECT_NEAR(viewport.y, c.screen.y / static_cast<float>(c.height), 1e-5f);
    }
}

// Projects points and brings them back under poses with pitch, yaw and roll, so an axis that is
// swapped or has the wrong sign cannot hide behind the symmetry of the straight-down view.
TEST(Camera, ScreenPointsRoundTripThroughTheWorldForAnyPose)
{
    struct Pose
    {
        Vector3 position;
        Vector3 euler;
        float size;
    };
    const Pose poses[] = {
        {{0, 10, 0}, {90, 0, 0}, 5},
        {{3, 12, -9}, {50, 0, 0}, 7.5f},
        {{-4, 6, 2}, {35, 120, 10}, 3},
    };
    const Vector3 points[] = {{0, 0, 0}, {2, 0, 3}, {-3, 1.5f, -2}, {5, 0.5f, 6}};
    for (const Pose& pose : poses)
    {
        Scene scene("Poses");
        Camera& camera = TopDownCamera(scene, 1080, 1920);
        camera.GetTransform().SetPosition(pose.position);
        camera.GetTransform().SetRotation(Quaternion::Euler(pose.euler));
        camera.SetOrthographicSize(pose.size);
        for (const Vector3& world : points)
        {
            SCOPED_TRACE(std::to_string(pose.euler.y) + " / " + std::to_string(world.x));
            const Vector3 screen = camera.WorldToScreenPoint(world);
            // The z of a screen point is its depth in world units; without it the way back would
            // have no single answer.
            ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);

            // The ray through that pixel starts on the near plane, runs along the view and
            // passes through the point at the point's depth.
            const Ray ray = camera.ScreenPointToRay(screen);
            ExpectNear(ray.Direction, camera.GetTransform().Forward(), 1e-5f);
            EXPECT_NEAR(camera.WorldToViewportPoint(ray.Origin).z, camera.NearClipPlane(), 1e-4f);
            // Rays of an orthographic camera run parallel to the view, so the distance along the
            // ray equals the gain in depth. The near distance is subtracted because the ray starts
            // on that plane, not at the camera.
            ExpectNear(ray.GetPoint(screen.z - camera.NearClipPlane()), world, 1e-3f);
        }
    }
}

TEST(Camera, TheRendererMatricesAgreeWithTheViewport)
{
    Scene scene("Matrices");
    Camera& camera = TopDownCamera(scene, 1920, 1080);
    camera.GetTransform().SetPosition({2, 9, -7});
    camera.GetTransform().SetRotation(Quaternion::Euler(55, 25, 0));
    camera.SetClipPlanes(0.5f, 40.0f);
    // The point goes into camera space first and is projected second, so the projection stands on
    // the left.
    const Matrix4x4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const Vector3 points[] = {{0, 0, 0}, {4, 0, 2}, {-6, 1, 5}, {1, 3, -3}};
    for (const Vector3& world : points)
    {
        const Vector3 viewport = camera.WorldToViewportPoint(world);
        const Vector3 clip = viewProjection.MultiplyPoint(world);
        // Viewport coordinates run from 0 to 1 and clip coordinates from -1 to 1: 0.5, the centre,
        // becomes 0.
        EXPECT_NEAR(clip.x, viewport.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(clip.y, viewport.y * 2 - 1, 1e-4f);
        // Depth runs from -1 on the near plane to +1 on the far plane.
        EXPECT_NEAR(clip.z, (viewport.z - 0.5f) / (40.0f - 0.5f) * 2 - 1, 1e-4f);
    }
    // The reverse check: corners placed exactly on the far plane (depth 40) and the near plane
    // (0.5) must come out at the ends of the range.
    EXPECT_NEAR(viewProjection.MultiplyPoint(camera.ViewportToWorldPoint({0, 0, 40})).z, 1.0f, 1e-4f);
    EXPECT_NEAR(viewProjection.MultiplyPoint(camera.ViewportToWorldPoint({1, 1, 0.5f})).z, -1.0f, 1e-4f);
}

TEST(Camera, ATapFindsTheNearestBoxOnTheRightLayerAmongOverlappingOnes)
{
    // Must be the layer that the name "Clickable" resolves to in the mask below, or the masked
    // casts would miss the boxes.
    constexpr int CLICKABLE = 3;
    Scene scene("Shop");
    Camera& camera = TopDownCamera(scene, 1080, 1920);
    camera.GetTransform().SetRotation(Quaternion::Euler(60, 0, 0));
    camera.GetTransform().SetPosition({0, 10, -6});
    // Made before any box exists, so the casts have to find colliders added to the scene later.
    Physics physics({&scene});
    auto addBox = [&](const char* name, Vector3 position, Vector3 size, int layer) -> BoxCollider&
    {
        GameObject& object = scene.CreateGameObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object.AddComponent<BoxCollider>(Vector3::Zero(), size);
    };
    // Seen from the camera the three overlap: a tall decoration in front on the default layer,
    // then the machine, then a tips pile behind it.
    addBox("Decoration", {0, 3, -1}, {3, 6, 1}, 0);
    addBox("Machine", {0, 0.75f, 1}, {2, 1.5f, 2}, CLICKABLE);
    addBox("Tips", {1.2f, 0.25f, 2.5f}, {1, 0.5f, 1}, CLICKABLE);
    const LayerMask mask = LayerMask::GetMask({"Clickable"});

    struct Case
    {
        const char* name;
        Vector3 aimedAt;
        const char* expected;
    };
    // The line of sight to the tips at x = 0.8 crosses the machine's back face (z = 2) at a height
    // of about 1.37, below its top at 1.5, so the machine is hit first. At x = 1.5 it passes
    // beside the machine, whose side is at x = 1.
    const Case cases[] = {
        {"the machine's top, behind the decoration", {0, 1.5f, 1}, "Machine"},
        {"the tips where the machine hides them", {0.8f, 0.5f, 2.5f}, "Machine"},
        {"the tips' part beside the machine", {1.5f, 0.5f, 2.5f}, "Tips"},
        {"the floor beside everything", {4, 0, 0}, "(none)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vector3 screen = camera.WorldToScreenPoint(c.aimedAt);
        // A tap has a position but no depth, so z is 0; the ray must not depend on the depth of
        // the point aimed at.
        const auto hit = physics.Raycast(camera.ScreenPointToRay({screen.x, screen.y, 0}), 200, mask);
        EXPECT_EQ(hit ? hit->Collider->Owner().Name() : std::string("(none)"), c.expected);
    }
    // Every layer would give the decoration in front.
    const Vector3 screen = camera.WorldToScreenPoint({0, 1.5f, 1});
    const auto front = physics.Raycast(camera.ScreenPointToRay(screen), 200);
    ASSERT_TRUE(front);
    EXPECT_EQ(front->Collider->Owner().Name(), "Decoration");
}

TEST(Camera, TheActiveOnesAreListedOldestFirstAndTheOldestMarkedMainIsTheMainOne)
{
    Scene scene("Cameras");
    // Main takes no scene: the cameras are tracked for the whole process, so this also needs the
    // earlier tests' cameras to be gone.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = scene.CreateGameObject("First").AddComponent<Camera>();
    GameObject& secondObject = scene.CreateGameObject("Second");
    Camera& second = secondObject.AddComponent<Camera>();
    GameObject& thirdObject = scene.CreateGameObject("Third");
    Camera& third = thirdObject.AddComponent<Camera>();
    second.SetMain(true);
    third.SetMain(true);

    std::vector<Camera*> active;
    // Switched off and on again, the second stays ahead of the third.
    secondObject.SetActive(false);
    // First is older and active but was not marked, so it is passed over.
    EXPECT_EQ(Camera::Main(), &third);
    secondObject.SetActive(true);
    // The call replaces what the vector holds: it is used again below and must then contain two
    // entries, not five.
    Camera::GetActiveCameras(active);
    EXPECT_EQ(active, (std::vector<Camera*>{&first, &second, &third}));
    EXPECT_EQ(Camera::Main(), &second);

    // A destroyed object's camera has to leave the list at once, with no frame in between.
    GameObject::Destroy(secondObject);
    Camera::GetActiveCameras(active);
    EXPECT_EQ(active, (std::vector<Camera*>{&first, &third}));
    EXPECT_EQ(Camera::Main(), &third);
    thirdObject.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "an inactive camera is never the main one";
}
