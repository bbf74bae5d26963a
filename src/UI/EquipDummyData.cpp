/*
 * Reads three scene references into public fields that other code uses directly; the component has
 * no behaviour of its own.
 */
#include "UI/EquipDummyData.h"

#include "Engine/ComponentParams.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace UI
{
// The fields start as null, so they are of use only after the registered reader has filled them.
void EquipDummyData::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<EquipDummyData>("EquipDummyData",
                                      [](EquipDummyData& dummy, Engine::ComponentParams& params)
                                      {
                                          params.Reference("hatsRoot", dummy.HatsRoot);
                                          params.Reference("handsRoot", dummy.HandsRoot);
                                          params.Reference("root", dummy.Root);
                                      });
}
} // namespace UI
