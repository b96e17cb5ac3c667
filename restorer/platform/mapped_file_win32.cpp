#include <windows.h>

#include "restorer/platform/mapped_file.h"

namespace vantrel::restorer {
namespace {

std::string SystemMessage(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
      reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(code);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}

}  // namespace

std::unique_ptr<MappedFile> MappedFile::Open(const std::filesystem::path& path, std::string& error) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = "cannot open " + DisplayPath(path) + ": " + SystemMessage(GetLastError());
    return nullptr;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || static_cast<unsigned long long>(size.QuadPart) > SIZE_MAX) {
    error = "cannot read the size of " + DisplayPath(path);
    CloseHandle(file);
    return nullptr;
  }
  std::unique_ptr<MappedFile> mapped(new MappedFile);
  mapped->size_ = static_cast<std::size_t>(size.QuadPart);
  if (mapped->size_ > 0) {
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr) {
      error = "cannot map " + DisplayPath(path) + ": " + SystemMessage(GetLastError());
      CloseHandle(file);
      return nullptr;
    }
    mapped->mapping_handle_ = mapping;
    mapped->view_ = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (mapped->view_ == nullptr) {
      error = "cannot map " + DisplayPath(path) + ": " + SystemMessage(GetLastError());
      CloseHandle(file);
      return nullptr;  // the destructor closes the mapping
    }
  }
  // The mapping keeps the file open for as long as it lives.
  CloseHandle(file);
  return mapped;
}

MappedFile::~MappedFile() {
  if (view_ != nullptr) UnmapViewOfFile(view_);
  if (mapping_handle_ != nullptr) CloseHandle(static_cast<HANDLE>(mapping_handle_));
}

}  // namespace vantrel::restorer
