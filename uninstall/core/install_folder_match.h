// Whether a path names the install folder itself. The uninstaller removes a tree only then:
// the folder box can be changed by any program on the desktop, and a tree removal let loose on
// "C:\" or on someone else's folder deletes whatever it can reach.
#pragma once

#include <string_view>

namespace vantrel {

// Both paths are compared as absolute paths on a drive ("C:\..."): without regard to case, with
// "/" taken as "\", repeated or trailing separators ignored, and "." and ".." resolved. Anything
// else (empty, relative, drive-relative "C:", network and device paths) names no install folder.
bool NamesInstallFolder(std::wstring_view path, std::wstring_view installFolder);

// Whether two absolute paths on a drive name the same file or folder, compared as above.
bool SamePath(std::wstring_view a, std::wstring_view b);

}  // namespace vantrel
