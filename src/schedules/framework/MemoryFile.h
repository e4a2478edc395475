#pragma once

// A file held in memory, for the stored forms of the schedules: the same Read, Write, Seek
// and position operations as a file on disk, with the bytes at hand. Writing past the end
// grows the file; reading past the end gives fewer bytes.

#include "system/BinaryFile.h"

#include <cstdint>
#include <vector>

class CMemoryFile : public CFile
{
public:
    CMemoryFile() = default;
    explicit CMemoryFile(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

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
    // Bytes between the position and the end.
    uint64_t GetRemaining() const { return m_position < m_bytes.size() ? m_bytes.size() - m_position : 0; }

private:
    std::vector<uint8_t> m_bytes;
    uint64_t m_position = 0;
};
