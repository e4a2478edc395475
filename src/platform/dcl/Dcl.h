#pragma once

// Implode and explode: the compressed format of the backup and transfer containers.
//
// A stream is two header bytes (literal mode, dictionary bits) and then a bit stream of
// literals and back references, ended by a reference of the reserved length 519. Both
// directions stream through callbacks so that a file of any size passes with a fixed amount of
// memory; the buffer helpers below are for small data and tests.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace dcl {

// How literal bytes are stored: as plain 8-bit values or with the fixed Huffman code tuned for
// text. The containers use the text ("ASCII") mode.
enum class LiteralMode : uint8_t
{
    Binary = 0,
    Ascii = 1,
};

enum class Result
{
    Ok = 0,
    BadArgument,    // the encoder was given a dictionary size other than 1024, 2048 or 4096
    BadHeader,      // the first two bytes name no known literal mode or dictionary size
    Truncated,      // the input ended before the end-of-stream marker
    DistanceTooFar, // a back reference points before the start of the output
    OutputTooLarge, // the decoded data would pass the caller's output limit
    ReadAborted,    // the read callback asked to stop
    WriteAborted,   // the write callback asked to stop
};

// Asked for up to `capacity` bytes; returns how many it placed in `buffer` (0 = end of the
// input) or a negative value to abort the whole run. A short count does not mean the end: the
// codec asks again until it gets 0.
using ReadCallback = std::function<std::ptrdiff_t(uint8_t* buffer, std::size_t capacity)>;
// Given `size` bytes of output; returns false to abort the whole run.
using WriteCallback = std::function<bool(const uint8_t* data, std::size_t size)>;

// Dictionary sizes the format knows, and the header value that names each one.
constexpr unsigned kMinDictionaryBits = 4; // 1024 bytes
constexpr unsigned kMaxDictionaryBits = 6; // 4096 bytes
constexpr std::size_t kMaxDictionarySize = 4096;
constexpr std::size_t kNoOutputLimit = SIZE_MAX;

// Compresses everything `read` delivers and hands the stream to `write`.
Result Implode(const ReadCallback& read, const WriteCallback& write,
               LiteralMode mode = LiteralMode::Ascii, unsigned dictionarySize = 2048);

// What an explode came to. The decoder reads its input in blocks, so the callback may have
// delivered bytes past the end marker; `inputBytes` says where the stream really ended (the
// header, the codes and the end marker with the padding of its last byte), so that a caller
// reading the stream out of a larger file goes on at that offset. After a failure it is every
// byte the callback delivered. `outputBytes` counts what was handed to the write callback.
// Converts to the plain result for callers that want no more.
struct ExplodeResult
{
    Result result = Result::Ok;
    uint64_t inputBytes = 0;
    uint64_t outputBytes = 0;

    operator Result() const { return result; }
};

// Decompresses a stream of any mode and dictionary size. Stops with OutputTooLarge before
// writing more than `outputLimit` bytes in total.
ExplodeResult Explode(const ReadCallback& read, const WriteCallback& write,
                      std::size_t outputLimit = kNoOutputLimit);

// Whole-buffer forms of the two.
Result ImplodeBuffer(const uint8_t* data, std::size_t size, std::vector<uint8_t>& out,
                     LiteralMode mode = LiteralMode::Ascii, unsigned dictionarySize = 2048);
Result ExplodeBuffer(const uint8_t* data, std::size_t size, std::vector<uint8_t>& out,
                     std::size_t outputLimit = kNoOutputLimit);

// A short English name of a result for trace logs.
const char* ResultName(Result result);

} // namespace dcl
