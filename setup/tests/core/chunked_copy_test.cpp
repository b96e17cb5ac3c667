/*
 * Runs Copy_File and CheckReplaceable against a file system and an event pump held in memory, then
 * reads back what was done to them. A test puts files into the map by path, arranges a fault or a
 * stop where it needs one, copies, and compares the stored bytes and the counters. The cases
 * follow a copy from the presence test through reading, writing and flushing to the move into
 * place. However a copy ends, the destination must be whole or absent, and the temporary file
 * gone.
 */
#include "setup/core/chunked_copy.h"

#include <gtest/gtest.h>

#include "setup/core/setup_error.h"
#include "setup/tests/core/fakes.h"

namespace vantrel::setup::testing {
namespace {

const std::wstring kSource = L"D:\\medium\\Files\\1.rtf";
const std::wstring kDestination = L"C:\\Program Files\\Vantrel\\1.rtf";

class CopyTest : public ::testing::Test {
protected:
    void GivenSource(std::size_t size) { files.files[kSource] = FakeFile{Pattern(size)}; }
    void Copy(layout::CopyRule rule = layout::CopyRule::KeepPresent) {
        Copy_File(kSource, kDestination, rule, files, pump);
    }
    // Nothing is left open and nothing but the destination itself was added.
    void ExpectTidy() {
        EXPECT_FALSE(files.sourceOpen);
        EXPECT_FALSE(files.targetOpen);
        // The fake's CreateTarget adds the file to the map at once, so a copy that ends early has
        // to discard it to pass here.
        EXPECT_EQ(files.files.count(TemporaryNameFor(kDestination)), 0u);
    }

