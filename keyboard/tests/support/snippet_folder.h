// A temporary folder holding a copy of the 18 snippet files, which a test may then spoil.
#pragma once

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "keyboard/core/snippet_slots.h"

namespace vantrel::testing {

class SnippetFolder {
public:
    // Copies the snippet files found in `source` into a fresh folder named after `tag`.
    SnippetFolder(const std::filesystem::path& source, const std::wstring& tag) : source_(source) {
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        path_ = std::filesystem::path(temp) / (tag + L"-" + std::to_wstring(::GetCurrentProcessId()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        for (const SnippetSlot& slot : SnippetSlots()) CopyIn(std::wstring(slot.fileName));
    }
    SnippetFolder(const SnippetFolder&) = delete;
    SnippetFolder& operator=(const SnippetFolder&) = delete;
    ~SnippetFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    void CopyIn(const std::wstring& name) const { std::filesystem::copy_file(source_ / name, path_ / name); }
    std::wstring Path() const { return path_.wstring(); }
    std::wstring File(const wchar_t* name) const { return (path_ / name).wstring(); }
    void Remove(const wchar_t* name) const { std::filesystem::remove(path_ / name); }
    void Write(const wchar_t* name, const std::string& content) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc) << content;
    }

private:
    std::filesystem::path source_;
    std::filesystem::path path_;
};

}  // namespace vantrel::testing
