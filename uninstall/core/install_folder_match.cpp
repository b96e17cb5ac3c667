#include "uninstall/core/install_folder_match.h"

#include <optional>
#include <string>
#include <vector>

namespace vantrel {
namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

wchar_t FoldCase(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// The drive letter and the folder names below its root, case folded; nothing unless `path` is an
// absolute path on a drive letter.
std::optional<std::vector<std::wstring>> Components(std::wstring_view path) {
    if (path.size() < 3 || path[1] != L':' || !IsSeparator(path[2])) return std::nullopt;
    const wchar_t drive = FoldCase(path[0]);
    if (drive < L'a' || drive > L'z') return std::nullopt;

    std::vector<std::wstring> components{std::wstring(1, drive)};
    std::size_t start = 3;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::wstring_view name = path.substr(start, end - start);
        if (name == L"..") {
            if (components.size() > 1) components.pop_back();  // ".." at the root stays at the root
        } else if (!name.empty() && name != L".") {
            std::wstring folded;
            for (wchar_t c : name) folded += FoldCase(c);
            components.push_back(std::move(folded));
        }
        start = end + 1;
    }
    return components;
}

}  // namespace

bool NamesInstallFolder(std::wstring_view path, std::wstring_view installFolder) {
    // The install folder is never a drive's root: a root would name every file on the drive.
    const auto expected = Components(installFolder);
    return expected && expected->size() > 1 && SamePath(path, installFolder);
}

bool SamePath(std::wstring_view a, std::wstring_view b) {
    const auto first = Components(a);
    const auto second = Components(b);
    return first && second && *first == *second;
}

}  // namespace vantrel
