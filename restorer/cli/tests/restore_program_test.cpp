// vantrel-restore.exe started as a person starts it under Windows, with a lexicon in a folder
// whose name goes beyond ASCII (as "café" or a Polish name does) and such arguments: the program
// reads them from the wide command line, whatever the system's code page.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/win32/handles.h"
#include "restorer/core/utf8.h"

namespace {

namespace fs = std::filesystem;
using vantrel::win32::unique_handle;

// "/work/build/x" as Wine shows it: "Z:\work\build\x".
fs::path FromUnix(std::string_view path) {
    // Wine maps Z: to the root of the Unix file system. Each byte is widened by itself, so the
    // path must be ASCII.
    std::wstring windows = L"Z:";
    for (const char c : path) windows += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return windows;
}

std::string Utf8(std::wstring_view text) {
    return vantrel::restorer::Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

struct ProgramRun {
    // Not a code the program returns, so a run that never started cannot pass for 0, 1 or 2.
    DWORD exitCode = ~0u;
    std::string out, err;
};

class RestoreProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this process's own: CTest runs the tests side by side.
        folder_ = fs::temp_directory_path() /
                  (L"vantrel-caf\u00E9-\u0142\u00F3d\u017A-" + std::to_wstring(::GetCurrentProcessId()));
        // A folder left by an earlier process with the same id would otherwise mix its files with
        // this run's.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        lexicon_ = folder_ / L"polish.lexicon";
        fs::copy_file(FromUnix(VANTREL_FIXTURE_LEXICON), lexicon_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the program with `arguments` after its name, `input` on its standard input.
    ProgramRun Restore(const std::wstring& arguments, const std::string& input) {
        // The temporary stream closes at the end of this statement, so the input is complete on
        // disk before it is opened again below.
        std::ofstream(folder_ / L"in", std::ios::binary) << input;
        // The child can use these files only if their handles are inheritable; CreateProcessW must
        // also be told to pass them on, by its fifth argument.
        SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
        // Sharing for reading lets Read open the output files while the handles made here are
        // still open.
        const auto open = [&](const wchar_t* name, DWORD access, DWORD disposition) {
            return unique_handle(::CreateFileW((folder_ / name).c_str(), access, FILE_SHARE_READ, &inherit, disposition,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
        };
        const unique_handle in = open(L"in", GENERIC_READ, OPEN_EXISTING);
        const unique_handle out = open(L"out", GENERIC_WRITE, CREATE_ALWAYS);
        const unique_handle err = open(L"err", GENERIC_WRITE, CREATE_ALWAYS);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // Without this flag the three handles set below would be ignored.
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in.get();
        startup.hStdOutput = out.get();
        startup.hStdError = err.get();
        const std::wstring program = FromUnix(VANTREL_RESTORE_PROGRAM).wstring();
        // CreateProcessW may write into the command line, so it gets a string of its own that can
        // be changed. The quotes keep a program path with spaces in one piece.
        std::wstring commandLine = L"\"" + program + L"\" " + arguments;
        PROCESS_INFORMATION info{};
        ProgramRun run;
        if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                              &startup, &info)) {
            ADD_FAILURE() << "the program did not start: " << ::GetLastError();
            return run;
        }
        // CreateProcessW hands both handles to the caller, who must close them.
        const unique_handle process(info.hProcess), thread(info.hThread);
        // Waiting comes before reading the exit code and the files, which are final only once the
        // program has ended. After 60 seconds the test fails instead of hanging.
        EXPECT_EQ(::WaitForSingleObject(process.get(), 60000), WAIT_OBJECT_0);
        ::GetExitCodeProcess(process.get(), &run.exitCode);
        run.out = Read(L"out");
        run.err = Read(L"err");
        return run;
    }

    std::string Read(const wchar_t* name) const {
        // Binary, so that CR LF reaches the comparison as the program wrote it.
        std::ifstream file(folder_ / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    fs::path folder_, lexicon_;
};

TEST_F(RestoreProgramTest, ALexiconInAFolderNamedBeyondAsciiIsRead) {
    // The CR LF must come back unchanged, which also checks that neither stream translates line
    // ends.
    const ProgramRun run = Restore(L"--lexicon \"" + lexicon_.wstring() + L"\"", "przed sad\r\n");
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.out, "przed s\u0105d\r\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(RestoreProgramTest, ArgumentsBeyondAsciiAreNamedAsTyped) {
    const fs::path missing = folder_ / L"\u017C\u00F3\u0142w.lexicon";
    // The input is valid, so exit code 1 comes from the lexicon that is not there; the message
    // must hold its path in UTF-8.
    ProgramRun run = Restore(L"--lexicon \"" + missing.wstring() + L"\"", "zolw\n");
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(Utf8(missing.wstring())), std::string::npos) << run.err;

    // Refused while the arguments are read, before any input or lexicon is touched, hence 2 and
    // not 1.
    run = Restore(L"--\u017C\u00F3\u0142w", "zolw\n");
    EXPECT_EQ(run.exitCode, 2u);
    EXPECT_NE(run.err.find("unknown argument '--\u017C\u00F3\u0142w'"), std::string::npos) << run.err;
}

}  // namespace
