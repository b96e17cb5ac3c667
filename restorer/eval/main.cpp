// vantrel-restore-eval: measures the restorer on held-out Polish text. The text's Polish letters
// are taken out, it is restored, and every word is compared with the original.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "restorer/core/polish_letters.h"
#include "restorer/core/utf8.h"
#include "restorer/core/word_scanner.h"
#include "restorer/eval/measurement.h"
#include "restorer/platform/lexicon_file.h"

namespace {

// Goes to standard error with exit status 2 whenever the command line can't be used: an unknown
// option, an option missing its value, no lexicon or no text.
constexpr const char* kUsage =
    "usage: vantrel-restore-eval --lexicon FILE [options] NAME=FILE...\n"
    "  Measures each held-out text FILE (UTF-8, page breaks between documents) under NAME:\n"
    "  restored whole, and typed word by word with restoring as you type.\n"
    "  --lower-case         also measures each text typed in small letters (NAME-lower)\n"
    "  --own-threshold      also finds the as-you-type threshold that this text alone would\n"
    "                       choose for 0.5% wrong (types the text some twenty times)\n"
    "  --show-errors        prints each word restored wrongly\n"
    "  --show-typed-errors  prints each word changed wrongly as it was typed, with its doubt\n"
    "  --max-doubt D        as you type with this threshold in place of the lexicon's\n"
    "  --memory             prints the memory the lexicon adds once mapped and used (Linux)\n";

// Kilobytes of this process's memory by kind, from /proc/self/smaps_rollup.
struct MemoryUse {
    // Pages of mapped files count here too once they are touched, so the lexicon's own pages show
    // up in this figure and not in the anonymous one.
    long resident = 0;
    long anonymous = 0;  // memory backed by no file: what the program itself allocated
};

// Where the file can't be opened, as on systems without /proc, the loop never runs and both
// figures stay 0, so a difference of two measurements is 0 as well.
MemoryUse MeasureMemory() {
    MemoryUse use;
    std::ifstream in("/proc/self/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        long kilobytes = 0;
        // Skips lines whose second field is no number, such as the heading line with its address
        // range.
        if (!(fields >> key >> kilobytes)) continue;
        if (key == "Rss:") use.resident = kilobytes;
        if (key == "Anonymous:") use.anonymous = kilobytes;
    }
    return use;
}

// Splits the text at page breaks and drops empty pieces: "a\f\fb" gives "a" and "b", and an empty
// file gives no documents. A file that can't be read or isn't UTF-8 throws, which main turns into
// exit status 1.
std::vector<std::u16string> Documents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    vantrel::restorer::Utf8Error error;
    const auto text = vantrel::restorer::Utf8ToUtf16(bytes.str(), error);
    if (!text) throw std::runtime_error(path + ":" + std::to_string(error.line) + ": not UTF-8");
    std::vector<std::u16string> documents;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find(u'\f', start);
        // The last document needs no page break after it; start then becomes size + 1, which ends
        // the loop.
        if (end == std::u16string::npos) end = text->size();
        if (end > start) documents.push_back(text->substr(start, end - start));
        start = end + 1;
    }
    return documents;
}

// The memory a second copy of the lexicon adds once it is mapped and has restored `documents`.
void PrintMemory(const std::string& lexiconPath, const std::vector<std::u16string>& documents,
                 const std::string& name) {
    using namespace vantrel::restorer;
    // Has to be taken before the second Open, or the pages that opening touches would be missing
    // from the difference.
    const MemoryUse before = MeasureMemory();
    std::string error;
    const auto lexicon = LexiconFile::Open(lexiconPath, error);
    if (!lexicon) return;
    const Restorer restorer(lexicon->lexicon());
    std::size_t changed = 0;
    // Each document is copied because folding overwrites it, and the caller's text must keep its
    // Polish letters.
    for (std::u16string typed : documents) {
        for (auto& c : typed) c = FoldLetter(c);
        changed += restorer.ChangesInRange(typed, 0, typed.size()).size();
    }
    // Taken while the second lexicon is still in scope; once it is destroyed its pages are
    // unmapped and no longer count.
    const MemoryUse after = MeasureMemory();
    std::printf(
        "restore-memory: the mapped lexicon adds %ld KiB resident (file pages), %ld KiB anonymous, after %zu "
        "changes in %s\n",
        after.resident - before.resident, after.anonymous - before.anonymous, changed, name.c_str());
}

