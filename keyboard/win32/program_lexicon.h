// The restorer's lexicon beside the running program, opened when first asked for and kept for
// the window's life.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "keyboard/core/restorer_on_demand.h"
#include "restorer/platform/lexicon_file.h"

namespace vantrel::win32 {

class ProgramLexicon final : public LexiconSource {
public:
    // `folder` gives the folder the lexicon lies in when it is first opened.
    explicit ProgramLexicon(std::function<std::wstring()> folder) : folder_(std::move(folder)) {}

    const restorer::Lexicon* Open(std::string& error) override;

private:
    std::function<std::wstring()> folder_;
    std::unique_ptr<restorer::LexiconFile> file_;
};

}  // namespace vantrel::win32
