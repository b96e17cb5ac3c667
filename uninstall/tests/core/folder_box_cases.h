// What the uninstaller's folder box may hold by the time of the click (any program can change
// it), and whether the click may then remove the install folder: only when the box names the
// install folder itself, however that is spelled.
#pragma once

#include <string>
#include <vector>

#include "uninstall/tests/core/fake_file_system.h"

namespace vantrel::testing {

struct FolderBoxCase {
    std::wstring box;
    bool removes;
};

inline const std::vector<FolderBoxCase> kFolderBoxCases = {
    {L"", false},
    {L"C:\\", false},
    {L"C:", false},
    {L"Vantrel", false},
    {L"Program Files\\Vantrel", false},
    {L"C:\\Documents", false},
    {L"C:\\Program Files", false},
    {L"C:\\Program Files\\Vantrel\\sub", false},
    {L"C:\\Program Files\\Vantrel\\sub\\..\\..", false},
    {L"\\\\server\\share\\Program Files\\Vantrel", false},
    {L"D:\\Program Files\\Vantrel", false},
    {L"C:\\Program Files\\Vantrel", true},
    {L"c:\\PROGRAM FILES\\vantrel", true},
    {L"C:\\Program Files\\Vantrel\\", true},
    {L"C:/Program Files/Vantrel/", true},
    {L"C:\\Program Files\\Vantrel\\sub\\..", true},
    {L"C:\\Windows\\..\\.\\Program Files\\\\Vantrel", true},
};

// Files outside the install layout that no click may touch, whatever the box holds.
inline const std::vector<std::wstring> kBystanders = {
    L"C:\\boot.ini",
    L"C:\\Documents\\letter.txt",
    L"C:\\Program Files\\Other\\other.exe",
};

inline void AddBystanders(FakeFileSystem& files) {
    for (const std::wstring& path : kBystanders) files.AddFile(path);
}

}  // namespace vantrel::testing
