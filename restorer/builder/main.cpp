// vantrel-lexicon-builder: builds the restorer's lexicon file from a list of word forms, running
// Polish text and a ranked word list, and tunes the as-you-type threshold on held-out text.
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "restorer/builder/lexicon_building.h"
#include "restorer/builder/text_files.h"
#include "restorer/builder/word_sources.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-lexicon-builder --out FILE --forms FILE... [--tagged-forms FILE...] [--text FILE...]\n"
    "                               [--ranked-words FILE] [--tune-text FILE...]\n"
    "  --forms         word forms, one a line (UTF-8), names with their capital\n"
    "  --tagged-forms  form TAB lemma TAB tags, one a line (UTF-8); forms --forms lacks join them\n"
    "  --text          running text written with Polish letters; page breaks end documents\n"
    "  --ranked-words  a JSON array of words, most frequent first\n"
    "  --tune-text     held-out running text on which the as-you-type threshold is chosen\n";

struct Arguments {
    std::string out;
    std::vector<std::string> forms, taggedForms, texts, tuneTexts;
    // Empty means the option was not given, and main then skips the ranked list.
    std::string rankedWords;
};

// Options come in pairs, a name and its value, and the loop steps over both. Each name takes one
// value, so two form files are given as `--forms a --forms b`. Repeating a list option adds to the
// list, while repeating --out or --ranked-words keeps the last value.
Arguments Parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // This is checked before the name is recognised, so argv[++i] below stays within argc.
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value\n" + kUsage);
        const std::string value = argv[++i];
        if (option == "--out")
            arguments.out = value;
        else if (option == "--forms")
            arguments.forms.push_back(value);
        else if (option == "--tagged-forms")
            arguments.taggedForms.push_back(value);
        else if (option == "--text")
            arguments.texts.push_back(value);
        else if (option == "--tune-text")
            arguments.tuneTexts.push_back(value);
        else if (option == "--ranked-words")
            arguments.rankedWords = value;
        else
            throw std::invalid_argument("unknown option " + option + "\n" + kUsage);
    }
    // Only these two are required; the other lists may stay empty.
    if (arguments.out.empty() || arguments.forms.empty()) throw std::invalid_argument(kUsage);
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantrel::restorer;
    try {
        const auto started = std::chrono::steady_clock::now();
        const Arguments arguments = Parse(argc, argv);
        LexiconSources sources;
        for (const auto& path : arguments.forms) {
            auto lines = ReadLines(path);
            sources.forms.insert(sources.forms.end(), std::make_move_iterator(lines.begin()),
                                 std::make_move_iterator(lines.end()));
        }
        for (const auto& path : arguments.texts) {
            // Each file is split by itself, so no document runs from the end of one file into the
            // next.
            auto documents = SplitDocuments(ReadUtf16File(path));
            sources.documents.insert(sources.documents.end(), documents.begin(), documents.end());
        }
        for (const auto& path : arguments.taggedForms) {
            auto tagged = ReadTaggedForms(path);
            sources.taggedForms.insert(sources.taggedForms.end(), std::make_move_iterator(tagged.begin()),
                                       std::make_move_iterator(tagged.end()));
        }
        // This needs the complete list in sources.forms, so it stays after the loop over the
        // --forms files.
        if (!sources.taggedForms.empty()) {
            std::cerr << "tagged forms: " << sources.taggedForms.size() << " lines, "
                      << AddFormsFillingGaps(sources.forms, sources.taggedForms) << " forms the word list lacks\n";
        }
        if (!arguments.rankedWords.empty()) {
            // The filter takes a word's position as its rank, so it must get the whole list in
            // file order.
            sources.rankedWords = WithoutPlainTypedWords(ReadJsonStringArray(arguments.rankedWords));
        }

        // The sources are moved away here and must not be read afterwards.
        auto bytes = BuildLexicon(std::move(sources), std::cerr);

        // Tuning changes the finished bytes in memory, so it has to come before they are written.
        // Without --tune-text the bytes go out as BuildLexicon returned them.
        if (!arguments.tuneTexts.empty()) {
            std::vector<std::u16string> tuneDocuments;
            for (const auto& path : arguments.tuneTexts) {
                auto documents = SplitDocuments(ReadUtf16File(path));
                tuneDocuments.insert(tuneDocuments.end(), documents.begin(), documents.end());
            }
            TuneAutoChange(bytes, tuneDocuments, std::cerr);
        }

        // The bytes go to a neighbouring .part file that is renamed at the end, so a run that
        // fails while writing leaves an earlier lexicon at --out as it was. The inner block closes
        // the stream before the rename. A leftover .part file is truncated by the next run.
        const std::string partial = arguments.out + ".part";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // A stream that failed to open, or failed during the write, is still in its failed
            // state here, so this one test covers opening, writing and flushing.
            if (!out.flush()) throw std::runtime_error("cannot write " + partial);
        }
        std::filesystem::rename(partial, arguments.out);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cerr << "wrote " << arguments.out << " in " << seconds << " s\n";
        return 0;
    } catch (const std::exception& e) {
        // Errors from Parse arrive here too, so wrong usage also ends with exit code 1.
        std::cerr << "vantrel-lexicon-builder: " << e.what() << "\n";
        return 1;
    }
}
