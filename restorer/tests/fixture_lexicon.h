// The fixture lexicon that the build makes from tests/fixture/, opened once per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "restorer/core/restorer.h"
#include "restorer/platform/lexicon_file.h"

namespace vantrel::restorer {

class FixtureLexiconTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        file_ = LexiconFile::Open(VANTREL_FIXTURE_LEXICON, error);
        ASSERT_TRUE(file_) << error;
        restorer_ = std::make_unique<Restorer>(file_->lexicon());
    }
    const Lexicon& lexicon() const { return file_->lexicon(); }
    const Restorer& restorer() const { return *restorer_; }

private:
    std::unique_ptr<LexiconFile> file_;
    std::unique_ptr<Restorer> restorer_;
};

}  // namespace vantrel::restorer
