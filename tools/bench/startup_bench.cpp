// Start-up seen from outside, from the moment the program is started: when its main function
// begins, when its window is made, shown and first painted (the points each program notes and
// answers to kMsgGetStartupTicks), and when it is ready for input, every snippet holder holding
// its letter. Against a floor measured the same way in the same run, a program that opens one
// window with one rich-text pane. Given a copy of the keyboard in a folder without the
// restorer's lexicon, also the keyboard's start-up with its lexicon beside it against without.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "keyboard/win32/control_ids.h"
#include "tools/bench/bench_support.h"
#include "tools/remote/keyboard_remote.h"

namespace {

using vantrel::bench::Median;
using vantrel::remote::LaunchedProgram;
using vantrel::remote::NowMs;

constexpr DWORD kTimeoutMs = 60000;

// The points both programs note: main begins, window made, shown, first painted.
constexpr std::array<const char*, 4> kPoints = {"main", "made", "shown", "painted"};

struct StartUp {
    std::array<double, kPoints.size()> at{};  // milliseconds from the start
    double ready = -1;                        // seen from outside; negative when it never was
};

long long Counter() {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double Frequency() {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
}

// Starts the program, waits until `ready` holds, reads its start-up points, closes it.
template <typename Ready>
StartUp Measure(const std::wstring& exe, Ready ready) {
    StartUp result;
    const double start = NowMs();
    const long long startTicks = Counter();
    LaunchedProgram program(exe, L"C:\\");
    if (!program.Started()) return result;
    while (NowMs() - start < kTimeoutMs && program.Running()) {
        if (HWND window = ready(program)) {
            result.ready = NowMs() - start;
            for (std::size_t i = 0; i < kPoints.size(); ++i) {
                const auto low = static_cast<std::uint32_t>(::SendMessageW(window, vantrel::kMsgGetStartupTicks, i, 0));
                const std::uint32_t since = low - static_cast<std::uint32_t>(startTicks);
                result.at[i] = since * 1000.0 / Frequency();
            }
            ::PostMessageW(window, WM_CLOSE, 0, 0);
            program.WaitForExit(kTimeoutMs);
            return result;
        }
        ::Sleep(1);
    }
    return result;
}

HWND FloorReady(const LaunchedProgram& program) {
    HWND window = vantrel::remote::FindTopLevelWindow(program.Id(), L"VantrelFloor");
    return window != nullptr && ::SendMessageW(window, vantrel::kMsgGetStartupTicks, 3, 0) != 0 ? window : nullptr;
}

HWND KeyboardReady(const LaunchedProgram& program) {
    HWND window = vantrel::remote::FindTopLevelWindow(program.Id(), vantrel::kForm1ClassName);
    return window != nullptr && vantrel::remote::HoldersLoaded(window) ? window : nullptr;
}

struct Medians {
    std::array<double, kPoints.size()> at{};
    double ready = 0;
};

Medians Summarise(const std::vector<StartUp>& runs) {
    Medians medians;
    for (std::size_t i = 0; i < kPoints.size(); ++i) {
        std::vector<double> values;
        for (const StartUp& run : runs) values.push_back(run.at[i]);
        medians.at[i] = Median(values);
    }
    std::vector<double> ready;
    for (const StartUp& run : runs) ready.push_back(run.ready);
    medians.ready = Median(ready);
    return medians;
}

void PrintRow(const char* name, const Medians& m, bool ready) {
    std::printf("  %-36s", name);
    for (double at : m.at) std::printf(" %8.1f", at);
    if (ready) std::printf(" %8.1f", m.ready);
    std::printf("\n");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: startup_bench KEYBOARD.EXE FLOOR.EXE [RUNS [KEYBOARD_WITHOUT_LEXICON.EXE]]\n");
        return 2;
    }
    const std::wstring keyboard = argv[1], floor = argv[2];
    const int runs = argc > 3 ? std::max(1, _wtoi(argv[3])) : 15;
    const std::wstring withoutLexicon = argc > 4 ? argv[4] : L"";

    // A first start of each warms the system's caches; it is not counted.
    Measure(floor, FloorReady);
    Measure(keyboard, KeyboardReady);
    if (!withoutLexicon.empty()) Measure(withoutLexicon, KeyboardReady);

    std::vector<StartUp> floorRuns, keyboardRuns, bareRuns;
    for (int i = 0; i < runs; ++i) {  // alternated, so that drift in the machine hits all alike
        floorRuns.push_back(Measure(floor, FloorReady));
        keyboardRuns.push_back(Measure(keyboard, KeyboardReady));
        if (!withoutLexicon.empty()) bareRuns.push_back(Measure(withoutLexicon, KeyboardReady));
        const bool failed = floorRuns.back().ready < 0 || keyboardRuns.back().ready < 0 ||
                            (!bareRuns.empty() && bareRuns.back().ready < 0);
        if (failed) {
            std::fwprintf(stderr, L"run %d: a program did not become ready within %lu ms\n", i + 1, kTimeoutMs);
            return 1;
        }
    }
    const Medians f = Summarise(floorRuns), k = Summarise(keyboardRuns);
    std::printf("start-up from the program's start, median of %d runs, in ms\n", runs);
    std::printf("  %-36s %8s %8s %8s %8s %8s\n", "", "main", "made", "shown", "painted", "ready");
    PrintRow("floor (one window, one rich-text pane)", f, false);
    PrintRow("keyboard (93 keys, 18 snippets)", k, true);
    std::printf("  keyboard minus floor, part by part: main %+.1f, main to made %+.1f, made to shown %+.1f, "
                "shown to painted %+.1f\n",
                k.at[0] - f.at[0], (k.at[1] - k.at[0]) - (f.at[1] - f.at[0]), (k.at[2] - k.at[1]) - (f.at[2] - f.at[1]),
                (k.at[3] - k.at[2]) - (f.at[3] - f.at[2]));
    std::printf("  keyboard ready for input (every snippet loaded) %.2f times the floor's painted window\n",
                k.ready / f.at[3]);
    std::printf("ratio startup = %.2f (window painted; target <= 1.25)\n", k.at[3] / f.at[3]);
    if (withoutLexicon.empty()) return 0;

    const Medians bare = Summarise(bareRuns);
    std::printf("  keyboard, its lexicon beside it: painted %.1f ms, ready %.1f ms\n", k.at[3], k.ready);
    std::printf("  keyboard, no lexicon beside it:  painted %.1f ms, ready %.1f ms\n", bare.at[3], bare.ready);
    std::printf("ratio startup-lexicon = %.2f (ready; target <= 1.05)\n", k.ready / bare.ready);
    return 0;
}
