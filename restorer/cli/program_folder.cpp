#include "restorer/cli/program_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <system_error>
#include <vector>

namespace vantrel::restorer {

std::filesystem::path ProgramFolder(const char* argv0) {
#ifdef _WIN32
  (void)argv0;
  std::vector<wchar_t> name(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) return std::filesystem::path(std::wstring(name.data(), length)).parent_path();
    name.resize(name.size() * 2);
  }
#else
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
  return std::filesystem::absolute(argv0, error).parent_path();
#endif
}

}  // namespace vantrel::restorer
