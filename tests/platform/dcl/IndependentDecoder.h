#pragma once

// A second, independent decoder of the format for the round-trip tests: Debian's libdynamite,
// loaded at run time so that the suite still builds where it is not installed.

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace dcltest {

class CIndependentDecoder
{
public:
    static CIndependentDecoder& Get()
    {
        static CIndependentDecoder decoder;
        return decoder;
    }

    bool Available() const { return m_explode != nullptr; }

    // The decoded bytes, or nothing when the library reports a failure.
    std::optional<std::vector<uint8_t>> Decode(const std::vector<uint8_t>& stream) const
    {
        Job job{stream, 0, {}};
        if (m_explode(&Job::Read, &Job::Write, &job) != 0)
            return std::nullopt;
        return job.out;
    }

private:
    struct Job
    {
        const std::vector<uint8_t>& in;
        std::size_t pos;
        std::vector<uint8_t> out;

        static std::size_t Read(void* buffer, std::size_t size, void* cookie)
        {
            Job& job = *static_cast<Job*>(cookie);
            const std::size_t n = std::min(size, job.in.size() - job.pos);
            if (n > 0)
                std::memcpy(buffer, job.in.data() + job.pos, n);
            job.pos += n;
            return n;
        }
        static std::size_t Write(void* buffer, std::size_t size, void* cookie)
        {
            auto* p = static_cast<const uint8_t*>(buffer);
            static_cast<Job*>(cookie)->out.insert(static_cast<Job*>(cookie)->out.end(), p, p + size);
            return size;
        }
    };

    using ReadFn = std::size_t (*)(void*, std::size_t, void*);
    using ExplodeFn = int (*)(ReadFn, ReadFn, void*);

    CIndependentDecoder()
    {
        if (void* lib = dlopen("libdynamite.so.0", RTLD_NOW | RTLD_LOCAL))
            m_explode = reinterpret_cast<ExplodeFn>(dlsym(lib, "dynamite_explode"));
    }

    ExplodeFn m_explode = nullptr;
};

} // namespace dcltest
