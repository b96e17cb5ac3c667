// A file system in memory that behaves as the system's does where the uninstaller relies on it:
// read-only files and folders refuse deletion, files in use refuse it, folders must be empty,
// and a path that runs through a link reaches the link's target. It records every call.
#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "uninstall/core/file_system.h"

namespace vantrel::testing {

// Names compare as the system compares them, without regard to case (Latin letters suffice here).
constexpr wchar_t Folded(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

struct CaseInsensitiveLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i)
            if (Folded(a[i]) != Folded(b[i])) return Folded(a[i]) < Folded(b[i]);
        return a.size() < b.size();
    }
};

class FakeFileSystem : public FileSystem {
public:
    struct Node {
        std::uint32_t attributes = kAttributeNormal;
        std::wstring linkTarget;  // for a link: where it points
        bool inUse = false;       // held open by another process
    };

    // Adds a folder and any of its parents that are missing.
    void AddFolder(const std::wstring& path, std::uint32_t attributes = kAttributeNormal) {
        AddParents(path);
        nodes_[path] = Node{kAttributeDirectory | attributes, L"", false};
    }
    void AddFile(const std::wstring& path, std::uint32_t attributes = kAttributeArchive) {
        AddParents(path);
        nodes_[path] = Node{attributes, L"", false};
    }
    // A junction or symbolic link to a folder, or a symbolic link to a file.
    void AddFolderLink(const std::wstring& path, const std::wstring& target) {
        AddParents(path);
        nodes_[path] = Node{kAttributeDirectory | kAttributeReparsePoint, target, false};
    }
    void AddFileLink(const std::wstring& path, const std::wstring& target) {
        AddParents(path);
        nodes_[path] = Node{kAttributeArchive | kAttributeReparsePoint, target, false};
    }
    void HoldOpen(const std::wstring& path) { nodes_.at(path).inUse = true; }
    void Release(const std::wstring& path) { nodes_.at(path).inUse = false; }

    bool Exists(const std::wstring& path) const { return nodes_.count(path) != 0; }
    std::uint32_t AttributesOf(const std::wstring& path) const { return nodes_.at(path).attributes; }
    // Every path under `folder`, the folder itself excluded.
    std::vector<std::wstring> Under(const std::wstring& folder) const {
        std::vector<std::wstring> paths;
        const std::wstring prefix = folder + L"\\";
        for (auto it = nodes_.lower_bound(prefix); it != nodes_.end() && StartsWith(it->first, prefix); ++it)
            paths.push_back(it->first);
        return paths;
    }

    // Every call, in order: "list F", "attributes P", "set P=A", "delete P", "rmdir P".
    std::vector<std::wstring> calls;

    std::optional<std::uint32_t> Attributes(const std::wstring& path) override {
        calls.push_back(L"attributes " + path);
        const auto it = nodes_.find(ThroughLinks(path));
        if (it == nodes_.end()) return std::nullopt;
        return it->second.attributes;
    }

    std::vector<FolderEntry> List(const std::wstring& folder) override {
        calls.push_back(L"list " + folder);
        const std::wstring real = ToTheEnd(folder);
        const auto it = nodes_.find(real);
        if (it == nodes_.end() || !(it->second.attributes & kAttributeDirectory)) return {};
        std::vector<FolderEntry> entries{{L".", kAttributeDirectory}, {L"..", kAttributeDirectory}};
        for (const auto& child : Children(real))
            entries.push_back({child.substr(real.size() + 1), nodes_.at(child).attributes});
        return entries;
    }

    bool SetAttributes(const std::wstring& path, std::uint32_t attributes) override {
        calls.push_back(L"set " + path + L"=" + std::to_wstring(attributes));
        // Followed to the end, as a careless call on a link would be.
        const auto it = nodes_.find(ToTheEnd(path));
        if (it == nodes_.end()) return false;
        constexpr std::uint32_t kFixed = kAttributeDirectory | kAttributeReparsePoint;
        it->second.attributes = (it->second.attributes & kFixed) | (attributes & ~kFixed);
        return true;
    }

