/*
 * Exercises the decoder from several sides: fixed and hand-assembled streams with known answers,
 * streams packed by ImplodeBuffer and then cut or damaged, output limits, and callbacks that ask
 * for a stop. Most of this goes through ExplodeBuffer, which works on whole buffers. The stop
 * requests and the search for a stream's end use Explode with a read and a write callback instead.
 * Those callbacks share position counters and output buffers with their test by reference, so the
 * counters must be set back before the next call. Random damage and noise come from fixed seeds,
 * so a failing round can be repeated.
 */
#include "platform/dcl/Dcl.h"

#include "StreamBits.h"

#include <gtest/gtest.h>

using namespace dcltest;

TEST(Explode, KnownStream)
{
    // After the header bytes 0 and 4, the bits run from the lowest of each byte. 0x82 starts with
    // flag 0 and then 1000001, which the first 0 of 0x24 completes to 'A'; 'I' follows the same
    // way. Next comes a match of 11 bytes at distance 2, longer than the two bytes written so far,
    // so it repeats its own output: 2 + 11 = 13 characters. The end code runs from the top bit of
    // 0x8f through 0x7f, leaving one padding bit.
    const std::vector<uint8_t> in = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
    std::vector<uint8_t> out;
    ASSERT_EQ(dcl::ExplodeBuffer(in.data(), in.size(), out), dcl::Result::Ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "AIAIAIAIAIAIA");
}

namespace {

// Codes in stream order (each code's bits inverted, first code bit first).
const std::string kEnd = "1 0000000 11111111"; // match flag, length symbol 15, extra 255
const std::string kLength3 = "1 11";             // match flag, length symbol 0
const std::string kLength2 = "1 101";            // match flag, length symbol 1
// The distance symbol supplies the high bits of the distance minus one. The low bits follow it,
// lowest first: as many as the header's second byte says, but only two for a two-byte match.
const std::string kDistanceSymbol0 = "11";
const std::string kDistanceSymbol63 = "00000000";

std::string Literal(uint8_t b) { return "0 " + ByteBits(b); } // plain 8-bit literal

struct HandMade
{
    const char* name;
    std::vector<uint8_t> stream;
    dcl::Result result;
    // Compared only when the expected result is Ok; the failing cases leave it empty.
    std::string output;
};

} // namespace

TEST(Explode, HandMadeStreams)
{
    // Exactly 4096 literals put the first byte at the farthest distance used here: symbol 63 and
    // six low bits set give 63 * 64 + 63 + 1 = 4096. The letters repeat every 23 bytes, so a
    // distance one too short would copy "bcd" instead of "abc".
    std::string longLiterals, longOutput;
    for (int i = 0; i < 4096; ++i) {
        const auto b = static_cast<uint8_t>('a' + i % 23);
        longLiterals += Literal(b);
        longOutput += static_cast<char>(b);
    }
    // In the overlapping copy the low bits 0000 mean distance 1, so one 'A' grows to four. Low
    // bits 1000 or 10 mean distance 2, which reaches before the start when only one literal has
    // been written.
    const HandMade cases[] = {
        {"space, coded literal", Stream({1, 4}, "0 1111 " + kEnd), dcl::Result::Ok, " "},
        {"nothing but the end", Stream({1, 6}, kEnd), dcl::Result::Ok, ""},
        {"overlapping copy", Stream({0, 4}, Literal('A') + kLength3 + kDistanceSymbol0 + "0000" + kEnd),
         dcl::Result::Ok, "AAAA"},
        {"two-byte match has two low distance bits",
         Stream({0, 6}, Literal('a') + Literal('b') + kLength2 + kDistanceSymbol0 + "10" + kEnd),
         dcl::Result::Ok, "abab"},
        {"copy from 4096 back",
         Stream({0, 6}, longLiterals + kLength3 + kDistanceSymbol63 + "111111" + kEnd),
         dcl::Result::Ok, longOutput + "abc"},
        {"copy from before the start",
         Stream({0, 4}, Literal('A') + kLength3 + kDistanceSymbol0 + "1000" + kEnd),
         dcl::Result::DistanceTooFar, ""},
        {"two-byte match before the start",
         Stream({0, 6}, Literal('a') + kLength2 + kDistanceSymbol0 + "10" + kEnd),
         dcl::Result::DistanceTooFar, ""},
        {"no end marker", Stream({0, 4}, Literal('A')), dcl::Result::Truncated, ""},
        {"header only", {1, 5}, dcl::Result::Truncated, ""},
        {"half a header", {1}, dcl::Result::Truncated, ""},
        {"empty", {}, dcl::Result::Truncated, ""},
        {"literal mode 2", {2, 5, 0xFF, 0xFF}, dcl::Result::BadHeader, ""},
        {"dictionary bits 3", {1, 3, 0xFF, 0xFF}, dcl::Result::BadHeader, ""},
        {"dictionary bits 7", {0, 7, 0xFF, 0xFF}, dcl::Result::BadHeader, ""},
    };
    for (const HandMade& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out;
        EXPECT_EQ(dcl::ExplodeBuffer(c.stream.data(), c.stream.size(), out), c.result);
        if (c.result == dcl::Result::Ok) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.output);
        }
    }
}

