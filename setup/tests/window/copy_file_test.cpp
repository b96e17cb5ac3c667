// The setup window's chunked copy over real files.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

#include "common/win32/handles.h"
#include "setup/core/setup_error.h"
#include "setup/tests/window/setup_form_fixture.h"
#include "setup/tests/window/temp_folder.h"

namespace vantrel::setup::testing {
namespace {

// A hidden window that runs a piece of the test when a message posted to it is dispatched:
// posted before a copy, it runs at the copy's first pass over the window's events.
class PostedAction {
public:
    explicit PostedAction(std::function<void()> action) : action_(std::move(action)) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &PostedAction::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VantrelTestAction";
        ::RegisterClassW(&wc);
        hwnd_ = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::PostMessageW(hwnd_, WM_APP, 0, 0);
    }
    PostedAction(const PostedAction&) = delete;
    PostedAction& operator=(const PostedAction&) = delete;
    ~PostedAction() { ::DestroyWindow(hwnd_); }
    int runs = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<PostedAction*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message == WM_APP && self != nullptr) {
            ++self->runs;
            self->action_();
            return 0;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    std::function<void()> action_;
    HWND hwnd_ = nullptr;
};

class CopyFileTest : public SetupFormTest {
protected:
    void Copy(const std::wstring& from, const std::wstring& to, layout::CopyRule rule = layout::CopyRule::KeepPresent) {
        ::SetWindowTextW(form->TxtSrc(), from.c_str());
        ::SetWindowTextW(form->TxtDest(), to.c_str());
        form->Copy_File(rule);
    }
    SetupError CopyRaises(const std::wstring& from, const std::wstring& to,
                          layout::CopyRule rule = layout::CopyRule::KeepPresent) {
        try {
            Copy(from, to, rule);
        } catch (const SetupError& error) {
            return error;
        }
        ADD_FAILURE() << "no error";
        return SetupError(0, L"", L"");
    }
    void ExpectBothFilesClosedAndNoPartialFile() {
        EXPECT_FALSE(form->SrcFile().IsOpen());
        EXPECT_FALSE(form->DestFile().IsOpen());
        EXPECT_FALSE(Exists(destination + L".partial"));
    }

