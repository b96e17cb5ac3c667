// The chunked copy's file system, over the setup window's two file objects.
#pragma once

#include "setup/core/chunked_copy.h"
#include "setup/win32/random.h"

namespace vantrel::win32 {

class RandomCopyFiles final : public setup::CopyFileSystem {
public:
    RandomCopyFiles(Random& SrcFile, Random& DestFile) : src_(SrcFile), dest_(DestFile) {}

    bool IsPresent(const std::wstring& path) override;
    bool SameContent(const std::wstring& source, const std::wstring& destination) override;
    void CheckReplaceable(const std::wstring& path) override;
    std::uint64_t SourceSize(const std::wstring& path) override;
    void OpenSource(const std::wstring& path) override;
    void CreateTarget(const std::wstring& path) override;
    std::vector<std::uint8_t> ReadChunk(std::uint32_t byteCount) override;
    void WriteChunk(const std::vector<std::uint8_t>& bytes) override;
    void CloseSource() noexcept override;
    void FlushTarget() override;
    void CloseTarget() noexcept override;
    void MoveIntoPlace(const std::wstring& from, const std::wstring& to) override;
    void Discard(const std::wstring& path) noexcept override;

private:
    Random& src_;
    Random& dest_;
};

// A file or folder of that name that is neither hidden nor a system one; `folders` says
// whether a folder counts.
bool HasNormalAttributes(const std::wstring& path, bool folders);

}  // namespace vantrel::win32
