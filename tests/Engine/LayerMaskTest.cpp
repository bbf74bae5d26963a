/*
 * Checks the layer table in both directions, name to index and index to name, and the masks built
 * from it, in which layer n is bit n of a 32-bit value.
 */
#include "Engine/LayerMask.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

using namespace Engine;

TEST(LayerMask, NamesAndIndicesOfTheLayerTable)
{
    struct Case
    {
        std::string_view name;
        int layer;
    };
    const Case cases[] = {{"Default", 0}, {"Clickable", 3}, {"UI", 5}, {"clickable", -1}, {"", -1}, {"Nope", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
        if (c.layer >= 0)
        {
            EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(LayerMask::LayerToName(1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST(LayerMask, MasksHoldExactlyTheirLayers)
{
    const LayerMask mask = LayerMask::GetMask({"Clickable", "Default"});
    EXPECT_EQ(mask.Value, 0b1001u);
    // Runs from one below the first layer to one past the last, so an index outside the range must
    // answer false.
    for (int layer = -1; layer <= LayerMask::LAYER_COUNT; ++layer)
        EXPECT_EQ(mask.Contains(layer), layer == 0 || layer == 3) << layer;
    EXPECT_EQ(LayerMask::Of(31).Value, 0x80000000u);
    EXPECT_EQ(LayerMask::Of(32), LayerMask::Nothing());
    // One unknown name refuses the whole list, even beside a valid one.
    EXPECT_THROW(LayerMask::GetMask({"Clickable", "Clikable"}), std::invalid_argument);
}
