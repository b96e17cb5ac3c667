// A windows hook that keeps what a test wants to see of each call while it lives.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "common/win32/handles.h"

namespace vantrel::testing {

template <typename Event>
class RecordingHook {
public:
    // What to keep of one call of the hook; nothing to pass it over.
    using Pick = std::optional<Event> (*)(int code, WPARAM wParam, LPARAM lParam);

    // Low-level hooks see the whole desktop's input; the others watch the calling thread.
    RecordingHook(int type, Pick pick) : pick_(pick) {
        active_ = this;
        const bool lowLevel = type == WH_KEYBOARD_LL || type == WH_MOUSE_LL;
        hook_.reset(::SetWindowsHookExW(type, &RecordingHook::Hook, lowLevel ? ::GetModuleHandleW(nullptr) : nullptr,
                                        lowLevel ? 0 : ::GetCurrentThreadId()));
    }
    RecordingHook(const RecordingHook&) = delete;
    RecordingHook& operator=(const RecordingHook&) = delete;
    ~RecordingHook() {
        hook_.reset();
        active_ = nullptr;
    }

    bool Hooked() const { return static_cast<bool>(hook_); }
    const std::vector<Event>& Events() const { return events_; }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code >= 0 && active_ != nullptr) {
            if (std::optional<Event> event = active_->pick_(code, wParam, lParam)) active_->events_.push_back(*event);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline RecordingHook* active_ = nullptr;  // a hook procedure has no context of its own
    Pick pick_;
    win32::unique_hhook hook_;
    std::vector<Event> events_;
};

}  // namespace vantrel::testing
