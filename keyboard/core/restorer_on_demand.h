// The restorer, its lexicon opened when first needed so that start-up never waits for it. A
// lexicon that cannot be used is said once, when the person first asks for restoring, and the
// keyboard goes on without it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "restorer/core/restorer.h"

namespace vantrel {

// Where the lexicon comes from: opened once, on first use.
class LexiconSource {
public:
    // The lexicon, or nullptr with `error` saying in a sentence why there is none. What it
    // returns stays valid for the source's life.
    virtual const restorer::Lexicon* Open(std::string& error) = 0;

protected:
    ~LexiconSource() = default;
};

class RestorerOnDemand {
public:
    using Report = std::function<void(const std::string& message)>;
    // `report` tells the person, once, that the lexicon cannot be used.
    RestorerOnDemand(LexiconSource& source, Report report) : source_(source), report_(std::move(report)) {}

    // The restorer, nullptr when the lexicon cannot be used. `askedFor`: the person has asked
    // for restoring, and hears why it cannot work; a menu merely looking does not.
    const restorer::Restorer* Get(bool askedFor);
    // False once the person has been told that the lexicon cannot be used.
    bool Usable() const { return !(unusable_ && reported_); }

private:
    LexiconSource& source_;
    Report report_;
    std::optional<restorer::Restorer> restorer_;
    bool unusable_ = false;
    bool reported_ = false;
    std::string error_;
};

}  // namespace vantrel
