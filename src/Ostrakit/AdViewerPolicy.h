#pragma once

namespace Ostrakit
{
// How the local test network behaves, and who closes its advertisements when nobody looks at a
// screen: "watch" fills every request and the viewer watches to the end; "skip" fills every
// request and the viewer closes as soon as it may, before any reward; "fail" never fills; "off"
// runs without ad units; "flaky" fills, fails and hangs at the rates of the publisher data file
// and watches what it gets. In the window the player is the viewer, so only the filling applies.
enum class AdViewerPolicy
{
    Watch,
    Skip,
    Fail,
    Off,
    Flaky,
};

} // namespace Ostrakit
