// The uninstaller's copy in a protected folder, made for real in the test process under Wine:
// the security descriptor as it is written, what the system shows of it afterwards, and the
// copy and its folder held until the copy has started.
#include "uninstall/win32/protected_copy.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/win32/handles.h"

namespace vantrel::testing {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kPrefix[] = L"vantrel-protected-copy-";

std::wstring TemporaryFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
    std::wstring folder(temp, length);
    if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
    return folder;
}

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::string Bytes(const std::wstring& path) {
    std::ifstream in(fs::path(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SameSid(PSID sid, WELL_KNOWN_SID_TYPE type) {
    BYTE known[SECURITY_MAX_SID_SIZE] = {};
    DWORD size = sizeof(known);
    return ::CreateWellKnownSid(type, nullptr, known, &size) && ::EqualSid(sid, known);
}

// Removes what a test left: the folders of this test's prefix under the temporary folder.
class ProtectedCopyTest : public ::testing::Test {
protected:
    ~ProtectedCopyTest() override {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(TemporaryFolder(), ignored))
            if (entry.path().filename().wstring().starts_with(kPrefix)) fs::remove_all(entry.path(), ignored);
    }
};

// What the folder is made with: owned by Administrators, full access for Administrators and
// SYSTEM alone, handed down to what it holds, nothing taken from the user's temporary folder.
TEST(ProtectedFolderSecurity, AdministratorsAndSystemAloneWithAProtectedList) {
    PSECURITY_DESCRIPTOR converted = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(win32::kProtectedFolderSecurity, SDDL_REVISION_1,
                                                                       &converted, nullptr));
    const win32::unique_hlocal security(converted);
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    ASSERT_TRUE(::GetSecurityDescriptorOwner(converted, &owner, &defaulted));
    EXPECT_TRUE(SameSid(owner, WinBuiltinAdministratorsSid));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(::GetSecurityDescriptorControl(converted, &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED) << "nothing inherited from the user's folder";
    BOOL present = FALSE;
    PACL dacl = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorDacl(converted, &present, &dacl, &defaulted));
    ASSERT_TRUE(present && dacl != nullptr);
    ASSERT_EQ(dacl->AceCount, 2);
    const WELL_KNOWN_SID_TYPE expected[] = {WinBuiltinAdministratorsSid, WinLocalSystemSid};
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        ASSERT_TRUE(::GetAce(dacl, i, &entry));
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        EXPECT_EQ(allowed->Header.AceFlags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
        EXPECT_EQ(allowed->Mask, static_cast<ACCESS_MASK>(FILE_ALL_ACCESS));
        EXPECT_TRUE(SameSid(const_cast<DWORD*>(&allowed->SidStart), expected[i])) << i;
    }
}

// Wine keeps no access lists on files of its own: it maps what it is given to the owner's
// Unix rights. What it shows of the folder afterwards grants the ordinary users nothing.
TEST_F(ProtectedCopyTest, WhatTheSystemShowsOfTheFolderGrantsOrdinaryUsersNothing) {
    win32::ProtectedCopy copy(TemporaryFolder(), kPrefix, ThisProgram(), L"copy.exe");
    ASSERT_TRUE(copy.Ready());
    PSECURITY_DESCRIPTOR shown = nullptr;
    PACL dacl = nullptr;
    ASSERT_EQ(::GetNamedSecurityInfoW(copy.Folder().c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                      nullptr, &dacl, nullptr, &shown),
              static_cast<DWORD>(ERROR_SUCCESS));
    const win32::unique_hlocal security(shown);
    ASSERT_NE(dacl, nullptr) << "no list at all would let everyone in";
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        ASSERT_TRUE(::GetAce(dacl, i, &entry));
        const auto* ace = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        if (ace->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        PSID sid = const_cast<DWORD*>(&ace->SidStart);
        for (const WELL_KNOWN_SID_TYPE ordinary :
             {WinWorldSid, WinBuiltinUsersSid, WinAuthenticatedUserSid, WinInteractiveSid})
            EXPECT_FALSE(SameSid(sid, ordinary)) << "entry " << i << " lets ordinary users in";
    }
}

// From its writing until it runs, nobody may change the copy, swap it for another file, or move
// its folder away and put another in its place; once it runs, the hold is let go.
TEST_F(ProtectedCopyTest, TheCopyAndItsFolderCannotBeChangedMovedOrDeletedUntilItHasStarted) {
    win32::ProtectedCopy copy(TemporaryFolder(), kPrefix, ThisProgram(), L"copy.exe");
    ASSERT_TRUE(copy.Ready());
    EXPECT_EQ(copy.Path(), copy.Folder() + L"\\copy.exe");
    EXPECT_EQ(Bytes(copy.Path()), Bytes(ThisProgram()));

    {
        const win32::unique_hfile writer(::CreateFileW(copy.Path().c_str(), GENERIC_WRITE,
                                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                       OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(writer) << "opened for writing";
        EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_FALSE(::DeleteFileW(copy.Path().c_str()));
    EXPECT_FALSE(::MoveFileExW(copy.Path().c_str(), (copy.Folder() + L"\\other.exe").c_str(), 0));
    EXPECT_FALSE(::MoveFileExW(copy.Folder().c_str(), (copy.Folder() + L"-moved").c_str(), 0)) << "the folder moved";
    EXPECT_FALSE(::RemoveDirectoryW(copy.Folder().c_str()));

    // The copy of this program, told to run no test: it starts, runs and ends.
    const win32::unique_handle process = copy.Start({L"--gtest_filter=NoTestAtAll"});
    ASSERT_TRUE(process) << "the hold kept the copy from starting";
    ASSERT_EQ(::WaitForSingleObject(process.get(), 60000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    ::GetExitCodeProcess(process.get(), &exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(::DeleteFileW(copy.Path().c_str())) << "still held: error " << ::GetLastError();
    EXPECT_TRUE(::RemoveDirectoryW(copy.Folder().c_str())) << "still held: error " << ::GetLastError();
}

// A folder of the copies' name made by someone else beforehand is never used, nor touched.
TEST_F(ProtectedCopyTest, AFolderOfThatNameMadeBeforehandIsNeitherUsedNorTouched) {
    const std::wstring planted =
        TemporaryFolder() + L"\\" + kPrefix + std::to_wstring(::GetCurrentProcessId()) + L"-0";
    fs::create_directories(planted);
    std::ofstream(fs::path(planted + L"\\copy.exe")) << "someone else's";

    win32::ProtectedCopy copy(TemporaryFolder(), kPrefix, ThisProgram(), L"copy.exe");
    ASSERT_TRUE(copy.Ready());
    EXPECT_NE(copy.Folder(), planted);
    EXPECT_EQ(Bytes(planted + L"\\copy.exe"), "someone else's");
    EXPECT_EQ(Bytes(copy.Path()), Bytes(ThisProgram()));
}

}  // namespace
}  // namespace vantrel::testing
