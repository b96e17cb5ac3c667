// The lexicon file as a program uses it: mapped, checked, and kept for the program's life.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "restorer/core/lexicon.h"
#include "restorer/platform/mapped_file.h"

namespace vantrel::restorer {

class LexiconFile {
public:
    // nullptr with `error` saying, in a sentence fit to show once, why there is no lexicon.
    static std::unique_ptr<LexiconFile> Open(const std::filesystem::path& path, std::string& error);

    const Lexicon& lexicon() const { return lexicon_; }

private:
    LexiconFile(std::unique_ptr<MappedFile> file, Lexicon lexicon) : file_(std::move(file)), lexicon_(lexicon) {}

    std::unique_ptr<MappedFile> file_;
    Lexicon lexicon_;
};

}  // namespace vantrel::restorer
