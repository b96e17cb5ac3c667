/*
 * Maps the file, has Lexicon::FromBytes check the bytes in place, and returns both in one object,
 * so the mapping lives as long as the lexicon that reads it.
 */
#include "restorer/platform/lexicon_file.h"

namespace vantrel::restorer {

std::unique_ptr<LexiconFile> LexiconFile::Open(const std::filesystem::path& path, std::string& error) {
    auto file = MappedFile::Open(path, error);
    if (!file) return nullptr;
    std::string why;
    auto lexicon = Lexicon::FromBytes(file->Bytes(), why);
    if (!lexicon) {
        error = DisplayPath(path) + ": " + why;
        return nullptr;
    }
    return std::unique_ptr<LexiconFile>(new LexiconFile(std::move(file), *lexicon));
}

}  // namespace vantrel::restorer
