#include "setup/core/setup_error.h"

#include <gtest/gtest.h>

namespace vantrel::setup {
namespace {

const std::wstring kNotFound = SystemPart(2, L"File not found.\r\n");

TEST(SystemPartTest, IsEmptyForCodeZeroAndOtherwiseNamesTheCodeAndItsText) {
    EXPECT_EQ(SystemPart(0, L"The operation completed successfully.\r\n"), L"");
    EXPECT_EQ(kNotFound, L"\r\nError 2\r\nFile not found.\r\n");
}

struct DescriptionCase {
    std::int32_t number;
    std::wstring detail;
    std::int32_t raised;
    std::wstring description;
};

void PrintTo(const DescriptionCase& description, std::ostream* out) { *out << "error " << description.number; }

class FileErrorTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(FileErrorTest, DescribesEachNumberFromItsDetailAndTheSystemPart) {
    const SetupError error = FileError(GetParam().number, GetParam().detail, kNotFound);
    EXPECT_EQ(error.Number(), GetParam().raised);
    EXPECT_EQ(error.Source(), L"Win32File Object");
    EXPECT_EQ(error.Description(), GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FileErrorTest,
    ::testing::Values(
        DescriptionCase{45601, L"C:\\a.txt", 45601, L"The file 'C:\\a.txt' is already open.\r\nError 2\r\nFile not found.\r\n"},
        DescriptionCase{45602, L"C:\\b.txt", 45602, L"Error opening 'C:\\b.txt'.\r\nError 2\r\nFile not found.\r\n"},
        DescriptionCase{45603, L"", 45603, L"There is no open file."},
        DescriptionCase{45604, SeekErrorDetail(131), 45604, L"Seek Error.\r\nError 131.\r\n131"},
        DescriptionCase{45600, L"", 45600, L"Unknown error.\r\nError 2\r\nFile not found.\r\n"},
        DescriptionCase{12345, L"", 45600, L"Unknown error.\r\nError 2\r\nFile not found.\r\n"}));

TEST(InstallFailureMessageTest, ShowsTheNumberAndTheDescription) {
    const std::wstring text = InstallFailureMessage(FileNotFound(L"D:\\Files\\66.rtf"));
    EXPECT_NE(text.find(L"Error 53 "), std::wstring::npos) << text.size();
    EXPECT_NE(text.find(L"File not found: 'D:\\Files\\66.rtf'."), std::wstring::npos);
}

}  // namespace
}  // namespace vantrel::setup
