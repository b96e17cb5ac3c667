// The folder the running program lies in, where its lexicon is.
#pragma once

#include <filesystem>

namespace vantrel::restorer {

std::filesystem::path ProgramFolder(const char* argv0);

}  // namespace vantrel::restorer
