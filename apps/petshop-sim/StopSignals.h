#pragma once

#include <csignal>

namespace Sim
{
// While it lives, SIGINT and SIGTERM ask the run to stop (and save, as a window closed by the player does) rather
// than end the process on the spot; the handlers before it come back afterwards.
class StopSignals
{
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    // The signal that asked to stop, or 0.
    static int Requested() { return _requested; }

private:
    static void Handle(int signal);

    static inline volatile std::sig_atomic_t _requested = 0;
    struct sigaction _previousInterrupt
    {
    };
    struct sigaction _previousTerminate
    {
    };
};
} // namespace Sim
