// What the in-process benchmarks share: a host for the keyboard window that reads its files
// beside the benchmark and reports what could not be loaded, and the median of a run's figures.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/win32/module_path.h"
#include "keyboard/win32/form1.h"

namespace vantrel::bench {

class BenchHost final : public win32::KeyboardHost {
public:
    std::wstring ProgramFolder() override { return win32::ProgramFolder(); }
    void ReportStartupProblem(HWND, const std::wstring& message) override {
        std::fwprintf(stderr, L"%ls\n", message.c_str());
        failed = true;
    }
    void WindowClosed() override {}
    bool failed = false;
};

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace vantrel::bench
