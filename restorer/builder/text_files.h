// Reading the builder's inputs: UTF-8 text files, the JSON list of ranked words and the forms
// of the morphological dictionary.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "restorer/builder/lexicon_building.h"

namespace vantrel::restorer {

// The whole file's bytes.
std::string ReadFileBytes(const std::filesystem::path& path);

// The whole file as UTF-16; throws naming the file and line when it is not UTF-8.
std::u16string ReadUtf16File(const std::filesystem::path& path);

// The file's non-empty lines.
std::vector<std::u16string> ReadLines(const std::filesystem::path& path);

// The strings of a JSON array of strings, in order.
std::vector<std::u16string> ReadJsonStringArray(const std::filesystem::path& path);

// The lines "form TAB lemma TAB tags" of a file; throws naming the file and line when one is not
// such a line or not UTF-8.
std::vector<TaggedForm> ReadTaggedForms(const std::filesystem::path& path);

// The documents of a text file whose documents end at page breaks.
std::vector<std::u16string> SplitDocuments(const std::u16string& text);

}  // namespace vantrel::restorer
