/*
 * Tells the component registry how to set up cameras, billboards and mesh renderers from scene
 * parameters. Register stores one callback per type name, and each callback reads its keys from
 * ComponentParams and passes them to the component's setters. Bad input goes to params.Fail, and
 * the code after those calls relies on Fail not returning.
 */
#include "Engine/RenderComponents.h"

#include "Engine/Billboard.h"
#include "Engine/Camera.h"
#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine::RenderComponents
{
void Register(ComponentRegistry& registry)
{
    // "orthographicSize" is half the visible height in world units; "main" marks the world camera.
    registry.Register<Camera>("Camera",
                              [](Camera& camera, ComponentParams& params)
                              {
                                  // The default of 5 shows 10 world units from bottom to top; the
                                  // lower bound of 0.01 keeps the view from collapsing to no
                                  // height.
                                  camera.SetOrthographicSize(params.GetFloat("orthographicSize", 5.0f, 0.01f, 1000.0f));
                                  camera.SetMain(params.Get<bool>("main", false));
                                  // "cullingMask": the names of the layers it draws; absent: all.
                                  if (const nlohmann::json* layers = params.Raw("cullingMask"))
                                  {
                                      // Gathers the listed layers first, so the camera receives
                                      // the mask only once every entry has been accepted. Without
                                      // the key, SetCullingMask is not called and the camera keeps
                                      // the mask it has.
                                      LayerMask mask;
                                      // Keeps the loop from indexing a value that is not an array,
                                      // which the JSON library answers with an exception of its
                                      // own; the check after the loop reports it under the key's
                                      // name instead.
                                      const bool list = layers->is_array();
                                      for (std::size_t i = 0; list && i < layers->size(); ++i)
                                      {
                                          // An entry that is not a string becomes -1 and so shares
                                          // the error path of an unknown name. Entries count from
                                          // 0: in ["Default", 5] the message names entry 1.
                                          const int layer =
                                              (*layers)[i].is_string()
                                                  ? LayerMask::NameToLayer((*layers)[i].get<std::string>())
                                                  : -1;
                                          if (layer < 0)
                                              params.Fail("cullingMask", "expected names of layers, such as "
                                                                         "\"Default\" or \"Equip\"; entry " +
                                                                             std::to_string(i) + " is none");
                                          // Each layer is merged with OR, so naming one twice does
                                          // no harm.
                                          mask.Value |= LayerMask::Of(layer).Value;
                                      }
                                      if (!list)
                                          params.Fail("cullingMask", "expected an array of layer names");
                                      camera.SetCullingMask(mask);
                                  }
                                  camera.SetBackgroundColor(params.Get<Color>("background", camera.BackgroundColor()));
                                  // Negative values are allowed, which puts a clip plane behind
                                  // the camera's position.
                                  const float nearPlane = params.GetFloat("near", 0.3f, -1000.0f, 1000.0f);
                                  const float farPlane = params.GetFloat("far", 1000.0f, -1000.0f, 10000.0f);
                                  // Equal planes are refused too, since they leave no depth to
                                  // draw. Setting near to 1000 and omitting far fails here,
                                  // because far then defaults to 1000.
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
                                        // The one key without a default: a renderer has to be told
                                        // what to draw.
                                        const std::string shape = params.Require<std::string>("shape");
                                        const auto parsed = ParsePrimitiveType(shape);
                                        // Names match exactly, so "box" is refused where "Box" is
                                        // accepted. The check must come before *parsed, which may
                                        // not be read when empty.
                                        if (!parsed)
                                            params.Fail("shape",
                                                        "expected a primitive shape name, got '" + shape + "'");
                                        renderer.SetShape(*parsed);
                                        // Colour, size and offset fall back to the renderer's
                                        // current values, so its own defaults need no copy here;
                                        // visible falls back to a fixed true.
                                        renderer.SetColor(params.Get<Color>("color", renderer.GetColor()));
                                        renderer.SetSize(params.Get<Vector3>("size", renderer.Size()));
                                        renderer.SetOffset(params.Get<Vector3>("offset", renderer.Offset()));
                                        renderer.SetVisible(params.Get<bool>("visible", true));
                                    });
}
} // namespace Engine::RenderComponents
