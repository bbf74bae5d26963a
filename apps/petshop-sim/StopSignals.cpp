/*
 * Records a stop signal in a static flag for the run to poll through Requested.
 */
#include "petshop-sim/StopSignals.h"

namespace Sim
{
StopSignals::StopSignals()
{
    // Cleared before the handlers go in, so a signal arriving during construction is not lost.
    _requested = 0;
    struct sigaction action
    {
    };
    action.sa_handler = &StopSignals::Handle;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &_previousInterrupt);
    sigaction(SIGTERM, &action, &_previousTerminate);
}

StopSignals::~StopSignals()
{
    sigaction(SIGINT, &_previousInterrupt, nullptr);
    sigaction(SIGTERM, &_previousTerminate, nullptr);
}

void StopSignals::Handle(int signal) { _requested = signal; }
} // namespace Sim