// A stream cut anywhere fails as truncated, never reads past the bytes it got and never gives
// more than the original.
TEST(Explode, EveryCutFails)
{
    for (auto mode : {dcl::LiteralMode::Ascii, dcl::LiteralMode::Binary}) {
        const std::vector<uint8_t> data = ClosingLikeData(3000, 2);
        std::vector<uint8_t> packed;
        ASSERT_EQ(dcl::ImplodeBuffer(data.data(), data.size(), packed, mode), dcl::Result::Ok);
        // Cuts at 0 and 1 leave less than a whole header, and these too must count as truncated
        // rather than as a bad header.
        for (std::size_t cut = 0; cut < packed.size(); ++cut) {
            // An exact-size copy, so that the sanitizer sees any read past the cut.
            const std::vector<uint8_t> part(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut));
            std::vector<uint8_t> out;
            ASSERT_EQ(dcl::ExplodeBuffer(part.data(), part.size(), out), dcl::Result::Truncated)
                << "cut at " << cut;
            // This has to come before the comparison below, since std::equal walks the whole of
            // out and would run past the end of data if out were longer.
            ASSERT_LE(out.size(), data.size());
            ASSERT_TRUE(std::equal(out.begin(), out.end(), data.begin())) << "cut at " << cut;
        }
    }
}

// Damaged streams: whatever the damage, the decoder ends with some result and stays inside
// its buffers (the sanitizer build checks that) and inside the output limit.
TEST(Explode, DamagedStreamsEndCleanly)
{
    const std::vector<uint8_t> data = ClosingLikeData(20000, 6);
    std::vector<uint8_t> packed;
    ASSERT_EQ(dcl::ImplodeBuffer(data.data(), data.size(), packed), dcl::Result::Ok);
    std::mt19937 rng(1);
    int failures = 0;
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> damaged = packed;
        // One to four hits per round. The index starts at 2 to keep the header valid, so the
        // damage reaches the decoding of codes, and the XOR value is 1 to 255 because 0 would
        // change nothing.
        for (int i = 0; i < 1 + round % 4; ++i)
            damaged[2 + rng() % (damaged.size() - 2)] ^= static_cast<uint8_t>(1 + rng() % 255);
        std::vector<uint8_t> out;
        // The limit lies 10000 bytes above the true size, so a damaged stream has room to decode
        // to more than the original before it is stopped.
        const dcl::Result r = dcl::ExplodeBuffer(damaged.data(), damaged.size(), out, 30000);
        ASSERT_LE(out.size(), 30000u);
        // The decoder may well return Ok for a damaged stream; such a round still counts as long
        // as the output differs from the original.
        failures += r != dcl::Result::Ok || out != data;
    }
    EXPECT_EQ(failures, 300);

    for (uint32_t seed = 0; seed < 50; ++seed) {
        std::vector<uint8_t> noise = RandomBytes(5000, seed);
        // A valid header, with mode 0 or 1 and dictionary bits 4 to 6, gets the noise past the
        // header check. The remainders by 2 and 3 together go through all six combinations.
        noise[0] = seed % 2;
        noise[1] = 4 + seed % 3;
        std::vector<uint8_t> out;
        // The result is ignored because noise may end in any way; only the size limit is checked.
        dcl::ExplodeBuffer(noise.data(), noise.size(), out, 100000);
        ASSERT_LE(out.size(), 100000u);
    }
}

