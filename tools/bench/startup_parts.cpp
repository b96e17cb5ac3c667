// What each part of the keyboard's start-up costs: the window opened in this process again and
// again, timed at each point of its start-up sequence. Program loading is not in these figures;
// the outside measurement (startup_bench) holds it.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "common/win32/handles.h"
#include "common/win32/module_path.h"
#include "keyboard/win32/form1.h"
#include "keyboard/win32/system_keyboard_win32.h"
#include "tools/bench/bench_support.h"
#include "tools/remote/keyboard_remote.h"

namespace {

using vantrel::bench::Median;
using vantrel::win32::StartupPoint;

// The order matters: StartupReached stores a time under the point's numeric value, while wmain
// pairs times and labels by position here and never reads the first member. The entries must
// therefore stand in the order of those values, counted from 0, and a new point needs its own
// entry, since this list also sizes the arrays.
constexpr std::array kParts = {
    std::pair{StartupPoint::WindowMade, "window, edit pane, focus trap, key surface"},
    std::pair{StartupPoint::Shown, "shown and sized"},
    std::pair{StartupPoint::FirstEventsRun, "first events (painting)"},
    std::pair{StartupPoint::SnippetsLoaded, "18 snippet holders made, their files loaded"},
    std::pair{StartupPoint::EventsRunTwice, "events run twice"},
    std::pair{StartupPoint::Ready, "pane emptied, Caps Lock read"},
};

class TimingHost final : public vantrel::win32::KeyboardHost {
public:
    double start = 0;
    std::array<double, kParts.size()> at{};

    std::wstring ProgramFolder() override { return vantrel::win32::ProgramFolder(); }
    void ReportStartupProblem(HWND, const std::wstring& message) override {
        std::fwprintf(stderr, L"start-up problem: %ls\n", message.c_str());
    }
    void WindowClosed() override {}
    void StartupReached(StartupPoint point) override { at[static_cast<std::size_t>(point)] = vantrel::remote::NowMs(); }
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 15;
    const vantrel::win32::com_apartment com;
    vantrel::win32::Win32SystemKeyboard system;
    std::array<std::vector<double>, kParts.size()> parts;
    std::vector<double> totals;
    // One opening more than asked for: the default of 15 opens the window 16 times and keeps 15
    // results.
    for (int run = 0; run <= runs; ++run) {  // the first run warms the caches and is not counted
        TimingHost host;
        host.start = vantrel::remote::NowMs();
        {
            // The form lives in an inner block, so its destructor has run before the next opening;
            // the host is declared outside it, outlives it and still holds the times.
            vantrel::win32::Form1 form(host, system);
            if (!form.Open()) return 1;
            ::DestroyWindow(form.Hwnd());
        }
        if (run == 0) continue;
        double previous = host.start;
        for (std::size_t i = 0; i < kParts.size(); ++i) {
            // A part is the time since the point before it: with the start at 100 ms and points at
            // 130 and 145, the first two parts are 30 and 15.
            parts[i].push_back(host.at[i] - previous);
            previous = host.at[i];
        }
        // By now `previous` is the time of the last point.
        totals.push_back(previous - host.start);
    }
    std::printf("start-up parts in the process, median of %d runs\n", runs);
    for (std::size_t i = 0; i < kParts.size(); ++i)
        std::printf("  %-56s %7.1f ms\n", kParts[i].second, Median(parts[i]));
    std::printf("  %-56s %7.1f ms\n", "all of the start-up sequence", Median(totals));
    return 0;
}
