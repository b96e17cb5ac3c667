/*
 * Maps a whole regular file read-only with mmap. The descriptor is closed before Open returns,
 * since a mapping outlives it, and the destructor unmaps the pages.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "restorer/platform/mapped_file.h"

namespace vantrel::restorer {

std::unique_ptr<MappedFile> MappedFile::Open(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + DisplayPath(path) + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat status {};
    // A directory can be opened read-only as well, so the type is checked before the size is used.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = DisplayPath(path) + " is not a regular file";
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<MappedFile> file(new MappedFile);
    file->size_ = static_cast<std::size_t>(status.st_size);
    // mmap refuses a length of 0, so an empty file keeps a null view, which Bytes gives as an
    // empty span and the destructor skips.
    if (file->size_ > 0) {
        void* view = ::mmap(nullptr, file->size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (view == MAP_FAILED) {
            error = "cannot map " + DisplayPath(path) + ": " + std::strerror(errno);
            ::close(fd);
            return nullptr;
        }
        file->view_ = view;
    }
    ::close(fd);
    return file;
}

MappedFile::~MappedFile() {
    if (view_ != nullptr) ::munmap(const_cast<void*>(view_), size_);
}

}  // namespace vantrel::restorer