    FakeFiles files;
    FakePump pump;
};

struct ChunkCase {
    std::size_t size;
    std::vector<std::uint32_t> chunks;
};

void PrintTo(const ChunkCase& chunkCase, std::ostream* out) { *out << chunkCase.size << " bytes"; }

class ChunkTest : public CopyTest, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(ChunkTest, CopiesByteForByteInChunksOfAtMost10240WithEventsAfterEach) {
    GivenSource(GetParam().size);
    Copy();
    ASSERT_EQ(files.files.count(kDestination), 1u);
    EXPECT_EQ(files.files.at(kDestination).bytes, files.files.at(kSource).bytes);
    EXPECT_EQ(files.readLengths, GetParam().chunks);
    EXPECT_EQ(pump.passes, static_cast<int>(GetParam().chunks.size()));
    // The fake counts a move as unflushed when flushedBytes differs from the size at that moment,
    // so a write made after the flush is caught as well as a flush left out.
    EXPECT_EQ(files.movedUnflushed, 0) << "renamed into place before its bytes were on the disk";
    ExpectTidy();
}

// The sizes sit around the 10240 limit: exactly 10240 must not cause an empty second read, 10241
// leaves one byte for it, and 35240 is three full chunks and 4520 more. The empty file has no
// reads and no passes, yet the destination must exist afterwards.
INSTANTIATE_TEST_SUITE_P(Sizes, ChunkTest,
                         ::testing::Values(ChunkCase{0, {}}, ChunkCase{1, {1}}, ChunkCase{10240, {10240}},
                                           ChunkCase{10241, {10240, 1}},
                                           ChunkCase{30720 + 4520, {10240, 10240, 10240, 4520}}));

TEST_F(CopyTest, APresentDestinationIsLeftUntouchedAndNothingIsOpened) {
    files.files[kDestination] = FakeFile{Pattern(5, 1)};
    files.files.erase(kSource);  // not even looked at
    Copy();
    EXPECT_EQ(files.files.at(kDestination).bytes, Pattern(5, 1));
    EXPECT_EQ(files.sizeLookups, 0);
    EXPECT_EQ(files.opens, 0);
}

// Installing from a newer medium: a file that differs from the medium's is replaced, one that is
// the same is left alone, so that a repeated install copies nothing.
TEST_F(CopyTest, UnderTheUpgradeRuleOnlyADifferentFileIsReplacedAndThroughAWholeFlushedFile) {
    struct Case {
        const char* label;
        std::vector<std::uint8_t> installed;
        bool replaced;
    };
    // Pattern(25000, 99) has the size of the source but starts with 99 where the source starts
    // with 7, so a comparison by size alone would keep the old file.
    const Case cases[] = {
        {"the same bytes", Pattern(25000), false},
        {"shorter", Pattern(100), true},
        {"longer", Pattern(60000), true},
        {"same size, other bytes", Pattern(25000, 99), true},
        {"empty", {}, true},
    };
    for (const Case& c : cases) {
        // Assigning a new FakeFiles clears the map and the counters together; otherwise opens
        // would add up over the cases and the expected 2 would hold for the first replacement
        // only.
        FakeFiles fresh;
        files = fresh;
        GivenSource(25000);
        files.files[kDestination] = FakeFile{c.installed};
        Copy(layout::CopyRule::ReplaceWhenDifferent);
        EXPECT_EQ(files.files.at(kDestination).bytes, files.files.at(kSource).bytes) << c.label;
        EXPECT_EQ(files.opens, c.replaced ? 2 : 0) << c.label;
        EXPECT_EQ(files.movedUnflushed, 0) << c.label;
        ExpectTidy();
    }
}

TEST_F(CopyTest, AFileThatCannotBeReplacedIsNamedAndKeepsItsOldBytes) {
    GivenSource(30000);
    files.files[kDestination] = FakeFile{Pattern(500, 4)};
    // The fake lets the temporary file be written and refuses only the move onto the name in use.
    // The expected Error 5 comes from that move; its CheckReplaceable would give 32.
    files.inUse.insert(kDestination);
    try {
        Copy(layout::CopyRule::ReplaceWhenDifferent);
        FAIL() << "no error";
    } catch (const SetupError& error) {
        EXPECT_EQ(error.Number(), kFileOpenError);
        EXPECT_EQ(error.Description(), L"Error opening '" + kDestination + L"'.\r\nError 5\r\nAccess is denied.\r\n");
        EXPECT_NE(InstallFailureMessage(error).find(L"close Vantrel"), std::wstring::npos);
    }
    EXPECT_EQ(files.files.at(kDestination).bytes, Pattern(500, 4));
    ExpectTidy();
}

TEST_F(CopyTest, ClosingTheWindowMidUpgradeKeepsTheOldFileWhole) {
    GivenSource(50000);
    files.files[kDestination] = FakeFile{Pattern(700, 2)};
    // 50000 bytes need five chunks, so the stop after the second leaves 20480 written. Had they
    // gone to the destination itself, creating it would already have emptied the old file.
    pump.onPass = [&](int pass) { pump.stop = pass == 2; };
    EXPECT_THROW(Copy(layout::CopyRule::ReplaceWhenDifferent), InstallStopped);
    EXPECT_EQ(files.files.at(kDestination).bytes, Pattern(700, 2));
    ExpectTidy();
}

// Asked of every file before any is replaced: only a file that would really be replaced has to
// be free of other programs.
TEST_F(CopyTest, OnlyAFileThatWouldBeReplacedMustBeFreeOfOtherPrograms) {
    struct Case {
        const char* label;
        bool present;
        bool same;
        layout::CopyRule rule;
        bool refused;
    };
    const Case cases[] = {
        {"different, to upgrade", true, false, layout::CopyRule::ReplaceWhenDifferent, true},
        {"the same", true, true, layout::CopyRule::ReplaceWhenDifferent, false},
        {"not there", false, false, layout::CopyRule::ReplaceWhenDifferent, false},
        {"kept whatever it holds", true, false, layout::CopyRule::KeepPresent, false},
    };
    for (const Case& c : cases) {
        FakeFiles fresh;
        files = fresh;
        GivenSource(300);
        if (c.present) files.files[kDestination] = FakeFile{c.same ? Pattern(300) : Pattern(20)};
        // Set in every case, even for a missing file, so the fake would refuse whenever it is
        // asked; a case that is not refused therefore shows that it was not asked.
        files.inUse.insert(kDestination);
        bool refused = false;
        try {
            CheckReplaceable(kSource, kDestination, c.rule, files);
        } catch (const SetupError& error) {
            refused = true;
            EXPECT_NE(error.Description().find(kDestination), std::wstring::npos) << c.label;
        }
        EXPECT_EQ(refused, c.refused) << c.label;
        EXPECT_EQ(files.opens, 0) << c.label << ": nothing written";
    }
}

TEST_F(CopyTest, AHiddenOrSystemDestinationIsReplacedByExactlyTheSourcesBytes) {
    // The fake's IsPresent is false for a hidden or system file, so even KeepPresent copies over
    // it. The old 50000 bytes outlast the 3000 new ones, so a leftover tail would show, and the
    // attributes are gone because the moved file brings its own.
    for (const auto& [hidden, system] : {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
        GivenSource(3000);
        files.files[kDestination] = FakeFile{Pattern(50000, 9), hidden, system};
        Copy();
        const FakeFile& installed = files.files.at(kDestination);
        EXPECT_EQ(installed.bytes, files.files.at(kSource).bytes) << hidden << system;
        EXPECT_FALSE(installed.hidden || installed.system);
        ExpectTidy();
    }
}

TEST_F(CopyTest, AMissingSourceFailsBeforeAnyFileIsOpened) {
    try {
        Copy();
        FAIL() << "no error";
    } catch (const SetupError& error) {
        EXPECT_EQ(error.Number(), kFileNotFound);
        EXPECT_NE(error.Description().find(kSource), std::wstring::npos);
    }
    EXPECT_EQ(files.opens, 0);
    EXPECT_TRUE(files.files.empty());
}

TEST_F(CopyTest, ADestinationThatCannotBeCreatedIsNamedInTheError) {
    GivenSource(100);
    files.failCreate = true;
    try {
        Copy();
        FAIL() << "no error";
    } catch (const SetupError& error) {
        EXPECT_EQ(error.Number(), kFileOpenError);
        EXPECT_EQ(error.Source(), L"Win32File Object");
        EXPECT_EQ(error.Description(), L"Error opening '" + kDestination + L"'.\r\nError 3\r\nPath not found.\r\n");
    }
    ExpectTidy();
}

TEST_F(CopyTest, AFailedReadOrWriteStopsTheCopyAndLeavesNoPartialFile) {
    struct Fault {
        int readAt, writeAt;
        std::wstring systemText;
    };
    // Counting starts at 1, and 0 turns a fault off. The second read fails with one chunk already
    // written, the third write with two, and the first read before anything is written, so the
    // cleanup is tried with and without partial content.
    for (const Fault& fault : {Fault{2, 0, L"Data error"}, Fault{0, 3, L"not enough space"}, Fault{1, 0, L"Data error"}}) {
        FakeFiles fresh;
        files = fresh;
        GivenSource(50000);
        files.failReadAt = fault.readAt;
        files.failWriteAt = fault.writeAt;
        try {
            Copy();
            FAIL() << "no error";
        } catch (const SetupError& error) {
            EXPECT_EQ(error.Number(), kUnknownFileError);
            EXPECT_NE(error.Description().find(fault.systemText), std::wstring::npos) << error.Description().size();
        }
        EXPECT_EQ(files.files.count(kDestination), 0u);
        ExpectTidy();
    }
}

TEST_F(CopyTest, ClosingTheWindowMidCopyRemovesTheUnfinishedFile) {
    GivenSource(50000);
    pump.onPass = [&](int pass) { pump.stop = pass == 2; };
    EXPECT_THROW(Copy(), InstallStopped);
    EXPECT_EQ(files.readLengths.size(), 2u) << "nothing more is read";
    EXPECT_EQ(files.files.count(kDestination), 0u);
    ExpectTidy();
}

TEST_F(CopyTest, ClosingTheWindowAfterTheLastChunkCompletesTheFileThenStops) {
    GivenSource(10241);
    // 10241 bytes make two chunks, so pass 2 comes after the last one: all bytes are written by
    // then, and the file is still moved into place before InstallStopped gets out.
    pump.onPass = [&](int pass) { pump.stop = pass == 2; };
    EXPECT_THROW(Copy(), InstallStopped);
    ASSERT_EQ(files.files.count(kDestination), 1u);
    EXPECT_EQ(files.files.at(kDestination).bytes, files.files.at(kSource).bytes);
    ExpectTidy();
}

TEST_F(CopyTest, ALeftoverUnfinishedFileDoesNotCountAsPresent) {
    GivenSource(20);
    // Longer than the 20-byte source, so the copy comes out right only if the target is started
    // afresh and not written over from the front.
    files.files[TemporaryNameFor(kDestination)] = FakeFile{Pattern(40000, 3)};
    Copy();
    EXPECT_EQ(files.files.at(kDestination).bytes, files.files.at(kSource).bytes);
    ExpectTidy();
}

}  // namespace
}  // namespace vantrel::setup::testing