    TempFolder folder{L"vantrel-copy"};
    std::wstring source = folder.File(L"source.bin");
    std::wstring destination = folder.File(L"destination.bin");
};

TEST_F(CopyFileTest, CopiesEmptyOneChunkAndTwoChunkFilesByteForByte) {
    for (std::size_t size : {std::size_t{0}, std::size_t{10240}, std::size_t{10241}, std::size_t{100000}}) {
        ::DeleteFileW(destination.c_str());
        WriteFileBytes(source, Pattern(size));
        Copy(source, destination);
        ASSERT_TRUE(Exists(destination)) << size;
        EXPECT_EQ(ReadFileBytes(destination), Pattern(size)) << size;
        ExpectBothFilesClosedAndNoPartialFile();
    }
}

TEST_F(CopyFileTest, APresentDestinationIsLeftUntouched) {
    WriteFileBytes(source, Pattern(500));
    WriteFileBytes(destination, {'o', 'l', 'd'});
    ::SetFileAttributesW(destination.c_str(), FILE_ATTRIBUTE_READONLY);
    Copy(source, destination);
    EXPECT_EQ(ReadFileBytes(destination), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

FILETIME LastWritten(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

TEST_F(CopyFileTest, AnUpgradeReplacesADifferentFileAndLeavesAnIdenticalOneAsItWas) {
    WriteFileBytes(source, Pattern(30000));
    for (const auto& installed : {Pattern(30000, 8), Pattern(12), Pattern(70000)}) {
        WriteFileBytes(destination, installed);
        Copy(source, destination, layout::CopyRule::ReplaceWhenDifferent);
        EXPECT_EQ(ReadFileBytes(destination), Pattern(30000)) << installed.size();
        ExpectBothFilesClosedAndNoPartialFile();
    }
    // The same bytes: not even written.
    FILETIME old{};
    old.dwLowDateTime = 0x12345678;
    old.dwHighDateTime = 0x01D00000;
    {
        win32::unique_hfile file(::CreateFileW(destination.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(::SetFileTime(file.get(), nullptr, nullptr, &old));
    }
    Copy(source, destination, layout::CopyRule::ReplaceWhenDifferent);
    const FILETIME after = LastWritten(destination);
    EXPECT_EQ(::CompareFileTime(&old, &after), 0);
}

// A keyboard still running holds its program file: the upgrade stops with the file named, and
// the installed file keeps its bytes.
TEST_F(CopyFileTest, AFileAnotherProgramHoldsIsNamedAndKeepsItsBytes) {
    WriteFileBytes(source, Pattern(30000));
    WriteFileBytes(destination, Pattern(500, 6));
    const win32::unique_hfile held(
        ::CreateFileW(destination.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    for (const bool checkFirst : {true, false}) {
        SetupError error(0, L"", L"");
        try {
            if (checkFirst) {
                form->CheckReplaceable(source, destination, layout::CopyRule::ReplaceWhenDifferent);
                ADD_FAILURE() << "the check let it pass";
            } else {
                Copy(source, destination, layout::CopyRule::ReplaceWhenDifferent);
                ADD_FAILURE() << "replaced";
            }
        } catch (const SetupError& raised) {
            error = raised;
        }
        EXPECT_EQ(error.Number(), 45602) << checkFirst;
        EXPECT_TRUE(error.Description().starts_with(L"Error opening '" + destination + L"'.\r\nError ")) << checkFirst;
        EXPECT_NE(InstallFailureMessage(error).find(L"close Vantrel, then run setup again"), std::wstring::npos);
        EXPECT_EQ(ReadFileBytes(destination), Pattern(500, 6));
        ExpectBothFilesClosedAndNoPartialFile();
    }
}

TEST_F(CopyFileTest, AReadOnlyFileIsUpgradedAllTheSame) {
    WriteFileBytes(source, Pattern(3000));
    WriteFileBytes(destination, Pattern(10));
    ::SetFileAttributesW(destination.c_str(), FILE_ATTRIBUTE_READONLY);
    form->CheckReplaceable(source, destination, layout::CopyRule::ReplaceWhenDifferent);
    Copy(source, destination, layout::CopyRule::ReplaceWhenDifferent);
    EXPECT_EQ(ReadFileBytes(destination), Pattern(3000));
}

TEST_F(CopyFileTest, AHiddenOrSystemDestinationIsReplacedExactlyWithNormalAttributes) {
    WriteFileBytes(source, Pattern(3000));
    for (DWORD attributes : {DWORD{FILE_ATTRIBUTE_HIDDEN}, DWORD{FILE_ATTRIBUTE_SYSTEM},
                             DWORD{FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY}}) {
        ::SetFileAttributesW(destination.c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteFileBytes(destination, Pattern(50000, 3));  // longer than the source
        ::SetFileAttributesW(destination.c_str(), attributes);
        Copy(source, destination);
        EXPECT_EQ(ReadFileBytes(destination), Pattern(3000)) << attributes;
        const DWORD after = ::GetFileAttributesW(destination.c_str());
        EXPECT_EQ(after & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY), 0u) << attributes;
        ExpectBothFilesClosedAndNoPartialFile();
    }
}

TEST_F(CopyFileTest, AMissingSourceIsReportedBeforeAnythingIsOpenedOrMade) {
    const SetupError error = CopyRaises(source, destination);
    EXPECT_EQ(error.Number(), kFileNotFound);
    EXPECT_NE(error.Description().find(source), std::wstring::npos);
    EXPECT_FALSE(Exists(destination));
    ExpectBothFilesClosedAndNoPartialFile();
}

TEST_F(CopyFileTest, ADestinationThatCannotBeCreatedIsNamedWithTheSystemsReason) {
    WriteFileBytes(source, Pattern(10));
    const std::wstring nowhere = folder.File(L"missing\\destination.bin");
    const SetupError error = CopyRaises(source, nowhere);
    EXPECT_EQ(error.Number(), 45602);
    EXPECT_EQ(error.Description(), L"Error opening '" + nowhere + L"'.\r\nError 3\r\n" + SystemText(3));
    ExpectBothFilesClosedAndNoPartialFile();
}

TEST_F(CopyFileTest, ASourceCutShortDuringTheCopyFailsAndLeavesNoPartialFile) {
    WriteFileBytes(source, Pattern(50000));
    // After the first chunk the source loses its tail, as a failing medium would.
    PostedAction cut([&] {
        HANDLE file = ::CreateFileW(source.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        LARGE_INTEGER at{};
        at.QuadPart = 5000;
        ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
        ::SetEndOfFile(file);
        ::CloseHandle(file);
    });
    const SetupError error = CopyRaises(source, destination);
    EXPECT_EQ(cut.runs, 1);
    EXPECT_EQ(error.Number(), 45600);
    EXPECT_EQ(error.Description(), L"Unknown error.\r\nError 38\r\n" + SystemText(38));
    EXPECT_FALSE(Exists(destination));
    ExpectBothFilesClosedAndNoPartialFile();
}

TEST_F(CopyFileTest, ALeftoverPartialFileIsNeitherPresentNorKept) {
    WriteFileBytes(source, Pattern(20));
    WriteFileBytes(destination + L".partial", Pattern(40000, 5));
    ::SetFileAttributesW((destination + L".partial").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    Copy(source, destination);
    EXPECT_EQ(ReadFileBytes(destination), Pattern(20));
    ExpectBothFilesClosedAndNoPartialFile();
}

}  // namespace
}  // namespace vantrel::setup::testing
