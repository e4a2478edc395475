/*
 * Runs the streaming codec over whole buffers by giving it a reader over memory and a writer that
 * appends to a vector. The callbacks hold references to the helper's position and the caller's
 * vector, so they are valid only during that one call.
 */
#include "platform/dcl/Dcl.h"

#include <algorithm>
#include <cstring>

namespace dcl {

namespace {

// For 10 bytes and a capacity of 4 it delivers 4, 4, 2 and then 0, the end of the input. The check
// before memcpy allows a null pointer with size 0.
ReadCallback MemoryReader(const uint8_t* data, std::size_t size, std::size_t& pos)
{
    return [data, size, &pos](uint8_t* buffer, std::size_t capacity) -> std::ptrdiff_t {
        const std::size_t n = std::min(capacity, size - pos);
        if (n > 0)
            std::memcpy(buffer, data + pos, n);
        pos += n;
        return static_cast<std::ptrdiff_t>(n);
    };
}

WriteCallback VectorWriter(std::vector<uint8_t>& out)
{
    return [&out](const uint8_t* data, std::size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    };
}

} // namespace

Result ImplodeBuffer(const uint8_t* data, std::size_t size, std::vector<uint8_t>& out,
                     LiteralMode mode, unsigned dictionarySize)
{
    out.clear();
    std::size_t pos = 0;
    return Implode(MemoryReader(data, size, pos), VectorWriter(out), mode, dictionarySize);
}

// After a failure, out may hold the part decoded so far. The input must not lie inside out, which
// is cleared first.
Result ExplodeBuffer(const uint8_t* data, std::size_t size, std::vector<uint8_t>& out,
                     std::size_t outputLimit)
{
    out.clear();
    std::size_t pos = 0;
    return Explode(MemoryReader(data, size, pos), VectorWriter(out), outputLimit);
}

const char* ResultName(Result result)
{
    switch (result) {
    case Result::Ok: return "ok";
    case Result::BadArgument: return "bad argument";
    case Result::BadHeader: return "bad header";
    case Result::Truncated: return "truncated stream";
    case Result::DistanceTooFar: return "distance before the start of the data";
    case Result::OutputTooLarge: return "output larger than allowed";
    case Result::ReadAborted: return "read aborted";
    case Result::WriteAborted: return "write aborted";
    }
    // Reached only by a value outside the enumeration; without a default label, compilers can warn
    // about a missing case.
    return "unknown";
}

} // namespace dcl
