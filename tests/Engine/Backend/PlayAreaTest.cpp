#include "Engine/Backend/PlayArea.h"

#include <gtest/gtest.h>

using namespace Engine::Backend;

TEST(PlayArea, KeepsAPortraitPhoneShapeInTheMiddleOfWiderWindows)
{
    struct Case
    {
        int width, height;
        ScreenRect area;
    };
    const Case cases[] = {
        // A 9:16 phone and taller ones use the whole window.
        {540, 960, {0, 0, 540, 960}},
        {720, 1600, {0, 0, 720, 1600}},
        {900, 2100, {0, 0, 900, 2100}},
        // Wider windows, up to 21:9, keep 9:16 of their height, centred.
        {1280, 720, {437, 0, 405, 720}},
        {2560, 1440, {875, 0, 810, 1440}},
        {960, 960, {210, 0, 540, 960}},
        {2100, 900, {797, 0, 506, 900}},
        // A minimised window stays drawable.
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayArea::Fit(c.width, c.height), c.area) << c.width << "x" << c.height;
}
