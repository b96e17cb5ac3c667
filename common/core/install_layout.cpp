#include "common/core/install_layout.h"

namespace vantrel::layout {
namespace {

std::wstring Joined(std::wstring_view folder, std::wstring_view name) {
    std::wstring path(folder);
    if (!path.ends_with(L'\\')) path += L'\\';
    path += name;
    return path;
}

}  // namespace

std::vector<std::wstring_view> ProgramFiles() {
    std::vector<std::wstring_view> files(kSnippetFiles.begin(), kSnippetFiles.end());
    files.insert(files.end(), {kLexiconFileName, kNoticeFileName, kRestoreProgramFileName, kProgramFileName});
    return files;
}

const std::vector<InstalledFile>& InstalledFiles() {
    static const std::vector<InstalledFile> files = [] {
        std::vector<InstalledFile> all;
        for (std::wstring_view name : kSystemFiles)
            all.push_back({Joined(kSupportFolder, name), Joined(kSystemFolder, name), CopyRule::KeepPresent});
        all.push_back({Joined(L"\\", kUninstallProgramFileName), UninstallerPath(), CopyRule::ReplaceWhenDifferent});
        for (std::wstring_view name : ProgramFiles())
            all.push_back({Joined(kFilesFolder, name), Joined(kInstallFolder, name), CopyRule::ReplaceWhenDifferent});
        return all;
    }();
    return files;
}

bool InInstallFolder(std::wstring_view destination) {
    const std::wstring folder = std::wstring(kInstallFolder) + L"\\";
    return destination.starts_with(folder);
}

std::wstring ProgramPath() { return Joined(kInstallFolder, kProgramFileName); }

std::wstring UninstallerPath() { return Joined(kInstallFolder, kUninstallProgramFileName); }

std::wstring ShortcutPath(std::wstring_view folder) {
    return std::wstring(folder) + L"\\" + std::wstring(kShortcutName) + std::wstring(kShortcutExtension);
}

}  // namespace vantrel::layout
