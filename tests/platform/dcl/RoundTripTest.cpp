#include "platform/dcl/Dcl.h"

#include "IndependentDecoder.h"
#include "StreamBits.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace dcltest;

namespace {

struct Sample
{
    const char* name;
    std::vector<uint8_t> data;
};

// Data of the kinds the containers see, and data that drives the matcher to its limits.
std::vector<Sample> Samples(unsigned dictionarySize)
{
    std::vector<Sample> s;
    s.push_back({"empty", {}});
    s.push_back({"one byte", {0xE5}});
    s.push_back({"short text", Bytes("Årsredovisning för räkenskapsåret 2013")});
    s.push_back({"one byte repeated", std::vector<uint8_t>(10000, 'a')});
    std::vector<uint8_t> twoBytePeriod, textPeriod;
    for (int i = 0; i < 5000; ++i)
        twoBytePeriod.push_back(static_cast<uint8_t>("ab"[i % 2]));
    for (int i = 0; i < 3000; ++i)
        textPeriod.push_back(static_cast<uint8_t>("0123456789\r\n"[i % 12]));
    s.push_back({"two-byte period", twoBytePeriod});
    s.push_back({"text period", textPeriod});
    // A random block repeated exactly at the dictionary's reach, and one byte too far.
    std::vector<uint8_t> block = RandomBytes(dictionarySize, 7);
    std::vector<uint8_t> atReach = block;
    atReach.insert(atReach.end(), block.begin(), block.end());
    s.push_back({"repeat at dictionary reach", atReach});
    std::vector<uint8_t> pastReach = block;
    pastReach.push_back('x');
    pastReach.insert(pastReach.end(), block.begin(), block.end());
    s.push_back({"repeat past dictionary reach", pastReach});
    // Pairs that recur around 256 bytes back, the reach of a two-byte match.
    std::vector<uint8_t> pairs = RandomBytes(4000, 11);
    for (std::size_t i = 256; i + 1 < pairs.size(); i += 97) {
        pairs[i] = pairs[i - 256];
        pairs[i + 1] = pairs[i - 255];
        pairs[i + 40] = pairs[i - 217];
        pairs[i + 41] = pairs[i - 216];
    }
    s.push_back({"pairs near 256 back", pairs});
    s.push_back({"random", RandomBytes(100000, 3)});
    s.push_back({"closing-like 1 MB", ClosingLikeData(1 << 20, 5)});
    return s;
}

struct Mode
{
    dcl::LiteralMode literals;
    unsigned dictionarySize;
};

class RoundTrip : public testing::TestWithParam<Mode>
{
};

} // namespace

TEST_P(RoundTrip, BothDecodersGiveTheOriginal)
{
    const Mode mode = GetParam();
    // libdynamite reads only the plain-literal mode (it answers "not implemented" to coded
    // literals); the coded mode shares the length and distance codes and the matcher with it.
    const bool independent =
        CIndependentDecoder::Get().Available() && mode.literals == dcl::LiteralMode::Binary;
    for (const Sample& sample : Samples(mode.dictionarySize)) {
        SCOPED_TRACE(sample.name);
        std::vector<uint8_t> packed;
        ASSERT_EQ(dcl::ImplodeBuffer(sample.data.data(), sample.data.size(), packed,
                                     mode.literals, mode.dictionarySize),
                  dcl::Result::Ok);
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(packed[0], static_cast<uint8_t>(mode.literals));
        EXPECT_EQ(64u << packed[1], mode.dictionarySize);

        std::vector<uint8_t> back;
        ASSERT_EQ(dcl::ExplodeBuffer(packed.data(), packed.size(), back), dcl::Result::Ok);
        EXPECT_TRUE(back == sample.data);
        if (independent) {
            const auto other = CIndependentDecoder::Get().Decode(packed);
            ASSERT_TRUE(other.has_value());
            EXPECT_TRUE(*other == sample.data);
        }
    }
    if (!CIndependentDecoder::Get().Available())
        GTEST_SKIP() << "libdynamite is not installed: checked by our own decoder only";
}

INSTANTIATE_TEST_SUITE_P(Modes, RoundTrip,
                         testing::Values(Mode{dcl::LiteralMode::Ascii, 2048},
                                         Mode{dcl::LiteralMode::Binary, 1024},
                                         Mode{dcl::LiteralMode::Ascii, 4096},
                                         Mode{dcl::LiteralMode::Binary, 4096}));

