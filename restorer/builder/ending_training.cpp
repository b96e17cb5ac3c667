/*
 * Turns running text into training examples and fits one number, a vote, to each pair of feature
 * and ending. CollectExamples folds each document as if typed plain, asks the model for the
 * readings of each word and notes which ending was really written. LearnEndingVotes then goes over
 * the examples in several shuffled rounds, moving votes towards the written ending and away from
 * its rivals.
 */
#include "restorer/builder/ending_training.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "restorer/core/ending_votes.h"
#include "restorer/core/polish_letters.h"
#include "restorer/core/word_scanner.h"

namespace vantrel::restorer {
namespace {

constexpr int kRounds = 5;
constexpr double kFirstStep = 0.1;
constexpr double kStepDecay = 0.7;
constexpr double kShrink = 1e-5;  // of a vote each time it is changed, against overfitting

// A word of the running text whose forms end differently, with the ending it was written with.
struct Example {
    // The key of feature f for ending e is at e * features + f.
    std::vector<std::uint32_t> featureHashes;  // one row of keys per ending, feature by feature
    std::size_t endings = 0;
    std::size_t written = 0;  // which ending
};

std::vector<Example> CollectExamples(const std::vector<std::u16string>& documents, const ChainModel& model) {
    std::vector<Example> examples;
    for (const auto& document : documents) {
        // Word positions found in the folded text also cut the original below, so folding must
        // keep every character at its index.
        const std::u16string typed = Folded(document);
        const auto words = ScanWords(typed);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (!words[i].restorable) continue;
            const std::u16string written =
                Lower(std::u16string_view(document).substr(words[i].begin, words[i].end - words[i].begin));
            std::vector<std::u16string> endings;
            bool writtenIsAReading = false;
            for (const auto& reading :
                 model.Readings(std::u16string_view(typed).substr(words[i].begin, words[i].end - words[i].begin))) {
                writtenIsAReading = writtenIsAReading || reading.lower == written;
                std::u16string ending(VotedEnding(reading.lower));
                if (std::find(endings.begin(), endings.end(), ending) == endings.end())
                    endings.push_back(std::move(ending));
            }
            // With a single ending there is nothing to choose between, and a spelling the model
            // does not offer gives no right answer to learn from.
            if (endings.size() < 2 || !writtenIsAReading) continue;
            Example example;
            example.endings = endings.size();
            // Always found: the written form is one of the readings, so its ending was collected
            // above.
            example.written = static_cast<std::size_t>(std::find(endings.begin(), endings.end(), VotedEnding(written)) -
                                                       endings.begin());
            const auto features = EndingFeatures(typed, words, i);
            for (const auto& ending : endings) {
                for (const auto& feature : features) example.featureHashes.push_back(EndingVoteKey(feature, ending));
            }
            examples.push_back(std::move(example));
        }
    }
    return examples;
}

}  // namespace

std::unordered_map<std::uint32_t, double> LearnEndingVotes(const std::vector<std::u16string>& documents,
                                                           const ChainModel& model) {
    auto examples = CollectExamples(documents, model);
    std::unordered_map<std::uint32_t, double> votes;
    // A fixed seed, so that the shuffles do not vary from run to run.
    std::mt19937 random(2024);
    double step = kFirstStep;
    std::vector<double> scores;
    // The step shrinks each round: 0.1, 0.07, 0.049 and so on, so later rounds adjust less.
    for (int round = 0; round < kRounds; ++round, step *= kStepDecay) {
        std::shuffle(examples.begin(), examples.end(), random);
        for (const auto& example : examples) {
            // Divides evenly, as every ending got one key per feature; endings is at least 2 here.
            const std::size_t features = example.featureHashes.size() / example.endings;
            scores.assign(example.endings, 0.0);
            for (std::size_t e = 0; e < example.endings; ++e) {
                for (std::size_t f = 0; f < features; ++f) {
                    const auto found = votes.find(example.featureHashes[e * features + f]);
                    if (found != votes.end()) scores[e] += found->second;
                }
            }
            // Taking off the highest score makes the largest exponential exactly 1, so none
            // overflows and the total is never zero.
            const double most = *std::max_element(scores.begin(), scores.end());
            double total = 0;
            for (auto& score : scores) total += (score = std::exp(score - most));
            for (std::size_t e = 0; e < example.endings; ++e) {
                // The target less the softmax probability. With two endings and no votes yet, each
                // has probability 0.5, so the gradients are 0.5 and -0.5 and the first round moves
                // their votes by 0.05 and -0.05.
                const double gradient = (e == example.written ? 1.0 : 0.0) - scores[e] / total;
                for (std::size_t f = 0; f < features; ++f) {
                    // A key met for the first time starts from a vote of 0.
                    double& vote = votes[example.featureHashes[e * features + f]];
                    vote = vote * (1 - kShrink) + step * gradient;
                }
            }
        }
    }
    return votes;
}

}  // namespace vantrel::restorer
