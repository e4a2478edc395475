#pragma once

// A file held in memory, for the stored forms of the schedules: the buffered file's
// operations (Read, Write, Seek, the position, the stream layouts and the error flag) on bytes
// at hand. Writing past the end grows the file; reading past the end gives fewer bytes.

#include "system/CacheFile.h"

#include <cstdint>
#include <vector>

class CMemoryFile : public CPCacheFile
{
public:
    CMemoryFile() { m_bError = false; }
    explicit CMemoryFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) { m_bError = false; }
    ~CMemoryFile() override = default;

    unsigned Read(void* buffer, unsigned count) override;
    bool Write(const void* buffer, unsigned count) override;
    uint64_t Seek(int64_t offset, unsigned from) override;
    uint64_t GetPosition() const override { return m_position; }
    uint64_t GetLength() const override { return m_bytes.size(); }
    bool SetLength(uint64_t length) override;
    bool Flush() override { return true; }
    bool Close() override { return true; }
    void Abort() override {}

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    // Sets the error flag; the bad position.
    uint64_t Failed();
    std::vector<uint8_t> m_bytes;
    uint64_t m_position = 0;
};