TEST(Explode, OutputLimitAndStopRequests)
{
    const std::vector<uint8_t> data(300000, 'z');
    std::vector<uint8_t> packed;
    ASSERT_EQ(dcl::ImplodeBuffer(data.data(), data.size(), packed), dcl::Result::Ok);

    std::vector<uint8_t> out;
    // The limit is inclusive: exactly 300000 bytes pass, and one less fails.
    EXPECT_EQ(dcl::ExplodeBuffer(packed.data(), packed.size(), out, data.size()), dcl::Result::Ok);
    EXPECT_EQ(dcl::ExplodeBuffer(packed.data(), packed.size(), out, data.size() - 1),
              dcl::Result::OutputTooLarge);
    // The successful call before left 300000 bytes in out, so this also shows that the failing
    // call did not keep them.
    EXPECT_LT(out.size(), data.size());

    std::size_t pos = 0;
    // Hands over one byte per call whatever the capacity, then asks for a stop with a negative
    // count after four bytes. A count of 0 would mean the end of the input instead.
    auto reader = [&](uint8_t* buffer, std::size_t) -> std::ptrdiff_t {
        if (pos == 4)
            return -1;
        *buffer = packed[pos++];
        return 1;
    };
    EXPECT_EQ(dcl::Explode(reader, [](const uint8_t*, std::size_t) { return true; }),
              dcl::Result::ReadAborted);

    // The reader above moved pos to 4, and the next one counts with the same variable.
    pos = 0;
    std::size_t written = 0;
    int writes = 0;
    EXPECT_EQ(dcl::Explode([&](uint8_t* buffer, std::size_t capacity) -> std::ptrdiff_t {
                               const std::size_t n = std::min(capacity, packed.size() - pos);
                               std::copy_n(packed.begin() + static_cast<std::ptrdiff_t>(pos), n, buffer);
                               pos += n;
                               return static_cast<std::ptrdiff_t>(n);
                           },
                           [&](const uint8_t*, std::size_t n) {
                               written += n;
                               // Accepts the first block and refuses the second, so a count of
                               // exactly 2 afterwards proves that nothing was written after the
                               // refusal.
                               return ++writes < 2;
                           }),
              dcl::Result::WriteAborted);
    EXPECT_EQ(writes, 2);
    EXPECT_LT(written, data.size());
}

// Streams stored one after another in a larger file: each explode says how many bytes its
// stream took, so the next one starts right behind it although the decoder read ahead.
TEST(Explode, TellsWhereTheStreamEndedInALargerFile)
{
    const std::vector<uint8_t> first = ClosingLikeData(40000, 3);
    const std::vector<uint8_t> second = Bytes("Andra posten");
    std::vector<uint8_t> a, b;
    ASSERT_EQ(dcl::ImplodeBuffer(first.data(), first.size(), a), dcl::Result::Ok);
    // Another literal mode and dictionary size than the first stream has, so settings carried over
    // from the first explode would show.
    ASSERT_EQ(dcl::ImplodeBuffer(second.data(), second.size(), b, dcl::LiteralMode::Binary, 1024), dcl::Result::Ok);
    std::vector<uint8_t> file = a;
    file.insert(file.end(), b.begin(), b.end());
    // Bytes behind the second stream give the decoder something to read ahead into there as well;
    // without them the check that delivered exceeds inputBytes could not hold for the last stream.
    const std::vector<uint8_t> tail = Bytes("SLUT");
    file.insert(file.end(), tail.begin(), tail.end());

    std::size_t pos = 0;
    std::size_t delivered = 0;
    auto read = [&](uint8_t* buffer, std::size_t capacity) -> std::ptrdiff_t {
        const std::size_t n = std::min(capacity, file.size() - pos);
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(pos), n, buffer);
        pos += n;
        delivered += n;
        return static_cast<std::ptrdiff_t>(n);
    };
    std::vector<uint8_t> out;
    auto write = [&](const uint8_t* data, std::size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    };

    const std::size_t expected[] = {a.size(), b.size()};
    const std::vector<uint8_t>* originals[] = {&first, &second};
    std::size_t start = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        out.clear();
        // Counted anew for each stream, to be comparable with that stream's own inputBytes.
        delivered = 0;
        const dcl::ExplodeResult r = dcl::Explode(read, write);
        ASSERT_EQ(r.result, dcl::Result::Ok);
        // Makes sure the case under test really occurs: if the decoder had not read ahead, the
        // reader's position would already be right and inputBytes would prove little.
        EXPECT_GT(delivered, r.inputBytes) << "the decoder read past its stream";
        EXPECT_EQ(r.inputBytes, expected[i]);
        EXPECT_EQ(r.outputBytes, originals[i]->size());
        EXPECT_EQ(out, *originals[i]);
        start += r.inputBytes;
        pos = start; // the caller goes on right behind the stream
    }
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(start), file.end()), tail);

    // A failed stream tells how far it got: a cut one took every byte it was given.
    pos = 0;
    // The read callback asks for file.size() on each call, so it sees the shortened file without
    // being made again. Half of the first stream holds no end code.
    file.resize(a.size() / 2);
    const dcl::ExplodeResult cut = dcl::Explode(read, write);
    EXPECT_EQ(cut.result, dcl::Result::Truncated);
    EXPECT_EQ(cut.inputBytes, file.size());
}
