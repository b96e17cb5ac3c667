// The copy rule and the chunked copy of one installed file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/install_layout.h"
#include "setup/core/event_pump.h"

namespace vantrel::setup {

inline constexpr std::uint32_t kCopyChunkBytes = 10240;

// What the copy needs of the file system. The setup window implements it over its two file
// objects, SrcFile and DestFile. Failures are thrown as SetupError.
class CopyFileSystem {
public:
    // A file of that name that is neither hidden nor a system file; a folder does not count.
    virtual bool IsPresent(const std::wstring& path) = 0;
    // Both files are there and hold the same bytes; false when either cannot be read.
    virtual bool SameContent(const std::wstring& source, const std::wstring& destination) = 0;
    // Fails with the open error (45602) naming `path` when another program holds it open (a
    // running keyboard), so that it could not be replaced now.
    virtual void CheckReplaceable(const std::wstring& path) = 0;
    // The size in bytes; a missing file fails (53) before any file is opened.
    virtual std::uint64_t SourceSize(const std::wstring& path) = 0;
    virtual void OpenSource(const std::wstring& path) = 0;
    // Opens `path` as a new, empty file for writing, whatever stood under that name.
    virtual void CreateTarget(const std::wstring& path) = 0;
    // Exactly `byteCount` bytes from the source's current position; a failed or short read fails.
    virtual std::vector<std::uint8_t> ReadChunk(std::uint32_t byteCount) = 0;
    // Writes all of `bytes` at the target's current position; a failed or short write fails.
    virtual void WriteChunk(const std::vector<std::uint8_t>& bytes) = 0;
    // Writes what the target holds out to the disk, so that the rename that follows never names
    // a file whose bytes were lost to a power cut; a failure fails.
    virtual void FlushTarget() = 0;
    // Close whatever is open; never fail.
    virtual void CloseSource() noexcept = 0;
    virtual void CloseTarget() noexcept = 0;
    // Moves the complete file `from` to `to`, replacing what stands there (a hidden or system
    // file among them); the result has normal attributes. A `to` that cannot be replaced fails
    // with the open error (45602) naming it.
    virtual void MoveIntoPlace(const std::wstring& from, const std::wstring& to) = 0;
    // Removes `path` if it is there; never fails.
    virtual void Discard(const std::wstring& path) noexcept = 0;

protected:
    ~CopyFileSystem() = default;
};

// The name a destination is written under until it is complete: in the same folder, so that
// moving it into place is a rename.
std::wstring TemporaryNameFor(const std::wstring& destination);

// What copying a source to its destination takes.
enum class CopyNeed {
    Nothing,  // the destination is present and stays: kept by its rule, or the same bytes
    Create,   // nothing present under the name (a hidden or system file does not count)
    Replace,  // present with other bytes: an upgrade
};

CopyNeed NeedOf(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule,
                CopyFileSystem& files);

// Fails, naming the destination, when the copy would replace a file that another program holds
// open. Setup asks this of every file before it replaces any, so that an upgrade over a running
// keyboard stops with the old install whole.
void CheckReplaceable(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule,
                      CopyFileSystem& files);

// Copies `source` to `destination` unless NeedOf says there is nothing to do. The source goes
// in chunks of kCopyChunkBytes, the window's events passing after each chunk; it is written
// under TemporaryNameFor(destination), flushed and renamed into place when complete, so that
// the destination's name only ever holds a whole file: the one that was there, or the new one,
// even when the copy fails, is stopped or the program is ended in the middle.
// Throws SetupError on the first failure and InstallStopped when the window was closed.
void Copy_File(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule,
               CopyFileSystem& files, EventPump& pump);

}  // namespace vantrel::setup
