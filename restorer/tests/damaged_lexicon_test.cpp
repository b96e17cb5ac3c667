#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "restorer/core/lexicon.h"
#include "restorer/core/lexicon_format.h"
#include "restorer/core/restorer.h"
#include "restorer/platform/lexicon_file.h"

namespace vantrel::restorer {
namespace {

std::vector<std::byte> FixtureBytes() {
    std::ifstream in(VANTREL_FIXTURE_LEXICON, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

void SetField(std::vector<std::byte>& bytes, std::size_t offset, std::uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

TEST(DamagedLexiconTest, AMissingFileIsNamed) {
    std::string error;
    EXPECT_FALSE(LexiconFile::Open("no-such-folder/polish.lexicon", error));
    EXPECT_NE(error.find("cannot open no-such-folder/polish.lexicon"), std::string::npos) << error;
}

TEST(DamagedLexiconTest, ABadHeaderIsRefusedWithWhatIsWrong) {
    using format::Header;
    struct Case {
        const char* what;
        void (*damage)(std::vector<std::byte>&);
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", [](auto& b) { b.clear(); }, "too short"},
        {"header cut", [](auto& b) { b.resize(sizeof(Header) - 1); }, "too short"},
        {"last byte cut", [](auto& b) { b.pop_back(); }, "cut short"},
        {"foreign magic", [](auto& b) { std::memcpy(b.data(), "%PDF-1.4", 8); }, "not a Vantrel lexicon"},
        {"later version", [](auto& b) { SetField(b, offsetof(Header, version), format::kVersion + 1); },
         "format version"},
        {"transitions past the end",
         [](auto& b) { SetField(b, offsetof(Header, transitionCount), static_cast<std::uint32_t>(b.size())); },
         "damaged"},
        {"weights past the end",
         [](auto& b) { SetField(b, offsetof(Header, tokens.valuesOffset), static_cast<std::uint32_t>(b.size()) + 4); },
         "damaged"},
        {"buckets cut short",
         [](auto& b) {
             SetField(b, offsetof(Header, endingVotes.bucketsOffset), static_cast<std::uint32_t>(b.size()) - 8);
         },
         "damaged"},
        {"rows of the wrong width", [](auto& b) { SetField(b, offsetof(Header, classes.width), 3); }, "damaged"},
        {"buckets beyond reason", [](auto& b) { SetField(b, offsetof(Header, tokens.bucketBits), 40); }, "damaged"},
        {"misaligned keys", [](auto& b) { SetField(b, offsetof(Header, pairs.keysOffset), 73); }, "damaged"},
        {"doubt beyond 1", [](auto& b) { SetField(b, offsetof(Header, autoChangeDoubt), 0x40000000); }, "damaged"},
        {"root outside", [](auto& b) { SetField(b, offsetof(Header, root), 0xFFFFFF); }, "damaged"},
        {"too many symbols", [](auto& b) { SetField(b, offsetof(Header, symbolCount), 5000); }, "damaged"},
    };
    for (const auto& c : cases) {
        auto bytes = FixtureBytes();
        c.damage(bytes);
        std::string error;
        EXPECT_FALSE(Lexicon::FromBytes(bytes, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DamagedLexiconTest, AFileRefusedOnDiskNamesTheFile) {
    const auto path = std::filesystem::temp_directory_path() / "vantrel-foreign.lexicon";
    // Longer than any header, so that it is refused for what it holds, not for its length.
    std::ofstream(path, std::ios::binary) << "not a lexicon at all" << std::string(4096, ' ');
    std::string error;
    EXPECT_FALSE(LexiconFile::Open(path, error));
    EXPECT_NE(error.find("vantrel-foreign.lexicon: the file is not a Vantrel lexicon"), std::string::npos) << error;
    std::filesystem::remove(path);
}

// Garbage inside the sections opens (only the header is checked up front) and must give wrong
// answers at worst: the sanitizers watch every read.
TEST(DamagedLexiconTest, GarbageInsideTheSectionsNeverReadsOutsideTheFile) {
    const auto intact = FixtureBytes();
    ASSERT_GT(intact.size(), sizeof(format::Header));
    std::mt19937 random(20240601);
    for (int round = 0; round < 300; ++round) {
        auto bytes = intact;
        const int flips = 1 + round % 40;
        for (int i = 0; i < flips; ++i) {
            std::uniform_int_distribution<std::size_t> at(sizeof(format::Header), bytes.size() - 1);
            bytes[at(random)] = static_cast<std::byte>(random());
        }
        std::string error;
        const auto lexicon = Lexicon::FromBytes(bytes, error);
        ASSERT_TRUE(lexicon) << error;
        const Restorer restorer(*lexicon);
        const std::u16string text = u"Stanął przed sad. Zazolc gesla jazn, zolw ZOLW Lask laczka w sad";
        EXPECT_EQ(restorer.Restore(text).size(), text.size());
        restorer.Alternatives(text, 13, 16);
        restorer.WordJustTyped(u"przed sad ");
    }
}

}  // namespace
}  // namespace vantrel::restorer
