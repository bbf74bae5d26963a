#include "Engine/Backend/Window.h"

#include <gtest/gtest.h>

// The renderer strings of Mesa's software rasterizers and of two GPUs (which keep multisampling).
TEST(Window, TellsSoftwareRenderersByTheirName)
{
    const struct
    {
        const char* Renderer;
        bool Software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Engine::Backend::Window::IsSoftwareRenderer(c.Renderer), c.Software) << c.Renderer;
}
