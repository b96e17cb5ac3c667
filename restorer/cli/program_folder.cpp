/*
 * Finds the folder of the running executable by asking the system.
 */
#include "restorer/cli/program_folder.h"

#include <system_error>

#ifdef _WIN32
#include "common/win32/module_path.h"
#endif

namespace vantrel::restorer {

std::filesystem::path ProgramFolder([[maybe_unused]] const char* argv0) {
#ifdef _WIN32
    return win32::ProgramFolder();
#else
    std::error_code error;
    // The error code keeps a missing /proc from throwing; argv0, taken against the current folder,
    // then decides.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    return std::filesystem::absolute(argv0, error).parent_path();
#endif
}

}  // namespace vantrel::restorer
