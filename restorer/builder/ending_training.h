// Learning the ending votes (restorer/core/ending_votes.h) from running text: a logistic
// regression over the endings of each word whose forms end differently, fitted by stochastic
// gradient descent.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "restorer/core/chain_model.h"

namespace vantrel::restorer {

// Each feature's vote for each ending, by EndingVoteKey.
std::unordered_map<std::uint32_t, double> LearnEndingVotes(const std::vector<std::u16string>& documents,
                                                           const ChainModel& model);

}  // namespace vantrel::restorer
