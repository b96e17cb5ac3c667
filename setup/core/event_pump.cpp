#include "setup/core/event_pump.h"

#include <chrono>

namespace vantrel::setup {

double SteadyClock::Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PassEvents(EventPump& pump) {
    pump.DoEvents();
    if (pump.StopRequested()) throw InstallStopped{};
}

void Wait_Seconds(float seconds, EventPump& pump, Clock& clock) {
    const double deadline = clock.Seconds() + static_cast<double>(seconds);
    for (double now = clock.Seconds(); now < deadline; now = clock.Seconds()) {
        PassEvents(pump);
        now = clock.Seconds();
        if (now < deadline) pump.WaitForEvents(deadline - now);
    }
}

}  // namespace vantrel::setup
