/*
 * Passes the registry to AdsManager and TestAdView, whose own Register functions do the work.
 */
#include "Ostrakit/RegisterComponents.h"

#include "Ostrakit/AdsManager.h"
#include "Ostrakit/TestAdView.h"

namespace Ostrakit
{
void RegisterComponents(Engine::ComponentRegistry& registry)
{
    AdsManager::Register(registry);
    TestAdView::Register(registry);
}
} // namespace Ostrakit
