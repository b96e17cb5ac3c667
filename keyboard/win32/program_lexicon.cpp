#include "keyboard/win32/program_lexicon.h"

#include <filesystem>

#include "common/core/install_layout.h"

namespace vantrel::win32 {

const restorer::Lexicon* ProgramLexicon::Open(std::string& error) {
    if (!file_) {
        const std::filesystem::path path = std::filesystem::path(folder_()) / layout::kLexiconFileName;
        std::string why;
        file_ = restorer::LexiconFile::Open(path, why);
        if (!file_) {
            error = "Restoring Polish letters is switched off: " + why;
            return nullptr;
        }
    }
    return &file_->lexicon();
}

}  // namespace vantrel::win32
