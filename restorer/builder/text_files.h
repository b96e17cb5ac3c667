// Reading the builder's inputs: UTF-8 text files and the JSON list of ranked words.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vantrel::restorer {

// The whole file as UTF-16; throws naming the file and line when it is not UTF-8.
std::u16string ReadUtf16File(const std::filesystem::path& path);

// The file's non-empty lines.
std::vector<std::u16string> ReadLines(const std::filesystem::path& path);

// The strings of a JSON array of strings, in order.
std::vector<std::u16string> ReadJsonStringArray(const std::filesystem::path& path);

// The documents of a text file whose documents end at page breaks.
std::vector<std::u16string> SplitDocuments(const std::u16string& text);

}  // namespace vantrel::restorer
