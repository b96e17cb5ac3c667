/*
 * Maps a whole file read-only through a file handle, a mapping handle and a view. Both handles
 * close when Open returns; the view keeps the mapping alive until the destructor unmaps it.
 */
#include <windows.h>

#include "common/win32/handles.h"
#include "common/win32/system_message.h"
#include "restorer/core/utf8.h"
#include "restorer/platform/mapped_file.h"

namespace vantrel::restorer {
namespace {

// The system's sentence for the last error, as UTF-8 for a message of our own.
std::string LastErrorText() {
    const std::wstring text = win32::SystemErrorText(::GetLastError());
    // wchar_t is 16 bits wide on Windows, so the units can be copied one for one.
    return Utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

}  // namespace

std::unique_ptr<MappedFile> MappedFile::Open(const std::filesystem::path& path, std::string& error) {
    // While this handle is open, others may read, rename or delete the file but not open it for
    // writing.
    win32::unique_hfile file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        error = "cannot open " + DisplayPath(path) + ": " + LastErrorText();
        return nullptr;
    }
    LARGE_INTEGER size{};
    // The second test matters in a 32-bit program, where a 5 GiB file would not fit in size_t.
    if (!::GetFileSizeEx(file.get(), &size) || static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX) {
        error = "cannot read the size of " + DisplayPath(path);
        return nullptr;
    }
    std::unique_ptr<MappedFile> mapped(new MappedFile);
    mapped->size_ = static_cast<std::size_t>(size.QuadPart);
    // CreateFileMappingW fails on an empty file, so that case returns early with a null view.
    if (mapped->size_ == 0) return mapped;
    // The mapping keeps the file open for as long as it lives.
    win32::unique_handle mapping(::CreateFileMappingW(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping) {
        error = "cannot map " + DisplayPath(path) + ": " + LastErrorText();
        return nullptr;
    }
    // A length of 0 maps everything from the offset to the end of the file.
    mapped->view_ = ::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    if (mapped->view_ == nullptr) {
        error = "cannot map " + DisplayPath(path) + ": " + LastErrorText();
        return nullptr;
    }
    return mapped;
}

MappedFile::~MappedFile() {
    if (view_ != nullptr) ::UnmapViewOfFile(view_);
}

}  // namespace vantrel::restorer
