// The file class over real files.
#include "setup/win32/random.h"

#include <gtest/gtest.h>

#include <functional>

#include "setup/core/setup_error.h"
#include "setup/tests/window/temp_folder.h"

namespace vantrel::setup::testing {
namespace {

using win32::Random;

class RandomTest : public ::testing::Test {
protected:
    TempFolder folder{L"vantrel-random"};
    std::wstring file = folder.File(L"data.bin");
    Random random;
};

// Runs `call` and returns the error it raised.
SetupError Raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const SetupError& error) {
        return error;
    }
    ADD_FAILURE() << "no error raised";
    return SetupError(0, L"", L"");
}

TEST_F(RandomTest, OpeningWhileAFileIsOpenNamesTheOpenFileAndKeepsItOpen) {
    random.OpenFile(file);
    const std::wstring other = folder.File(L"other.bin");
    for (const auto& open : {std::function<void()>([&] { random.OpenFile(other); }),
                             std::function<void()>([&] { random.OpenFileRead(other); })}) {
        const SetupError error = Raised(open);
        EXPECT_EQ(error.Number(), 45601);
        EXPECT_EQ(error.Source(), L"Win32File Object");
        EXPECT_EQ(error.Description().rfind(L"The file '" + file + L"' is already open.", 0), 0u);
        EXPECT_TRUE(random.IsOpen());
        EXPECT_EQ(random.FileName(), file);
    }
    EXPECT_FALSE(Exists(other));
}

TEST_F(RandomTest, AMissingFileFailsToOpenForReadingWithTheSystemsReason) {
    const SetupError error = Raised([&] { random.OpenFileRead(file); });
    EXPECT_EQ(error.Number(), 45602);
    EXPECT_EQ(error.Description(), L"Error opening '" + file + L"'.\r\nError 2\r\n" + SystemText(2));
    EXPECT_FALSE(random.IsOpen());
}

TEST_F(RandomTest, AFileInAMissingFolderFailsToOpenAndTheObjectStaysClosed) {
    const std::wstring nowhere = folder.File(L"no such folder\\data.bin");
    const SetupError error = Raised([&] { random.OpenFile(nowhere); });
    EXPECT_EQ(error.Number(), 45602);
    EXPECT_EQ(error.Description(), L"Error opening '" + nowhere + L"'.\r\nError 3\r\n" + SystemText(3));
    EXPECT_FALSE(random.IsOpen());
    EXPECT_EQ(Raised([&] { (void)random.FileName(); }).Number(), 45603);
}

TEST_F(RandomTest, EveryOperationOnAClosedObjectRaisesThereIsNoOpenFile) {
    const std::vector<std::function<void()>> operations{
        [&] { (void)random.FileHandle(); },      [&] { (void)random.FileName(); },
        [&] { (void)random.AutoFlush(); },       [&] { random.AutoFlush(true); },
        [&] { random.CloseFile(); },             [&] { (void)random.ReadBytes(1); },
        [&] { random.WriteBytes({1, 2}); },      [&] { random.Flush(); },
        [&] { random.SeekAbsolute(0, 0); },      [&] { random.SeekRelative(1); },
    };
    random.OpenFile(file);
    random.CloseFile();  // closed again, not merely never opened
    for (std::size_t i = 0; i < operations.size(); ++i) {
        ::SetLastError(ERROR_ACCESS_DENIED);  // a code left over is not part of this error
        const SetupError error = Raised(operations[i]);
        EXPECT_EQ(error.Number(), 45603) << "operation " << i;
        EXPECT_EQ(error.Description(), L"There is no open file.") << "operation " << i;
    }
    EXPECT_FALSE(random.IsOpen());
}

TEST_F(RandomTest, AutoFlushIsSetOnlyWhileAFileIsOpenAndClearedByClosing) {
    random.OpenFile(file);
    EXPECT_FALSE(random.AutoFlush());
    random.AutoFlush(true);
    EXPECT_TRUE(random.AutoFlush());
    random.WriteBytes({1, 2, 3});
    random.CloseFile();
    random.OpenFile(file);
    EXPECT_FALSE(random.AutoFlush());
    EXPECT_EQ(random.ReadBytes(3), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(RandomTest, OpeningKeepsTheContentAndStartsAtTheBeginning) {
    WriteFileBytes(file, {'a', 'b', 'c', 'd', 'e', 'f'});
    random.OpenFile(file);
    random.WriteBytes({'X', 'Y'});
    random.CloseFile();
    EXPECT_EQ(ReadFileBytes(file), (std::vector<std::uint8_t>{'X', 'Y', 'c', 'd', 'e', 'f'}));

    const std::wstring fresh = folder.File(L"fresh.bin");
    random.OpenFile(fresh);
    random.CloseFile();
    EXPECT_TRUE(ReadFileBytes(fresh).empty()) << "a missing file is created empty";
}

TEST_F(RandomTest, SeeksMoveThePositionAndARefusedSeekRaises45604) {
    const std::vector<std::uint8_t> content = Pattern(100);
    WriteFileBytes(file, content);
    random.OpenFile(file);
    random.SeekAbsolute(0, 10);
    EXPECT_EQ(random.ReadBytes(3), std::vector<std::uint8_t>(content.begin() + 10, content.begin() + 13));
    random.SeekRelative(-8);
    EXPECT_EQ(random.ReadBytes(1)[0], content[5]);

    // The low part counts as unsigned: 0x80000000 is two gigabytes, not a negative offset.
    random.SeekAbsolute(0, INT32_MIN);
    LARGE_INTEGER position{};
    ::SetFilePointerEx(random.FileHandle(), {}, &position, FILE_CURRENT);
    EXPECT_EQ(position.QuadPart, 0x80000000LL);

    random.SeekAbsolute(0, 0);
    const SetupError error = Raised([&] { random.SeekRelative(-1); });
    EXPECT_EQ(error.Number(), 45604);
    EXPECT_EQ(error.Description(), L"Seek Error.\r\nError 131.\r\n131");
}

TEST_F(RandomTest, AShortReadIsAnErrorWithTheSystemPart) {
    WriteFileBytes(file, Pattern(10));
    random.OpenFileRead(file);
    const SetupError error = Raised([&] { (void)random.ReadBytes(20); });
    EXPECT_EQ(error.Number(), 45600);
    EXPECT_EQ(error.Description(), L"Unknown error.\r\nError 38\r\n" + SystemText(38));
    EXPECT_EQ(Raised([&] { (void)random.ReadBytes(0); }).Number(), 45600);
}

TEST_F(RandomTest, TheWriterSharesTheFileWithNoOneTheReaderWithEveryone) {
    random.OpenFile(file);
    HANDLE other = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(other, INVALID_HANDLE_VALUE);
    random.CloseFile();

    random.OpenFileRead(file);
    other = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(other, INVALID_HANDLE_VALUE);
    ::CloseHandle(other);
}

TEST_F(RandomTest, AnObjectThatGoesClosesItsFile) {
    {
        Random writer;
        writer.OpenFile(file);
    }
    random.OpenFile(file);  // shared with no one: would fail while the first handle lived
    EXPECT_TRUE(random.IsOpen());
}

}  // namespace
}  // namespace vantrel::setup::testing
