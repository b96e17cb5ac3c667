// A copy of a program that is to run with administrator rights from the temporary folder. The
// temporary folder is the user's: any program of the user could swap a copy made there in the
// ordinary way between its writing and its start, and have its own program started elevated.
// So the copy goes into a new folder that only Administrators and SYSTEM can write (an explicit
// protected access list, nothing inherited from the user's folder), created and opened in one
// step so that no one can put another folder in its place; the folder is held without delete
// sharing, so that it cannot be renamed, and the copy is held without write or delete sharing
// from its writing until the copy has been started.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/win32/handles.h"

namespace vantrel::win32 {

// The folder's security descriptor: owned by Administrators; full access for Administrators and
// SYSTEM only, given on to everything in it; protected from what the parent folder would hand down.
inline constexpr wchar_t kProtectedFolderSecurity[] = L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)";

class ProtectedCopy {
public:
    // Makes a new folder under `parent` named `prefix` followed by a number, and writes the copy
    // of `program` into it as `name`. Ready() tells whether it worked.
    ProtectedCopy(const std::wstring& parent, const std::wstring& prefix, const std::wstring& program,
                  const std::wstring& name);
    ProtectedCopy(const ProtectedCopy&) = delete;
    ProtectedCopy& operator=(const ProtectedCopy&) = delete;
    ~ProtectedCopy() = default;

    // Made and held, not yet started.
    bool Ready() const { return static_cast<bool>(heldCopy_); }
    const std::wstring& Folder() const { return folder_; }
    const std::wstring& Path() const { return path_; }

    // Starts the copy with `arguments` in its own folder, passing on this program's standard
    // handles, and lets go of the copy and its folder once it runs. The process, or an empty
    // handle when it could not be started (the copy and its folder are then removed).
    unique_handle Start(const std::vector<std::wstring>& arguments);

private:
    void Discard();

    std::wstring folder_;
    std::wstring path_;
    unique_hfile heldFolder_;
    unique_hfile heldCopy_;
};

}  // namespace vantrel::win32
