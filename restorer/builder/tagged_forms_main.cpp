// vantrel-tagged-forms: writes a Morfologik dictionary as plain text for the lexicon builder, one
// entry a line: form TAB lemma TAB tags (UTF-8), names with their capital.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "restorer/builder/morfologik_dictionary.h"
#include "restorer/builder/text_files.h"
#include "restorer/core/utf8.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-tagged-forms --dict FILE.dict --out FILE\n"
    "  --dict  a Morfologik dictionary; FILE.info beside it says how its entries are encoded\n"
    "  --out   form<TAB>lemma<TAB>tags, one entry a line\n";

// The output has no escaping, so a tab or line break inside a field would shift the columns or
// split the line, and ReadTaggedForms refuses an empty form or lemma. The conversion is made only
// to see whether it succeeds.
bool IsCleanField(const std::string& field) {
    vantrel::restorer::Utf8Error error;
    return !field.empty() && field.find_first_of("\t\r\n") == std::string::npos &&
           vantrel::restorer::Utf8ToUtf16(field, error).has_value();
}

}  // namespace

int main(int argc, char** argv) {
    namespace morfologik = vantrel::restorer::morfologik;
    std::filesystem::path dictPath, outPath;
    // Two options with their values and the program name make five. Giving one option twice leaves
    // the other path empty, which the test after the loop catches.
    bool understood = argc == 5;
    for (int i = 1; understood && i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--dict") dictPath = argv[i + 1];
        else if (option == "--out") outPath = argv[i + 1];
        else understood = false;
    }
    if (!understood || dictPath.empty() || outPath.empty()) {
        std::cerr << kUsage;
        // Wrong usage returns 2, a failed run 1.
        return 2;
    }
    try {
        const auto started = std::chrono::steady_clock::now();
        auto infoPath = dictPath;
        infoPath.replace_extension(".info");
        // ParseInfo works on views of a temporary string, which is fine because DictionaryInfo
        // keeps its own copies.
        const morfologik::DictionaryInfo info = morfologik::ParseInfo(vantrel::restorer::ReadFileBytes(infoPath));
        const std::string bytes = vantrel::restorer::ReadFileBytes(dictPath);
        const morfologik::CompactAutomaton automaton(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));

        const auto partial = outPath.string() + ".part";
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + partial);
        std::size_t written = 0, skipped = 0;
        std::string line;
        // A FormatError thrown while decoding leaves the walk and ends the run before the rename;
        // only entries with unusable fields are skipped and counted.
        automaton.ForEachSequence([&](std::string_view sequence) {
            const morfologik::Entry entry = morfologik::DecodeSequence(sequence, info);
            // Tags may be empty, so they are tested for separators alone.
            if (!IsCleanField(entry.form) || !IsCleanField(entry.lemma) ||
                entry.tags.find_first_of("\t\r\n") != std::string::npos) {
                ++skipped;
                return;
            }
            // One string serves all entries, which spares an allocation for each line.
            line.assign(entry.form).append(1, '\t').append(entry.lemma).append(1, '\t').append(entry.tags).append(1, '\n');
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            ++written;
        });
        // A failed write leaves the stream in its failed state, so one test after the walk covers
        // every line.
        if (!out.flush()) throw std::runtime_error("cannot write " + partial);
        out.close();
        // Thrown before the rename, so an empty dictionary does not replace an earlier output
        // file.
        if (written == 0) throw std::runtime_error(dictPath.string() + " holds no entries");
        std::filesystem::rename(partial, outPath);
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::cerr << "vantrel-tagged-forms: " << written << " entries of " << dictPath.string() << " written to "
                  << outPath.string() << " in " << seconds << " s";
        if (skipped != 0) std::cerr << " (" << skipped << " with an empty field, a tab or bad UTF-8 left out)";
        std::cerr << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "vantrel-tagged-forms: " << dictPath.string() << ": " << e.what() << "\n";
        return 1;
    }
}