    bool RemoveFile(const std::wstring& path) override {
        calls.push_back(L"delete " + path);
        const auto it = nodes_.find(ThroughLinks(path));
        if (it == nodes_.end() || it->second.inUse) return false;
        if (it->second.attributes & (kAttributeDirectory | kAttributeReadOnly)) return false;
        nodes_.erase(it);
        return true;
    }

    bool RemoveFolder(const std::wstring& path) override {
        calls.push_back(L"rmdir " + path);
        const auto it = nodes_.find(ThroughLinks(path));
        if (it == nodes_.end() || !(it->second.attributes & kAttributeDirectory)) return false;
        if (it->second.attributes & kAttributeReadOnly) return false;
        if (it->second.linkTarget.empty() && !Children(it->first).empty()) return false;
        nodes_.erase(it);
        return true;
    }

    // A running uninstaller's file (held open) is moved out of the way, unless that is refused.
    bool canSetAside = true;
    std::vector<std::wstring> setAside;

    bool RemoveUninstaller(const std::wstring& path) override {
        calls.push_back(L"remove uninstaller " + path);
        const auto it = nodes_.find(ThroughLinks(path));
        if (it == nodes_.end() || (it->second.attributes & (kAttributeDirectory | kAttributeReadOnly))) return false;
        if (it->second.inUse && !canSetAside) return false;
        if (it->second.inUse) setAside.push_back(path);
        nodes_.erase(it);
        return true;
    }

private:
    static bool StartsWith(const std::wstring& text, const std::wstring& prefix) {
        if (text.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (Folded(text[i]) != Folded(prefix[i])) return false;
        return true;
    }

    void AddParents(const std::wstring& path) {
        for (auto slash = path.find(L'\\', 3); slash != std::wstring::npos; slash = path.find(L'\\', slash + 1))
            nodes_.try_emplace(path.substr(0, slash), Node{kAttributeDirectory, L"", false});
    }

    std::vector<std::wstring> Children(const std::wstring& folder) const {
        std::vector<std::wstring> children;
        for (const auto& path : Under(folder))
            if (path.find(L'\\', folder.size() + 1) == std::wstring::npos) children.push_back(path);
        return children;
    }

    // The path with every link among its parents replaced by the link's target; the last part
    // is left as it stands, so that a call reaches the link itself.
    std::wstring ThroughLinks(const std::wstring& path) const {
        std::wstring real;
        std::size_t start = 0;
        for (auto slash = path.find(L'\\', 3); slash != std::wstring::npos; slash = path.find(L'\\', slash + 1)) {
            real += path.substr(start, slash - start);
            start = slash;
            if (const auto it = nodes_.find(real); it != nodes_.end() && !it->second.linkTarget.empty())
                real = it->second.linkTarget;
        }
        return real + path.substr(start);
    }

    // The path with every link followed, the last part's too.
    std::wstring ToTheEnd(const std::wstring& path) const {
        std::wstring real = ThroughLinks(path);
        for (auto it = nodes_.find(real); it != nodes_.end() && !it->second.linkTarget.empty(); it = nodes_.find(real))
            real = it->second.linkTarget;
        return real;
    }

    std::map<std::wstring, Node, CaseInsensitiveLess> nodes_;
};

class FakeShell : public Shell {
public:
    std::optional<std::wstring> desktop = L"C:\\users\\person\\Desktop";
    std::optional<std::wstring> startMenu = L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
    std::optional<std::wstring> DesktopFolder() override { return desktop; }
    std::optional<std::wstring> StartMenuFolder() override { return startMenu; }
};

class FakeProgramsList : public ProgramsList {
public:
    bool listed = true;
    void RemoveEntry() override { listed = false; }
};

class RecordingStatus : public StatusDisplay {
public:
    std::vector<std::wstring> shown;
    void ShowStatus(const std::wstring& text) override { shown.push_back(text); }
};

}  // namespace vantrel::testing
