// vantrel-restore run through the shell, as a user runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// exitCode stays -1 when the shell did not exit normally, which no expected status can equal.
struct Run {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Passes the input and both outputs through files in a folder named after the running test, so
// different tests do not share one. The folder is gone again on return, so a test may call this
// more than once.
Run Restore(const std::string& input, const std::string& arguments = "--lexicon " VANTREL_FIXTURE_LEXICON) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("vantrel-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the input is on disk before the
    // shell opens it.
    std::ofstream(folder / "in", std::ios::binary) << input;
    // Paths are quoted against spaces; the arguments are not, so that the shell splits "--lexicon"
    // from its path.
    const std::string command = std::string("'") + VANTREL_RESTORE_PROGRAM + "' " + arguments + " <'" +
                                (folder / "in").string() + "' >'" + (folder / "out").string() + "' 2>'" +
                                (folder / "err").string() + "'";
    // This is a wait status, not the exit code itself, hence the macros below.
    const int status = std::system(command.c_str());
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(folder / "out");
    run.err = ReadFile(folder / "err");
    std::filesystem::remove_all(folder);
    return run;
}

TEST(CliTest, RestoresKeepingLineEndsAndTheMissingFinalNewline) {
    for (const std::string ending : {"", "\n", "\r\n"}) {
        const auto run = Restore("Zazolc gesla jazn.\r\nprzed sad\n\nw sad" + ending);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "Zażółć gęślą jaźń.\r\nprzed sąd\n\nw sad" + ending);
        EXPECT_EQ(run.err, "");
    }
}

// 0xC5 opens a two-byte sequence, but "z" cannot continue it. The two good lines before it must
// not reach the output either.
TEST(CliTest, InvalidUtf8NamesTheLineAndWritesNothing) {
    const auto run = Restore("zolw\r\nzolw\n\xC5zolw\nzolw\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("line 3 is not valid UTF-8"), std::string::npos) << run.err;
}

TEST(CliTest, ALexiconThatCannotBeUsedIsAnErrorNamingIt) {
    const auto run = Restore("zolw\n", "--lexicon /nonexistent/polish.lexicon");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("/nonexistent/polish.lexicon"), std::string::npos) << run.err;
}

TEST(CliTest, HelpSaysHowToUseIt) {
    const auto run = Restore("", "--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("usage: vantrel-restore"), std::string::npos);
    // An unknown option shares status 2 with invalid input; an unusable lexicon gives 1.
    EXPECT_EQ(Restore("", "--frobnicate").exitCode, 2);
}

}  // namespace
