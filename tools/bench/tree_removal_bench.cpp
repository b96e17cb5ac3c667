// Tree removal: the uninstaller's RemoveFolderTree, with its status label shown and repainted as
// in the program, against the system's own `cmd /c rmdir /s /q`, each on a fresh copy of the
// same tree (small files in folders) in the same run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tools/remote/keyboard_remote.h"
#include "uninstall/core/uninstall_procedure.h"
#include "uninstall/win32/form1.h"
#include "uninstall/win32/win32_file_system.h"

namespace {

using vantrel::remote::NowMs;

// Each tree holds 100 x 100 = 10,000 files, and each run makes two such trees.
constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr DWORD kTimeoutMs = 600000;

struct NoProgramsList final : vantrel::ProgramsList {
    void RemoveEntry() override {}
};

// The form needs a host, but here its reports are dropped; whether a removal was complete is
// judged by Gone instead.
struct NoHost final : vantrel::win32::UninstallHost {
    void ReportIncomplete(HWND, const std::wstring&) override {}
    void EndProgram(int) override {}
};

// Takes a copy, so sorting leaves the caller's order alone. With an even count it averages the
// middle two: 4, 1, 3, 2 gives 2.5. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The root must not exist yet, while its parent must. The first folder or file that cannot be
// created ends the work with false, and what was made up to then stays on the disk.
bool MakeTree(const std::wstring& root) {
    if (!::CreateDirectoryW(root.c_str(), nullptr)) return false;
    const char content[] = "{\\rtf1\\ansi small file}\r\n";
    for (int f = 0; f < kFolders; ++f) {
        const std::wstring folder = root + L"\\folder" + std::to_wstring(f);
        if (!::CreateDirectoryW(folder.c_str(), nullptr)) return false;
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const std::wstring path = folder + L"\\" + std::to_wstring(i) + L".rtf";
            HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                        nullptr);
            if (file == INVALID_HANDLE_VALUE) return false;
            // The size written leaves out the string's closing zero, so each file holds 25 bytes.
            DWORD written = 0;
            ::WriteFile(file, content, sizeof(content) - 1, &written, nullptr);
            ::CloseHandle(file);
        }
    }
    return true;
}

bool Gone(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES; }

// Dispatches what is already queued and returns without waiting; wmain runs no message loop of its
// own, so it calls this between steps.
void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
}

// Returns the milliseconds taken, or -1 when the root is still there afterwards. The form serves
// as the procedure's status display, so the cost of showing each status is part of the figure.
double TimeRemoveFolderTree(vantrel::win32::Form1& form, const std::wstring& root) {
    vantrel::win32::Win32FileSystem files;
    vantrel::win32::Win32Shell shell;
    NoProgramsList programs;
    // The tree stands where the install folder would: the check for its presence finds it.
    vantrel::UninstallProcedure procedure(files, shell, programs, form, root);
    const double start = NowMs();
    procedure.RemoveFolderTree(root);
    const double elapsed = NowMs() - start;
    // Messages left over from the removal are handled after the clock has been read, so they do
    // not count.
    Pump();
    return Gone(root) ? elapsed : -1;
}

// The time runs from before cmd.exe is created until it has ended, so starting the process is part
// of the figure. Returns -1 when it cannot be started, outlasts kTimeoutMs or leaves the root
// behind.
double TimeRmdir(const std::wstring& root) {
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring cmd = std::wstring(system) + L"\\cmd.exe";
    // Kept in a variable because CreateProcessW may write into the command line it is given. The
    // quotes hold a path with spaces together.
    std::wstring commandLine = L"cmd /c rmdir /s /q \"" + root + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    const double start = NowMs();
    if (!::CreateProcessW(cmd.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &info))
        return -1;
    const bool ended = ::WaitForSingleObject(info.hProcess, kTimeoutMs) == WAIT_OBJECT_0;
    const double elapsed = NowMs() - start;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    return ended && Gone(root) ? elapsed : -1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fwprintf(stderr, L"usage: tree_removal_bench WORK-FOLDER [RUNS]\n");
        return 2;
    }
    const std::wstring work = argv[1];
    // _wtoi gives 0 for text that is no number; raising that to 1 also ensures that Median gets at
    // least one value.
    const int runs = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
    ::CreateDirectoryW(work.c_str(), nullptr);

    vantrel::win32::Win32FileSystem files;
    vantrel::win32::Win32Shell shell;
    NoProgramsList programs;  // the machine's own list stays as it is
    NoHost host;
    vantrel::win32::Form1 form(files, shell, programs, host);
    if (!form.Open()) {
        std::fwprintf(stderr, L"the uninstall window could not be opened\n");
        return 1;
    }
    // The messages from opening the window are handled now, so that they do not fall into the
    // first timing.
    Pump();

    std::vector<double> treeTimes, rmdirTimes;
    for (int run = 0; run < runs; ++run) {
        const std::wstring a = work + L"\\tree-a", b = work + L"\\tree-b";
        // Both trees are made before either is timed. The names can be used again in the next run
        // because a run that leaves a tree behind ends the program.
        if (!Gone(a) || !Gone(b) || !MakeTree(a) || !MakeTree(b)) {
            std::fwprintf(stderr, L"run %d: could not make the trees in %ls\n", run + 1, work.c_str());
            return 1;
        }
        // Alternated, so that drift in the machine hits both alike.
        const bool treeFirst = run % 2 == 0;
        // Runs 0 and 2 time RemoveFolderTree first, run 1 times rmdir first.
        const double first = treeFirst ? TimeRemoveFolderTree(form, a) : TimeRmdir(b);
        const double second = treeFirst ? TimeRmdir(b) : TimeRemoveFolderTree(form, a);
        const double tree = treeFirst ? first : second, rmdir = treeFirst ? second : first;
        if (tree < 0 || rmdir < 0) {
            std::fwprintf(stderr, L"run %d: %ls left the tree behind\n", run + 1,
                          tree < 0 ? L"RemoveFolderTree" : L"rmdir");
            return 1;
        }
        treeTimes.push_back(tree);
        rmdirTimes.push_back(rmdir);
    }
    // The ratio divides our median by that of rmdir, so lower is better: 300 ms against 500 ms
    // gives 0.60.
    const double treeMedian = Median(treeTimes), rmdirMedian = Median(rmdirTimes);
    std::printf("tree removal, %d small files in %d folders, median of %d runs\n", kFolders * kFilesPerFolder,
                kFolders, runs);
    std::printf("  cmd /c rmdir /s /q:  %8.1f ms\n", rmdirMedian);
    std::printf("  RemoveFolderTree:    %8.1f ms\n", treeMedian);
    std::printf("ratio uninstall-tree = %.2f (target <= 0.6)\n", treeMedian / rmdirMedian);
    return 0;
}
