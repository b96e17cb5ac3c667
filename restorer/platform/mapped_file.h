// A file mapped read-only into memory: the lexicon is read in place, not parsed at start-up.
// One implementation per platform (mapped_file_posix.cpp, mapped_file_win32.cpp).
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace vantrel::restorer {

// A path as UTF-8 for messages (path::string() throws on Windows for names outside the code page).
inline std::string DisplayPath(const std::filesystem::path& path) {
    const auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

class MappedFile {
public:
    // The mapped file, or nullptr with `error` naming the file and what went wrong.
    static std::unique_ptr<MappedFile> Open(const std::filesystem::path& path, std::string& error);

    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const std::byte> Bytes() const { return {static_cast<const std::byte*>(view_), size_}; }

private:
    MappedFile() = default;

    const void* view_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace vantrel::restorer
