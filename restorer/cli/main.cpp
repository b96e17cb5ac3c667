// vantrel-restore: Polish text typed without Polish letters on standard input, the same text
// with them on standard output. Every byte other than the restored letters is kept.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "common/core/install_layout.h"
#include "restorer/cli/program_folder.h"
#include "restorer/core/restorer.h"
#include "restorer/core/utf8.h"
#include "restorer/platform/lexicon_file.h"

namespace {

constexpr const char* kHelp =
    "usage: vantrel-restore [--lexicon FILE] < typed.txt > restored.txt\n"
    "\n"
    "Puts the Polish letters (ą ć ę ł ń ó ś ź ż) back into UTF-8 text typed without them,\n"
    "choosing each word's form by the words around it. Everything but those letters stays\n"
    "as it was: line ends, spaces, punctuation, words already written with Polish letters.\n"
    "\n"
    "  --lexicon FILE  the lexicon to use (default: polish.lexicon beside this program)\n"
    "  --help          this text\n"
    "\n"
    "Exit codes: 0 done; 1 no usable lexicon or a read or write error; 2 the input is not\n"
    "UTF-8 (nothing is written) or the command line is wrong.\n";

// Appends until a read brings nothing, which happens at the end and on an error alike; ferror
// tells the two apart.
bool ReadAll(std::FILE* in, std::string& bytes) {
    char buffer[1 << 16];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
    return std::ferror(in) == 0;
}

// Expects the program's name in arguments[0]. The input is read and checked before the lexicon is
// opened, so bad UTF-8 gives 2 even when the lexicon is missing too, and nothing reaches standard
// output until the whole result is ready.
int Run(const std::vector<std::string>& arguments) {
    using namespace vantrel::restorer;
#ifdef _WIN32
    // Bytes in, bytes out: no CR LF translation.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::filesystem::path lexiconPath;
    const std::size_t argc = arguments.size();
    for (std::size_t i = 1; i < argc; ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        }
        // Without a file name after it, --lexicon falls through to the unknown argument message;
        // given twice, the last one counts.
        if (argument == "--lexicon" && i + 1 < argc) {
            // Under Windows the arguments arrive here as UTF-8, while a path made from a plain
            // narrow string would be read in the system's code page.
            lexiconPath = std::filesystem::u8path(arguments[++i]);
            continue;
        }
        std::fprintf(stderr, "vantrel-restore: unknown argument '%s'\n%s", argument.c_str(), kHelp);
        return 2;
    }
    // An empty name after --lexicon also leads to the default.
    if (lexiconPath.empty()) lexiconPath = ProgramFolder(arguments[0].c_str()) / vantrel::layout::kLexiconFileName;

    std::string input;
    if (!ReadAll(stdin, input)) {
        std::fputs("vantrel-restore: cannot read standard input\n", stderr);
        return 1;
    }
    Utf8Error bad;
    const auto text = Utf8ToUtf16(input, bad);
    if (!text) {
        // The offset counts from 0 and the message from 1: a bad first byte is reported as byte 1.
        std::fprintf(stderr,
                     "vantrel-restore: line %zu is not valid UTF-8 (byte %zu of the input); nothing was written\n",
                     bad.line, bad.byteOffset + 1);
        return 2;
    }
    std::string error;
    const auto lexicon = LexiconFile::Open(lexiconPath, error);
    if (!lexicon) {
        std::fprintf(stderr, "vantrel-restore: no lexicon: %s\n", error.c_str());
        return 1;
    }
    const std::string output = Utf16ToUtf8(Restorer(lexicon->lexicon()).Restore(*text));
    // The output is buffered, so a full disk may show only at the flush; without this check the
    // program would return 0 for text that was lost.
    if (std::fwrite(output.data(), 1, output.size(), stdout) != output.size() || std::fflush(stdout) != 0) {
        std::fputs("vantrel-restore: cannot write standard output\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

#ifdef _WIN32
// The arguments as typed, whatever the system's code page: the wide command line, as UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i) {
        // wchar_t is a UTF-16 unit under Windows, so copying unit by unit keeps surrogate pairs
        // whole.
        const std::wstring_view argument(argv[i]);
        arguments.push_back(vantrel::restorer::Utf16ToUtf8(std::u16string(argument.begin(), argument.end())));
    }
    return Run(arguments);
}
#else
// The arguments are passed on as the bytes the system gave.
int main(int argc, char** argv) { return Run(std::vector<std::string>(argv, argv + argc)); }
#endif
