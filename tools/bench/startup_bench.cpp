// Start-up to ready, seen from outside: from process start until the keyboard window waits for
// input with every snippet holder holding its letter; against a floor measured the same way in
// the same run, a program that opens one window with one rich-text pane. Given a copy of the
// keyboard in a folder without the restorer's lexicon, also the keyboard's start-up with its
// lexicon beside it against its start-up without.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tools/bench/bench_support.h"
#include "tools/remote/keyboard_remote.h"

namespace {

using vantrel::bench::Median;
using vantrel::remote::LaunchedProgram;
using vantrel::remote::NowMs;

constexpr DWORD kTimeoutMs = 60000;

// Milliseconds until `ready` holds for the started program, or a negative value on failure.
template <typename Ready>
double TimeToReady(const std::wstring& exe, Ready ready) {
    const double start = NowMs();
    LaunchedProgram program(exe, L"C:\\");
    if (!program.Started()) return -1;
    while (NowMs() - start < kTimeoutMs && program.Running()) {
        if (HWND window = ready(program)) {
            const double elapsed = NowMs() - start;
            ::PostMessageW(window, WM_CLOSE, 0, 0);
            program.WaitForExit(kTimeoutMs);
            return elapsed;
        }
        ::Sleep(1);
    }
    return -1;
}

HWND FloorReady(const LaunchedProgram& program) {
    HWND window = vantrel::remote::FindTopLevelWindow(program.Id(), L"VantrelFloor");
    return window != nullptr && ::GetDlgItem(window, 1) != nullptr ? window : nullptr;
}

HWND KeyboardReady(const LaunchedProgram& program) {
    HWND window = vantrel::remote::FindTopLevelWindow(program.Id(), L"VantrelKeyboard");
    return window != nullptr && vantrel::remote::HoldersLoaded(window) ? window : nullptr;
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
    TimeToReady(floor, FloorReady);
    TimeToReady(keyboard, KeyboardReady);

    std::vector<double> floorTimes, keyboardTimes;
    for (int i = 0; i < runs; ++i) {  // alternated, so that drift in the machine hits both alike
        const double f = TimeToReady(floor, FloorReady);
        const double k = TimeToReady(keyboard, KeyboardReady);
        if (f < 0 || k < 0) {
            std::fwprintf(stderr, L"run %d: a program did not become ready within %lu ms\n", i + 1, kTimeoutMs);
            return 1;
        }
        floorTimes.push_back(f);
        keyboardTimes.push_back(k);
    }
    const double floorMedian = Median(floorTimes), keyboardMedian = Median(keyboardTimes);
    std::printf("start-up to ready, median of %d runs\n", runs);
    std::printf("  floor (one window, one rich-text pane): %8.1f ms\n", floorMedian);
    std::printf("  keyboard (window, 93 keys, 18 snippets): %8.1f ms\n", keyboardMedian);
    std::printf("ratio startup = %.2f (target <= 1.25)\n", keyboardMedian / floorMedian);
    if (withoutLexicon.empty()) return 0;

    TimeToReady(withoutLexicon, KeyboardReady);
    std::vector<double> with, without;
    for (int i = 0; i < runs; ++i) {
        const double w = TimeToReady(keyboard, KeyboardReady);
        const double wo = TimeToReady(withoutLexicon, KeyboardReady);
        if (w < 0 || wo < 0) return 1;
        with.push_back(w);
        without.push_back(wo);
    }
    std::printf("  keyboard, its lexicon beside it:          %8.1f ms\n", Median(with));
    std::printf("  keyboard, no lexicon beside it:           %8.1f ms\n", Median(without));
    std::printf("ratio startup-lexicon = %.2f (target <= 1.05)\n", Median(with) / Median(without));
    return 0;
}
