#include "keyboard/core/restorer_on_demand.h"

#include <utility>

namespace vantrel {

const restorer::Restorer* RestorerOnDemand::Get(bool askedFor) {
    if (!restorer_ && !unusable_) {
        if (const restorer::Lexicon* lexicon = source_.Open(error_)) restorer_.emplace(*lexicon);
        else unusable_ = true;
    }
    if (unusable_ && askedFor && !std::exchange(reported_, true)) report_(error_);
    return restorer_ ? &*restorer_ : nullptr;
}

}  // namespace vantrel