// The matcher must really find what is there: repeats shrink to the longest matches the format
// allows (518 bytes in about 24 bits), the closing
// text to a fraction, a block repeated at the dictionary's reach is stored about once.
TEST(Implode, FindsTheMatches)
{
    auto packedSize = [](const std::vector<uint8_t>& data, unsigned dictionarySize) {
        std::vector<uint8_t> packed;
        EXPECT_EQ(dcl::ImplodeBuffer(data.data(), data.size(), packed, dcl::LiteralMode::Ascii,
                                     dictionarySize),
                  dcl::Result::Ok);
        return packed.size();
    };
    EXPECT_LT(packedSize(std::vector<uint8_t>(100000, 'a'), 2048), 600u);
    const std::vector<uint8_t> closing = ClosingLikeData(200000, 9);
    EXPECT_LT(packedSize(closing, 2048), closing.size() * 45 / 100);

    for (unsigned dictionarySize : {1024u, 2048u, 4096u}) {
        SCOPED_TRACE(dictionarySize);
        const std::vector<uint8_t> block = RandomBytes(dictionarySize, 21);
        std::vector<uint8_t> twice = block;
        twice.insert(twice.end(), block.begin(), block.end());
        EXPECT_LT(packedSize(twice, dictionarySize), packedSize(block, dictionarySize) + 32);
    }
}

TEST(Implode, RefusesUnknownDictionarySize)
{
    std::vector<uint8_t> packed;
    const uint8_t data[] = {1, 2, 3};
    for (unsigned size : {0u, 512u, 3000u, 8192u})
        EXPECT_EQ(dcl::ImplodeBuffer(data, sizeof data, packed, dcl::LiteralMode::Ascii, size),
                  dcl::Result::BadArgument);
}

// The callbacks may hand over any amount at a time: one byte per read on both sides, and an
// output that a stop request ends at once.
TEST(Implode, StreamsThroughCallbacks)
{
    const std::vector<uint8_t> data = ClosingLikeData(150000, 4);
    std::size_t readPos = 0;
    auto oneByteReader = [](const std::vector<uint8_t>& src, std::size_t& pos) {
        return [&src, &pos](uint8_t* buffer, std::size_t) -> std::ptrdiff_t {
            if (pos == src.size())
                return 0;
            *buffer = src[pos++];
            return 1;
        };
    };
    std::vector<uint8_t> packed;
    std::size_t writes = 0;
    ASSERT_EQ(dcl::Implode(oneByteReader(data, readPos),
                           [&](const uint8_t* p, std::size_t n) {
                               ++writes;
                               packed.insert(packed.end(), p, p + n);
                               return true;
                           }),
              dcl::Result::Ok);
    EXPECT_GT(writes, 1u); // the output came in pieces, not as one block at the end

    std::vector<uint8_t> reference;
    ASSERT_EQ(dcl::ImplodeBuffer(data.data(), data.size(), reference), dcl::Result::Ok);
    EXPECT_TRUE(packed == reference); // the read sizes do not change the stream

    std::size_t packedPos = 0;
    std::vector<uint8_t> back;
    ASSERT_EQ(dcl::Explode(oneByteReader(packed, packedPos),
                           [&](const uint8_t* p, std::size_t n) {
                               back.insert(back.end(), p, p + n);
                               return true;
                           }),
              dcl::Result::Ok);
    EXPECT_TRUE(back == data);
}

TEST(Implode, StopsWhenACallbackAsks)
{
    const std::vector<uint8_t> data = RandomBytes(200000, 8);
    std::size_t pos = 0;
    int reads = 0;
    auto reader = [&](uint8_t* buffer, std::size_t capacity) -> std::ptrdiff_t {
        if (++reads == 3)
            return -1;
        const std::size_t n = std::min<std::size_t>(capacity, 1000);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(pos), n, buffer);
        pos += n;
        return static_cast<std::ptrdiff_t>(n);
    };
    EXPECT_EQ(dcl::Implode(reader, [](const uint8_t*, std::size_t) { return true; }),
              dcl::Result::ReadAborted);

    pos = 0;
    reads = -1000;
    int writes = 0;
    EXPECT_EQ(dcl::Implode(reader, [&](const uint8_t*, std::size_t) { return ++writes < 2; }),
              dcl::Result::WriteAborted);
    EXPECT_EQ(writes, 2); // no write after the refusal
}