// An empty whole gives 0 instead of a division by zero. Multiplying by 100.0 first makes the
// arithmetic floating point: 1 of 8 is 12.5, not 0.
double Percent(std::size_t part, std::size_t whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

// The words restored wrongly, as "typed -> restored (written)".
void ShowErrors(const vantrel::restorer::Restorer& restorer, const std::u16string& truth) {
    using namespace vantrel::restorer;
    // Folding replaces one UTF-16 unit with one, so word offsets found in the typed text also fit
    // the truth. Using them on the restored text relies on Restore keeping the length too.
    std::u16string typed(truth);
    for (auto& c : typed) c = FoldLetter(c);
    const std::u16string restored = restorer.Restore(typed);
    for (const auto& word : ScanWords(typed)) {
        const std::size_t length = word.end - word.begin;
        // A word left alone counts as wrong too: "zolw" that stays "zolw" where the text has
        // "żółw" is printed.
        if (restored.compare(word.begin, length, truth, word.begin, length) == 0) continue;
        std::cout << "  " << Utf16ToUtf8(typed.substr(word.begin, length)) << " -> "
                  << Utf16ToUtf8(restored.substr(word.begin, length)) << " ("
                  << Utf16ToUtf8(truth.substr(word.begin, length)) << ")\n";
    }
}

// The words that as-you-type changes wrongly, as "doubt: words before | typed -> changed (written)".
void ShowTypedErrors(const vantrel::restorer::Restorer& restorer, const std::u16string& truth, double maxDoubt) {
    using namespace vantrel::restorer;
    // Types the document again with the same threshold as the counted run, so the words printed
    // are the ones counted as wrong. Offers above the threshold never reach the callback.
    TypeAsAPerson(restorer, truth, maxDoubt,
                  [&](std::u16string_view pane, std::size_t begin, std::u16string_view replacement, double doubt,
                      bool right) {
                      if (right) return;
                      // Shows up to 40 UTF-16 units of context: a word at 50 starts it at 10, a
                      // word at 12 at 0. The test keeps the unsigned subtraction from wrapping
                      // round.
                      const std::size_t shown = begin > 40 ? begin - 40 : 0;
                      std::u16string before(pane.substr(shown, begin - shown));
                      // Line breaks become spaces so that each error stays on one output line.
                      for (auto& c : before) c = c == u'\n' ? u' ' : c;
                      // The callback runs before the pane is changed, so the pane still holds the
                      // typed form at this offset. The replacement's length serves for all three
                      // forms, which relies on a change keeping the word's length.
                      std::printf("  %.3g: %s | %s -> %s (%s)\n", doubt, Utf16ToUtf8(before).c_str(),
                                  Utf16ToUtf8(pane.substr(begin, replacement.size())).c_str(),
                                  Utf16ToUtf8(replacement).c_str(),
                                  Utf16ToUtf8(truth.substr(begin, replacement.size())).c_str());
                  });
}

// Both results must come from the same documents, since the as-you-type share divides the right
// changes in one by the words with Polish letters in the other.
void Report(const std::string& name, const vantrel::restorer::Measurement& m, const vantrel::restorer::Typing& typed,
            double maxDoubt) {
    std::printf("restore %-14s words                      %zu\n", name.c_str(), m.words);
    std::printf("restore %-14s all words right            %.2f%%\n", name.c_str(), Percent(m.wordsRight, m.words));
    std::printf("restore %-14s words with Polish letters  %.2f%% right of %zu\n", name.c_str(),
                Percent(m.polishWordsRight, m.polishWords), m.polishWords);
    std::printf("restore %-14s candidate ceiling          %.2f%%\n", name.c_str(), Percent(m.withinReach, m.words));
    // The two percentages have different bases. With 200 words with Polish letters, 150 changes
    // and 3 of them wrong, it prints 73.50% changed as typed and 2.00% wrong.
    std::printf(
        "restore %-14s as you type                %.2f%% of words with Polish letters changed as typed, %zu changes, "
        "%.2f%% wrong (doubt <= %.3g)\n",
        name.c_str(), Percent(typed.changed - typed.wrong, m.polishWords), typed.changed,
        Percent(typed.wrong, typed.changed), maxDoubt);
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the lexicon or a text can't be used, and 0
// otherwise, however poor the measured results are.
int main(int argc, char** argv) {
    using namespace vantrel::restorer;
    std::string lexiconPath;
    bool showErrors = false, showTypedErrors = false, memory = false, lowerCase = false, ownThreshold = false;
    // Negative means not given, so that 0, the strictest threshold, can still be asked for.
    double givenDoubt = -1;
    std::vector<std::pair<std::string, std::string>> sets;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--lexicon" && i + 1 < argc) {
            lexiconPath = argv[++i];
        } else if (argument == "--max-doubt" && i + 1 < argc) {
            givenDoubt = std::stod(argv[++i]);
        } else if (argument == "--show-errors") {
            showErrors = true;
        } else if (argument == "--show-typed-errors") {
            showTypedErrors = true;
        } else if (argument == "--memory") {
            memory = true;
        } else if (argument == "--lower-case") {
            lowerCase = true;
        } else if (argument == "--own-threshold") {
            ownThreshold = true;
        } else if (const auto equals = argument.find('='); equals != std::string::npos && argument[0] != '-') {
            // Splits at the first equals sign, so a path may contain more of them: "a=b=c" is the
            // set "a" in file "b=c". Unknown options with an equals sign are kept out by the dash
            // test.
            sets.emplace_back(argument.substr(0, equals), argument.substr(equals + 1));
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (lexiconPath.empty() || sets.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    std::string error;
    const auto lexicon = LexiconFile::Open(lexiconPath, error);
    if (!lexicon) {
        std::cerr << "vantrel-restore-eval: " << error << "\n";
        return 1;
    }
    const Restorer restorer(lexicon->lexicon());
    const double maxDoubt = givenDoubt >= 0 ? givenDoubt : lexicon->lexicon().AutoChangeDoubt();
    try {
        for (const auto& [setName, path] : sets) {
            auto documents = Documents(path);
            // The text as written has to come first, because the second round lowers the same
            // documents in place.
            for (const bool lowered : {false, true}) {
                if (lowered && !lowerCase) break;
                const std::string name = lowered ? setName + "-lower" : setName;
                if (lowered) {
                    for (auto& document : documents) document = Lower(document);
                }
                Measurement m;
                Typing typed;
                // Documents are measured one at a time and summed, so no word is judged by context
                // from across a page break.
                for (const auto& document : documents) {
                    m += Measure(restorer, document);
                    typed += TypeAsAPerson(restorer, document, maxDoubt);
                    if (showErrors) ShowErrors(restorer, document);
                    if (showTypedErrors) ShowTypedErrors(restorer, document, maxDoubt);
                }
                Report(name, m, typed, maxDoubt);
                if (ownThreshold) {
                    // The rate 0.005 is the 0.5% of the usage text. Only the threshold comes back,
                    // so the documents are typed once more with it to get the counts; it is 0 when
                    // no threshold qualifies.
                    const double own = ChooseMaxDoubt(restorer, documents, 0.005);
                    Typing atOwn;
                    for (const auto& document : documents) atOwn += TypeAsAPerson(restorer, document, own);
                    std::printf(
                        "restore %-14s (0.5%% wrong on this text alone: doubt <= %.3g, %zu changes, %.2f%% wrong, "
                        "%.2f%% of words with Polish letters)\n",
                        name.c_str(), own, atOwn.changed, Percent(atOwn.wrong, atOwn.changed),
                        Percent(atOwn.changed - atOwn.wrong, m.polishWords));
                }
                // Runs once for each set, in the round with the text as written.
                if (memory && !lowered) PrintMemory(lexiconPath, documents, name);
            }
        }
    } catch (const std::exception& e) {
        // A failing text ends the run: reports already printed for earlier sets stand, and later
        // sets are not measured.
        std::cerr << "vantrel-restore-eval: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
