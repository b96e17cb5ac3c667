// Letting the setup window's events through while the install runs on the window's thread, and
// the timed waits of the install.
#pragma once

namespace vantrel::setup {

class EventPump {
public:
    // Lets the window events that are waiting run, once.
    virtual void DoEvents() = 0;
    // Sleeps until a window event arrives or `seconds` have passed, whichever comes first.
    virtual void WaitForEvents(double seconds) = 0;
    // The window was closed while the install ran: nothing more may be started.
    virtual bool StopRequested() const = 0;

protected:
    ~EventPump() = default;
};

// Seconds on a clock that only moves forward.
class Clock {
public:
    virtual double Seconds() = 0;

protected:
    ~Clock() = default;
};

// std::chrono's steady clock.
class SteadyClock final : public Clock {
public:
    double Seconds() override;
};

// Thrown when the window was closed during the install; the install ends without a message.
struct InstallStopped {};

// DoEvents, then InstallStopped when the window was closed meanwhile.
void PassEvents(EventPump& pump);

// Waits at least `seconds` while letting window events through all along.
void Wait_Seconds(float seconds, EventPump& pump, Clock& clock);

}  // namespace vantrel::setup
