// Stand-ins for the window and the file system, recording what the install does to them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "setup/core/chunked_copy.h"
#include "setup/core/event_pump.h"
#include "setup/core/install_procedure.h"
#include "setup/core/setup_error.h"

namespace vantrel::setup::testing {

// Time moves only when the install waits for events, and by a little on every pass.
class FakeClock final : public Clock {
public:
    double now = 1000.0;
    double Seconds() override { return now; }
};

class FakePump final : public EventPump {
public:
    explicit FakePump(FakeClock* clock = nullptr) : clock_(clock) {}

    int passes = 0;
    double waited = 0;
    bool stop = false;
    // Runs on every pass with its number (1 for the first): a window event arriving then.
    std::function<void(int)> onPass;

    void DoEvents() override {
        ++passes;
        if (clock_ != nullptr) clock_->now += 0.001;
        if (onPass) onPass(passes);
    }
    void WaitForEvents(double seconds) override {
        waited += seconds;
        if (clock_ != nullptr) clock_->now += seconds;
    }
    bool StopRequested() const override { return stop; }

private:
    FakeClock* clock_;
};

struct FakeFile {
    std::vector<std::uint8_t> bytes;
    bool hidden = false;
    bool system = false;
    bool folder = false;
    std::size_t flushedBytes = 0;  // how many of the bytes a power cut would not lose
};

// Files in memory. Reads and writes may be made to fail at a given chunk.
class FakeFiles final : public CopyFileSystem {
public:
    std::map<std::wstring, FakeFile> files;
    std::vector<std::uint32_t> readLengths;
    int failReadAt = 0;   // 1 for the first read; 0 never
    int failWriteAt = 0;
    bool failCreate = false;
    std::set<std::wstring> inUse;  // held open by a running program: neither opened nor replaced
    int sizeLookups = 0;
    int opens = 0;
    int comparisons = 0;

    bool IsPresent(const std::wstring& path) override {
        const auto found = files.find(path);
        return found != files.end() && !found->second.folder && !found->second.hidden && !found->second.system;
    }
    bool SameContent(const std::wstring& source, const std::wstring& destination) override {
        ++comparisons;
        const auto a = files.find(source), b = files.find(destination);
        return a != files.end() && b != files.end() && a->second.bytes == b->second.bytes;
    }
    void CheckReplaceable(const std::wstring& path) override {
        if (inUse.count(path)) throw FileInUse(path, SystemPart(32, L"The file is in use.\r\n"));
    }
    std::uint64_t SourceSize(const std::wstring& path) override {
        ++sizeLookups;
        const auto found = files.find(path);
        if (found == files.end()) throw FileNotFound(path);
        return found->second.bytes.size();
    }
    void OpenSource(const std::wstring& path) override {
        ++opens;
        source_ = path;
        sourceOpen = true;
        position_ = 0;
    }
    void CreateTarget(const std::wstring& path) override {
        ++opens;
        if (failCreate) throw FileError(kFileOpenError, path, SystemPart(3, L"Path not found.\r\n"));
        files[path] = FakeFile{};
        target_ = path;
        targetOpen = true;
    }
    std::vector<std::uint8_t> ReadChunk(std::uint32_t byteCount) override {
        readLengths.push_back(byteCount);
        if (static_cast<int>(readLengths.size()) == failReadAt)
            throw FileError(kUnknownFileError, L"", SystemPart(23, L"Data error (cyclic redundancy check).\r\n"));
        const auto& bytes = files.at(source_).bytes;
        std::vector<std::uint8_t> chunk(bytes.begin() + static_cast<std::ptrdiff_t>(position_),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(position_ + byteCount));
        position_ += byteCount;
        return chunk;
    }
    void WriteChunk(const std::vector<std::uint8_t>& bytes) override {
        if (++writes_ == failWriteAt)
            throw FileError(kUnknownFileError, L"", SystemPart(112, L"There is not enough space on the disk.\r\n"));
        auto& target = files.at(target_).bytes;
        target.insert(target.end(), bytes.begin(), bytes.end());
    }
    void FlushTarget() override {
        FakeFile& target = files.at(target_);
        target.flushedBytes = target.bytes.size();
    }
    void CloseSource() noexcept override { sourceOpen = false; }
    void CloseTarget() noexcept override { targetOpen = false; }
    void MoveIntoPlace(const std::wstring& from, const std::wstring& to) override {
        if (inUse.count(to)) throw FileInUse(to, SystemPart(5, L"Access is denied.\r\n"));
        if (files.at(from).flushedBytes != files.at(from).bytes.size()) ++movedUnflushed;
        files[to] = files.at(from);
        files.erase(from);
    }
    void Discard(const std::wstring& path) noexcept override { files.erase(path); }

    int movedUnflushed = 0;  // files renamed into place with bytes not yet on the disk
    bool sourceOpen = false;
    bool targetOpen = false;

private:
    std::wstring source_, target_;
    std::size_t position_ = 0;
    int writes_ = 0;
};

inline std::vector<std::uint8_t> Pattern(std::size_t size, unsigned seed = 7) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i * 131 + seed) % 251);
    return bytes;
}

}  // namespace vantrel::setup::testing
