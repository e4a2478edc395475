// Explode: the whole-buffer and the streamed decoding of the same bytes agree, whatever the
// sizes the stream arrives in; the output limit holds; a stream that ends well says it took no
// more bytes than it was given.

#include "FuzzSupport.h"

#include "platform/dcl/Dcl.h"

namespace {

dcl::ExplodeResult Streamed(const uint8_t* data, size_t size, size_t chunk, size_t limit, std::vector<uint8_t>& out)
{
    size_t pos = 0;
    return dcl::Explode(
        [&](uint8_t* buffer, size_t capacity) -> std::ptrdiff_t {
            const size_t n = std::min({capacity, chunk, size - pos});
            std::copy_n(data + pos, n, buffer);
            pos += n;
            return static_cast<std::ptrdiff_t>(n);
        },
        [&](const uint8_t* bytes, size_t count) {
            out.insert(out.end(), bytes, bytes + count);
            return true;
        },
        limit);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kLimit = 1 << 20;
    std::vector<uint8_t> whole;
    const dcl::Result result = dcl::ExplodeBuffer(data, size, whole, kLimit);
    FUZZ_REQUIRE(whole.size() <= kLimit, "output limit");
    for (size_t chunk : {size_t{1}, size_t{7}, size_t{4096}})
    {
        std::vector<uint8_t> streamed;
        const dcl::ExplodeResult r = Streamed(data, size, chunk, kLimit, streamed);
        FUZZ_REQUIRE(r.result == result, "streamed in pieces of " + std::to_string(chunk));
        FUZZ_REQUIRE(streamed == whole, "streamed output in pieces of " + std::to_string(chunk));
        FUZZ_REQUIRE(r.outputBytes == whole.size(), "output count");
        FUZZ_REQUIRE(r.inputBytes <= size, "input count");
        if (r.result == dcl::Result::Ok)
        {
            // The stream alone, without what followed it, decodes the same.
            std::vector<uint8_t> alone;
            FUZZ_REQUIRE(dcl::ExplodeBuffer(data, static_cast<size_t>(r.inputBytes), alone, kLimit) == dcl::Result::Ok,
                         "the stream cut where it ended");
            FUZZ_REQUIRE(alone == whole, "the stream cut where it ended");
        }
    }
    return 0;
}
