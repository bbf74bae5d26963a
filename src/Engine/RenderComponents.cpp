#include "Engine/RenderComponents.h"

#include "Engine/Billboard.h"
#include "Engine/Camera.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/MeshRenderer.h"

#include <string>

namespace Engine::RenderComponents
{
void Register(ComponentRegistry& registry)
{
    // "orthographicSize" is half the visible height in world units; "main" marks the world camera.
    registry.Register<Camera>("Camera",
                              [](Camera& camera, ComponentParams& params)
                              {
                                  camera.SetOrthographicSize(params.GetFloat("orthographicSize", 5.0f, 0.01f, 1000.0f));
                                  camera.SetMain(params.Get<bool>("main", false));
                                  camera.SetBackgroundColor(params.Get<Color>("background", camera.BackgroundColor()));
                                  const float nearPlane = params.GetFloat("near", 0.3f, -1000.0f, 1000.0f);
                                  const float farPlane = params.GetFloat("far", 1000.0f, -1000.0f, 10000.0f);
                                  if (farPlane <= nearPlane)
                                      params.Fail("far", "expected a far plane beyond the near plane");
                                  camera.SetClipPlanes(nearPlane, farPlane);
                              });
    // No parameters: the object turns as the main camera is turned.
    registry.Register<Billboard>("Billboard", [](Billboard&, ComponentParams&) {});
    // "shape" is one of the primitive names (Box, Cylinder, Sphere, Capsule, Cone, Quad, Plane).
    registry.Register<MeshRenderer>("MeshRenderer",
                                    [](MeshRenderer& renderer, ComponentParams& params)
                                    {
                                        const std::string shape = params.Require<std::string>("shape");
                                        const auto parsed = ParsePrimitiveType(shape);
                                        if (!parsed)
                                            params.Fail("shape",
                                                        "expected a primitive shape name, got '" + shape + "'");
                                        renderer.SetShape(*parsed);
                                        renderer.SetColor(params.Get<Color>("color", renderer.GetColor()));
                                        renderer.SetSize(params.Get<Vector3>("size", renderer.Size()));
                                        renderer.SetOffset(params.Get<Vector3>("offset", renderer.Offset()));
                                        renderer.SetVisible(params.Get<bool>("visible", true));
                                    });
}
} // namespace Engine::RenderComponents
