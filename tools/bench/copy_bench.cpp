// Copy throughput of the setup window's chunked copy on one large file, against the floor its
// algorithm allows (a bare loop of 10240-byte reads and writes with the same pass over the
// window's pending events after each chunk) and the system's own CopyFileW, all in one run.
// Also the longest time the window went without handling its events during the copy.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

#include "setup/core/chunked_copy.h"
#include "setup/win32/form1.h"
#include "setup/win32/random_copy_files.h"
#include "tools/remote/keyboard_remote.h"

namespace {

namespace fs = std::filesystem;
using vantrel::remote::NowMs;

// A host with nothing behind it: the benchmark calls the copy itself and needs the window only for
// its events and its two file members.
class BenchHost final : public vantrel::win32::SetupHost {
public:
    std::wstring SetupFolder() override { return {}; }
    void ReportFailure(HWND, const std::wstring&) override {}
    void WindowClosed(int) override {}
};

// The window's own pass over its events, timed: the longest stretch between two passes.
class TimedPump final : public vantrel::setup::EventPump {
public:
    // Keeps a reference, so the form must outlive the pump.
    explicit TimedPump(vantrel::win32::Form1& form) : form_(form) {}
    // Has to come before the copy: `last_` begins at 0, and the first gap would otherwise be the
    // whole clock reading. Finish counts the stretch after the last pass.
    void Start() { last_ = NowMs(); }
    void Finish() { Mark(); }
    double LongestGapMs() const { return longest_; }

    // Marked before the events are handled, so a gap runs from the start of one pass to the start
    // of the next. Passes starting at 10 and 14 ms give 4 ms, even if the first took 1 ms itself.
    void DoEvents() override {
        Mark();
        form_.DoEvents();
    }
    // Not marked, so time spent waiting here counts towards the current gap.
    void WaitForEvents(double seconds) override { form_.WaitForEvents(seconds); }
    bool StopRequested() const override { return form_.StopRequested(); }

private:
    void Mark() {
        const double now = NowMs();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }
    vantrel::win32::Form1& form_;
    double last_ = 0, longest_ = 0;
};

// Writes whole blocks of 1 MiB, so a size between two multiples would be rounded up; wmain asks
// for whole MiB.
void MakeSource(const std::wstring& path, std::uint64_t bytes) {
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::vector<std::uint8_t> block(1 << 20);
    // A pattern that repeats every 251 bytes: 0, 131, then 262 % 251 = 11, and so on.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 131 % 251);
    for (std::uint64_t written = 0; written < bytes; written += block.size()) {
        DWORD done = 0;
        ::WriteFile(file, block.data(), static_cast<DWORD>(block.size()), &done, nullptr);
    }
    ::CloseHandle(file);
}

// The caller deletes the destination first, so KeepPresent finds no earlier file. `longestGapMs`
// is only ever raised, which carries the worst gap across rounds.
double CopyFileAsBuilt(vantrel::win32::Form1& form, const std::wstring& from, const std::wstring& to,
                       double& longestGapMs) {
    vantrel::win32::RandomCopyFiles files(form.SrcFile(), form.DestFile());
    TimedPump pump(form);
    const double start = NowMs();
    pump.Start();
    vantrel::setup::Copy_File(from, to, vantrel::layout::CopyRule::KeepPresent, files, pump);
    pump.Finish();
    longestGapMs = std::max(longestGapMs, pump.LongestGapMs());
    return NowMs() - start;
}

// Opening and closing both files is inside the timing. The chunk size is the copy's own constant,
// so the two loops stay comparable if it changes.
double Floor(vantrel::win32::Form1& form, const std::wstring& from, const std::wstring& to) {
    const double start = NowMs();
    HANDLE in = ::CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    HANDLE out = ::CreateFileW(to.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    std::vector<std::uint8_t> chunk(vantrel::setup::kCopyChunkBytes);
    for (;;) {
        DWORD read = 0, written = 0;
        // At the end of the file ReadFile succeeds with 0 bytes. The last chunk may be short: with
        // 10240-byte chunks, 1 MiB is 102 full ones and one of 4096, hence the write of `read`
        // bytes.
        if (!::ReadFile(in, chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr) || read == 0) break;
        ::WriteFile(out, chunk.data(), read, &written, nullptr);
        form.DoEvents();
    }
    ::CloseHandle(in);
    ::CloseHandle(out);
    return NowMs() - start;
}

double SystemCopy(const std::wstring& from, const std::wstring& to) {
    const double start = NowMs();
    ::CopyFileW(from.c_str(), to.c_str(), FALSE);
    return NowMs() - start;
}

// Sorts its own copy and takes the upper middle value for an even count: the third smallest of
// four. The list must not be empty, which the minimum of one round ensures.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Text that is no number parses as 0 and is raised to 1 MiB; the round count below is treated
    // alike.
    const std::uint64_t mib = argc > 1 ? std::max(1ul, std::wcstoul(argv[1], nullptr, 10)) : 256;
    const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
    const std::uint64_t bytes = mib << 20;

    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    // The process id keeps benchmarks running at the same time out of each other's files.
    const fs::path folder = fs::path(temp) / (L"vantrel-copy-bench-" + std::to_wstring(::GetCurrentProcessId()));
    fs::create_directories(folder);
    const std::wstring source = (folder / L"source.bin").wstring();
    const std::wstring destination = (folder / L"destination.bin").wstring();
    MakeSource(source, bytes);

    BenchHost host;
    vantrel::win32::Form1 form(host);
    if (!form.Open()) {
        std::fprintf(stderr, "the setup window could not be made\n");
        return 1;
    }
    // Handles what opening the window left waiting, so that it doesn't fall into the first timed
    // copy.
    form.DoEvents();

    std::vector<double> built, floor, system;
    double longestGapMs = 0;
    SystemCopy(source, destination);  // warms the caches; not counted
    for (int round = 0; round < rounds; ++round) {  // alternated, so that drift hits all three alike
        ::DeleteFileW(destination.c_str());
        // The deletions between copies are untimed, and let each method create its file afresh
        // instead of overwriting one.
        built.push_back(CopyFileAsBuilt(form, source, destination, longestGapMs));
        ::DeleteFileW(destination.c_str());
        floor.push_back(Floor(form, source, destination));
        ::DeleteFileW(destination.c_str());
        system.push_back(SystemCopy(source, destination));
    }
    ::DestroyWindow(form.Hwnd());
    // With an error code remove_all reports failure without throwing, so a file still in use can't
    // cost the figures printed below.
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    // 256 MiB in 500 ms gives 512 MiB/s.
    const auto rate = [&](double ms) { return static_cast<double>(mib) / (ms / 1000.0); };
    const double builtRate = rate(Median(built)), floorRate = rate(Median(floor)), systemRate = rate(Median(system));
    std::printf("copy throughput on a %llu MiB file, median of %d runs\n", static_cast<unsigned long long>(mib), rounds);
    std::printf("  Copy_File (10240-byte chunks, events after each):  %8.1f MiB/s\n", builtRate);
    std::printf("  floor (bare 10240-byte ReadFile/WriteFile, events): %8.1f MiB/s\n", floorRate);
    std::printf("  CopyFileW, for reference:                          %8.1f MiB/s\n", systemRate);
    // The worst gap of all rounds together, not a median.
    std::printf("  longest time the setup window went without handling its events: %.1f ms\n", longestGapMs);
    // Rates, so higher is better: if the floor takes 90 ms and Copy_File 100 ms, the ratio is 0.9.
    std::printf("ratio copy = %.2f (target >= 0.9)\n", builtRate / floorRate);
    return 0;
}
