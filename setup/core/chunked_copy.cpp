#include "setup/core/chunked_copy.h"

#include <algorithm>

#include "setup/core/setup_error.h"

namespace vantrel::setup {
namespace {

// Closes both files and removes the unfinished one, unless the copy got as far as its move.
class UnfinishedCopy {
public:
    UnfinishedCopy(CopyFileSystem& files, const std::wstring& temporary) : files_(files), temporary_(temporary) {}
    UnfinishedCopy(const UnfinishedCopy&) = delete;
    UnfinishedCopy& operator=(const UnfinishedCopy&) = delete;
    ~UnfinishedCopy() {
        files_.CloseSource();
        files_.CloseTarget();
        if (!finished_) files_.Discard(temporary_);
    }
    void Finished() { finished_ = true; }

private:
    CopyFileSystem& files_;
    const std::wstring& temporary_;
    bool finished_ = false;
};

}  // namespace

std::wstring TemporaryNameFor(const std::wstring& destination) { return destination + L".partial"; }

CopyNeed NeedOf(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule,
                CopyFileSystem& files) {
    if (!files.IsPresent(destination)) return CopyNeed::Create;
    if (rule == layout::CopyRule::KeepPresent || files.SameContent(source, destination)) return CopyNeed::Nothing;
    return CopyNeed::Replace;
}

void CheckReplaceable(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule,
                      CopyFileSystem& files) {
    if (NeedOf(source, destination, rule, files) == CopyNeed::Replace) files.CheckReplaceable(destination);
}

void Copy_File(const std::wstring& source, const std::wstring& destination, layout::CopyRule rule,
               CopyFileSystem& files, EventPump& pump) {
    if (NeedOf(source, destination, rule, files) == CopyNeed::Nothing) return;
    const std::uint64_t size = files.SourceSize(source);

    const std::wstring temporary = TemporaryNameFor(destination);
    UnfinishedCopy unfinished(files, temporary);
    files.OpenSource(source);
    try {
        files.CreateTarget(temporary);
    } catch (const SetupError& error) {
        // The file being installed is the destination, whatever name it is written under.
        if (error.Number() != kFileOpenError) throw;
        throw FileError(kFileOpenError, destination, error.SystemPart());
    }

    for (std::uint64_t copied = 0; copied < size;) {
        const auto length = static_cast<std::uint32_t>(std::min<std::uint64_t>(kCopyChunkBytes, size - copied));
        const std::vector<std::uint8_t> chunk = files.ReadChunk(length);
        copied += length;
        files.WriteChunk(chunk);
        pump.DoEvents();
        if (pump.StopRequested() && copied < size) throw InstallStopped{};
    }
    files.CloseSource();
    files.FlushTarget();
    files.CloseTarget();
    files.MoveIntoPlace(temporary, destination);
    unfinished.Finished();
    if (pump.StopRequested()) throw InstallStopped{};
}

}  // namespace vantrel::setup
