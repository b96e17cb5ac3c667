// Click-to-text, in-process: from the mouse release on a key to its letter standing in the pane,
// for a Polish-letter key (its snippet's rich text copied in) against a character key (one
// character typed) in the same run. The pane's own insertion is the floor both share.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string_view>
#include <vector>

#include "keyboard/tests/support/real_input.h"
#include "keyboard/win32/form1.h"
#include "keyboard/win32/system_keyboard_win32.h"
#include "tools/bench/bench_support.h"
#include "tools/remote/keyboard_remote.h"

namespace {

using vantrel::bench::BenchHost;
using vantrel::remote::NowMs;
namespace testing = vantrel::testing;

constexpr int kClearEvery = 50;     // the pane is emptied, untimed, so that its length stays small
constexpr double kTimeoutMs = 5000;

struct Figures {
    double median, p99;
};

Figures Summarise(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    const double median = n % 2 == 1 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    const auto p99 = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n))) - 1;
    return {median, times[std::min(p99, n - 1)]};
}

class ClickTimer {
public:
    explicit ClickTimer(vantrel::win32::Form1& form) : form_(form) {}

    // Milliseconds from the release to the letter in the pane; negative if it never came.
    double Click(std::string_view id) {
        const POINT centre = testing::KeyCentre(form_.Hwnd(), form_.Dpi(), *vantrel::FindKey(id));
        testing::MouseButtonAt(centre, testing::Button::Left, true);
        Drain();
        const int before = ::GetWindowTextLengthW(form_.Text1());
        const double start = NowMs();
        testing::MouseButton(testing::Button::Left, false);
        while (NowMs() - start < kTimeoutMs) {
            form_.DoEvents();
            if (::GetWindowTextLengthW(form_.Text1()) > before) return NowMs() - start;
        }
        return -1;
    }

    void Drain() {
        for (int quiet = 0; quiet < 2;) {
            form_.DoEvents();
            quiet = ::GetQueueStatus(QS_ALLINPUT) == 0 ? quiet + 1 : 0;
        }
    }

private:
    vantrel::win32::Form1& form_;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const int clicks = argc > 1 ? std::max(10, _wtoi(argv[1])) : 1000;
    BenchHost host;
    vantrel::win32::Win32SystemKeyboard system;
    vantrel::win32::Form1 form(host, system);
    if (!form.Open() || host.failed) return 1;
    ::SetForegroundWindow(form.Hwnd());

    ClickTimer timer(form);
    // A first round of each, uncounted, warms the caches.
    for (int i = 0; i < 20; ++i) timer.Click(i % 2 ? "R3C5" : "R4C8");

    std::vector<double> character, polish;
    for (int i = 0; i < 2 * clicks; ++i) {  // alternated, so that drift in the machine hits both alike
        if (i % kClearEvery == 0) ::SetWindowTextW(form.Text1(), L"");
        const bool isPolish = i % 2 == 1;
        const double ms = timer.Click(isPolish ? "R3C5" : "R4C8");
        if (ms < 0) {
            std::fprintf(stderr, "click %d: no letter in the pane within %.0f ms\n", i + 1, kTimeoutMs);
            return 1;
        }
        (isPolish ? polish : character).push_back(ms);
    }
    const Figures c = Summarise(character), p = Summarise(polish);
    std::printf("click-to-text, %d clicks of each, in-process\n", clicks);
    std::printf("  character key (R4C8, one character):          median %6.3f ms, p99 %6.3f ms\n", c.median, c.p99);
    std::printf("  Polish-letter key (R3C5, rich-text snippet):  median %6.3f ms, p99 %6.3f ms\n", p.median, p.p99);
    std::printf("ratio polish-click = %.2f (target <= 1.5)\n", p.median / c.median);
    ::DestroyWindow(form.Hwnd());
    return 0;
}
