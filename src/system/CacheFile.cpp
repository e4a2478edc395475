#include "system/CacheFile.h"

#include "platform/os/TraceLog.h"
#include "platform/os/WinError.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

bool g_bCacheFiles = true;

// ---- CPCacheFile --------------------------------------------------------------------------------

// The thread that writes a file's collected bytes while its owner produces the next. The owner
// hands over a full buffer and takes an empty one; a few buffers are enough for the two to
// overlap, and the owner waits only when the disk's writes fall behind all of them.
//
// When asked, a second thread makes what is written durable every few megabytes, so that the
// disk takes the bytes while the rest is still produced and the owner's flush at the end waits
// only for the last of them. It flushes only while bytes are being handed over: once the owner
// waits for the writes, every flush from then on is the owner's own, which reports its failure.
struct CPCacheFile::CApartWriter
{
    static constexpr int kBuffers = 4;

    std::mutex lock;
    std::condition_variable changed;
    // Handed over and not yet written, in the order of the file.
    std::deque<std::pair<std::unique_ptr<uint8_t[]>, unsigned>> full;
    std::vector<std::unique_ptr<uint8_t[]>> empty;
    int buffers = 1; // the owner's own counts
    bool writing = false;
    bool stop = false;
    // The first failed write or flush: nothing after it is written, and the owner takes it over.
    bool failed = false;
    int cause = CFileException::none;
    uint32_t error = 0;
    // The flushes along the way (flushEvery 0: none).
    uint64_t flushEvery = 0;
    uint64_t written = 0;
    uint64_t flushed = 0;
    bool flushing = false;
    bool waiting = false; // the owner waits for the writes: no flush starts
    std::thread thread;
    std::thread flusher;

    bool FlushDue() const { return flushEvery > 0 && !waiting && !failed && written - flushed >= flushEvery; }
    void Failed(int failedCause, uint32_t failedError)
    {
        if (failed)
            return;
        failed = true;
        cause = failedCause;
        error = failedError;
    }
};

CPCacheFile::CPCacheFile() = default;

CPCacheFile::~CPCacheFile()
{
    if (IsOpen())
        Close();
    StopWritingApart();
}

bool CPCacheFile::SetWriteApart(bool apart, uint64_t flushEvery)
{
    if (!apart) {
        StopWritingApart();
        return true;
    }
    if (m_apart)
        return true;
    if (m_nCacheMode != 2 || !m_pBuffer || !IsOpen())
        return false;
    auto writer = std::make_unique<CApartWriter>();
    try {
        writer->thread = std::thread([this, apart = writer.get()] { WriteApart(*apart); });
    } catch (const std::system_error&) {
        return false;
    }
    if (flushEvery > 0) {
        try {
            writer->flusher = std::thread([this, apart = writer.get()] { FlushApart(*apart); });
            std::lock_guard<std::mutex> hold(writer->lock);
            writer->flushEvery = flushEvery;
        } catch (const std::system_error&) {
            // The writes apart still go; the owner's flush at the end makes them durable.
        }
    }
    m_apart = std::move(writer);
    return true;
}

void CPCacheFile::WriteApart(CApartWriter& writer)
{
    std::unique_lock<std::mutex> hold(writer.lock);
    for (;;) {
        writer.changed.wait(hold, [&writer] { return writer.stop || !writer.full.empty(); });
        if (writer.full.empty())
            return;
        auto [bytes, count] = std::move(writer.full.front());
        writer.full.pop_front();
        writer.writing = true;
        const bool skip = writer.failed;
        hold.unlock();
        const bool written = skip || CFile::Write(bytes.get(), count);
        const int cause = written ? CFileException::none : GetLastCause();
        const uint32_t error = written ? 0 : GetLastError();
        hold.lock();
        if (!written)
            writer.Failed(cause, error);
        writer.written += count;
        writer.writing = false;
        writer.empty.push_back(std::move(bytes));
        writer.changed.notify_all();
    }
}

void CPCacheFile::FlushApart(CApartWriter& writer)
{
    std::unique_lock<std::mutex> hold(writer.lock);
    for (;;) {
        writer.changed.wait(hold, [&writer] { return writer.stop || writer.FlushDue(); });
        if (writer.stop)
            return;
        writer.flushing = true;
        const uint64_t upTo = writer.written;
        hold.unlock();
        const int err = FlushWrittenData();
        hold.lock();
        if (err != 0)
            writer.Failed(FileCauseFromErrno(err), ErrorFromErrno(err));
        writer.flushed = upTo;
        writer.flushing = false;
        writer.changed.notify_all();
    }
}

// Under the writer's lock: a failed write becomes this file's, as if it had failed here.
bool CPCacheFile::TakeApartFailure() const
{
    if (!m_apart->failed)
        return true;
    auto* self = const_cast<CPCacheFile*>(this);
    self->m_bError = true;
    Fail(m_apart->cause);
    SetLastError(m_apart->error);
    return false;
}

bool CPCacheFile::HandOver()
{
    const auto count = static_cast<unsigned>(m_nBufferOffset);
    CApartWriter& writer = *m_apart;
    std::unique_lock<std::mutex> hold(writer.lock);
    if (writer.failed) {
        // Nothing after a failed write reaches the file.
        m_nBufferOffset = 0;
        return TakeApartFailure();
    }
    std::unique_ptr<uint8_t[]> next;
    if (writer.empty.empty() && writer.buffers < CApartWriter::kBuffers) {
        next.reset(new (std::nothrow) uint8_t[m_nBufferSize]);
        if (next)
            ++writer.buffers;
    }
    writer.full.emplace_back(std::move(m_pBuffer), count);
    writer.waiting = false;
    writer.changed.notify_all();
    if (!next) {
        writer.changed.wait(hold, [&writer] { return !writer.empty.empty(); });
        next = std::move(writer.empty.back());
        writer.empty.pop_back();
    }
    m_pBuffer = std::move(next);
    m_nBufferOffset = 0;
    m_nBufferStart += count;
    m_knownLength = kBadPosition;
    return TakeApartFailure();
}

bool CPCacheFile::WaitForWrites() const
{
    if (!m_apart)
        return true;
    CApartWriter& writer = *m_apart;
    std::unique_lock<std::mutex> hold(writer.lock);
    writer.waiting = true;
    writer.changed.wait(hold, [&writer] { return writer.full.empty() && !writer.writing && !writer.flushing; });
    return TakeApartFailure();
}

void CPCacheFile::StopWritingApart()
{
    if (!m_apart)
        return;
    WaitForWrites();
    {
        std::lock_guard<std::mutex> hold(m_apart->lock);
        m_apart->stop = true;
        m_apart->changed.notify_all();
    }
    m_apart->thread.join();
    if (m_apart->flusher.joinable())
        m_apart->flusher.join();
    m_apart.reset();
}

bool CPCacheFile::AllocBuffer()
{
    m_pBuffer.reset(new (std::nothrow) uint8_t[m_nCacheSize]);
    if (!m_pBuffer)
        return false;
    m_nBufferSize = m_nCacheSize;
    m_nBufferOffset = 0;
    return true;
}

bool CPCacheFile::Open(const char* path, unsigned flags, CFileException* error)
{
    m_knownLength = kBadPosition;
    const bool opened = CFile::Open(path, flags, error);
    StartAt(opened);
    return opened;
}

void CPCacheFile::Attach(int fd, const char* path)
{
    m_knownLength = kBadPosition;
    CFile::Attach(fd, path);
    StartAt(fd >= 0);
}

void CPCacheFile::StartAt(bool opened)
{
    m_nBufferFill = 0;
    m_nBufferOffset = 0;
    m_bError = !opened;
    m_nBufferStart = opened ? CFile::GetPosition() : 0;
}

void CPCacheFile::DiscardReadAhead()
{
    if (IsOpen() && m_nBufferFill > 0) {
        const uint64_t pos = CFile::Seek(static_cast<int64_t>(m_nBufferStart + m_nBufferOffset), begin);
        if (pos == kBadPosition)
            m_bError = true;
    }
    m_nBufferStart = IsOpen() ? CFile::GetPosition() : 0;
    m_nBufferFill = 0;
    m_nBufferOffset = 0;
}

void CPCacheFile::SetCacheMode(int mode)
{
    if (!g_bCacheFiles)
        mode = 0;
    if (mode == m_nCacheMode)
        return;
    if (m_nCacheMode == 1)
        DiscardReadAhead();
    else if (m_nCacheMode == 2)
        FlushWriteBuffer();
    StopWritingApart();
    m_nBufferStart = IsOpen() ? CFile::GetPosition() : 0;
    m_nBufferFill = 0;
    m_nBufferOffset = 0;
    if ((mode == 1 || mode == 2) && !m_pBuffer && !AllocBuffer())
        mode = 0;
    m_nCacheMode = mode;
}

void CPCacheFile::DropReadBuffer()
{
    if (m_nCacheMode == 1)
        DiscardReadAhead();
}

int CPCacheFile::FillReadBuffer()
{
    // Nothing follows the bytes viewed.
    if (m_view && m_nCacheMode == 1)
        return -1;
    if (m_nCacheMode != 1 || !m_pBuffer) {
        m_bError = true;
        return 0;
    }
    m_nBufferStart = CFile::GetPosition();
    m_nBufferFill = CFile::Read(m_pBuffer.get(), m_nBufferSize);
    m_nBufferOffset = 0;
    if (GetLastCause() != CFileException::none)
        m_bError = true;
    return m_nBufferFill > 0 ? 1 : -1;
}

bool CPCacheFile::WriteThrough(const void* buffer, unsigned count)
{
    if (m_nBufferOffset != 0) {
        m_bError = true;
        return false;
    }
    m_knownLength = kBadPosition;
    if (!CFile::Write(buffer, count)) {
        m_bError = true;
        return false;
    }
    m_nBufferStart += count;
    return true;
}

bool CPCacheFile::FlushWriteBuffer()
{
    if (m_nCacheMode != 2 || !m_pBuffer) {
        m_bError = true;
        return false;
    }
    if (m_nBufferOffset == 0)
        return true;
    if (m_apart)
        return HandOver();
    const auto count = static_cast<unsigned>(m_nBufferOffset);
    m_nBufferOffset = 0;
    return WriteThrough(m_pBuffer.get(), count);
}

unsigned CPCacheFile::Read(void* buffer, unsigned count)
{
    if (m_nCacheMode == 2) {
        FlushWriteBuffer();
        WaitForWrites();
        const unsigned got = CFile::Read(buffer, count);
        if (GetLastCause() != CFileException::none)
            m_bError = true;
        m_nBufferStart += got;
        return got;
    }
    if (m_nCacheMode != 1) {
        const unsigned got = CFile::Read(buffer, count);
        if (GetLastCause() != CFileException::none)
            m_bError = true;
        return got;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    unsigned delivered = 0;
    for (;;) {
        if (m_nBufferOffset < m_nBufferFill) {
            const auto k = static_cast<unsigned>(
                std::min<uint64_t>(count - delivered, m_nBufferFill - m_nBufferOffset));
            std::memcpy(out + delivered, Bytes() + m_nBufferOffset, k);
            m_nBufferOffset += k;
            delivered += k;
        }
        if (delivered == count)
            return delivered;
        if (count - delivered >= m_nBufferSize && !m_view && m_pBuffer) {
            // A read of at least the cache's size goes straight into the caller's buffer: the
            // bytes would only be copied once more through the cache.
            m_nBufferFill = 0;
            m_nBufferOffset = 0;
            const unsigned got = CFile::Read(out + delivered, count - delivered);
            if (GetLastCause() != CFileException::none)
                m_bError = true;
            delivered += got;
            m_nBufferStart = CFile::GetPosition();
            return delivered;
        }
        if (FillReadBuffer() != 1)
            return delivered;
    }
}

bool CPCacheFile::Write(const void* buffer, unsigned count)
{
    if (m_nCacheMode == 1) {
        DiscardReadAhead();
        return WriteThrough(buffer, count);
    }
    if (m_nCacheMode != 2)
        return WriteThrough(buffer, count);
    if (m_apart) {
        // Through the buffers, so that the bytes keep their order with those handed over.
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        while (count > 0) {
            const auto k = static_cast<unsigned>(std::min<uint64_t>(count, m_nBufferSize - 1 - m_nBufferOffset));
            std::memcpy(m_pBuffer.get() + m_nBufferOffset, bytes, k);
            m_nBufferOffset += k;
            bytes += k;
            count -= k;
            if (count > 0 && !FlushWriteBuffer())
                return false;
        }
        return true;
    }
    if (count < m_nBufferSize) {
        if (m_nBufferOffset + count >= m_nBufferSize && !FlushWriteBuffer())
            return false;
        std::memcpy(m_pBuffer.get() + m_nBufferOffset, buffer, count);
        m_nBufferOffset += count;
        return true;
    }
    return FlushWriteBuffer() && WriteThrough(buffer, count);
}

uint64_t CPCacheFile::Seek(int64_t offset, unsigned from)
{
    if (offset == 0 && from == current)
        return GetPosition();
    if (m_nCacheMode == 2) {
        if (!FlushWriteBuffer() || !WaitForWrites())
            return kBadPosition;
    } else if (m_nCacheMode == 1 && m_nBufferFill > 0) {
        uint64_t target = 0;
        switch (from) {
        case begin: target = static_cast<uint64_t>(offset); break;
        case current: target = m_nBufferStart + m_nBufferOffset + static_cast<uint64_t>(offset); break;
        case end: target = GetLength() + static_cast<uint64_t>(offset); break;
        default: m_bError = true; return kBadPosition;
        }
        if (target >= m_nBufferStart && target < m_nBufferStart + m_nBufferFill) {
            m_nBufferOffset = target - m_nBufferStart;
            return target;
        }
        m_nBufferFill = 0;
        m_nBufferOffset = 0;
        offset = static_cast<int64_t>(target);
        from = begin;
    }
    const uint64_t pos = CFile::Seek(offset, from);
    if (pos == kBadPosition) {
        m_bError = true;
        return pos;
    }
    m_nBufferStart = pos;
    return pos;
}

uint64_t CPCacheFile::GetPosition() const
{
    if (m_nCacheMode == 2 || (m_nCacheMode == 1 && m_nBufferFill > 0))
        return m_nBufferStart + m_nBufferOffset;
    return CFile::GetPosition();
}

uint64_t CPCacheFile::GetLength() const
{
    if (m_view)
        return m_knownLength;
    if (m_knownLength == kBadPosition && IsOpen()) {
        WaitForWrites();
        m_knownLength = CFile::GetLength();
    }
    const uint64_t length = IsOpen() ? m_knownLength : 0;
    if (m_nCacheMode == 2)
        return std::max(length, m_nBufferStart + m_nBufferOffset);
    return length;
}

uint64_t CPCacheFile::GetRemaining() const
{
    const uint64_t length = GetLength();
    const uint64_t pos = GetPosition();
    return pos == kBadPosition || pos >= length ? 0 : length - pos;
}

bool CPCacheFile::SetLength(uint64_t length)
{
    if (m_nCacheMode == 2) {
        FlushWriteBuffer();
        WaitForWrites();
    }
    m_knownLength = kBadPosition;
    if (!CFile::SetLength(length)) {
        m_bError = true;
        return false;
    }
    return true;
}

bool CPCacheFile::Flush()
{
    if (m_nCacheMode == 2)
        FlushWriteBuffer();
    // Bytes that never reached the file are not made durable by a flush.
    if (m_apart && !WaitForWrites())
        return false;
    if (!CFile::Flush()) {
        m_bError = true;
        return false;
    }
    return true;
}

bool CPCacheFile::Close()
{
    if (m_nCacheMode == 2 && IsOpen())
        FlushWriteBuffer();
    StopWritingApart();
    m_nBufferFill = 0;
    m_nBufferOffset = 0;
    m_knownLength = kBadPosition;
    if (!CFile::Close()) {
        m_bError = true;
        return false;
    }
    return true;
}

void CPCacheFile::Abort()
{
    // What was handed over goes on to the file, as an unbuffered file's writes would have; what
    // was collected and not handed over is dropped, as without the thread.
    m_nBufferOffset = 0;
    StopWritingApart();
    m_nBufferFill = 0;
    m_nBufferOffset = 0;
    m_knownLength = kBadPosition;
    CFile::Abort();
}

// ---- CPMemoryWriteFile --------------------------------------------------------------------------

CPMemoryWriteFile::CPMemoryWriteFile(unsigned initialSize)
{
    m_nCacheSize = std::max(initialSize, 64u);
    m_nCacheMode = 2;
    m_bError = !AllocBuffer();
}

bool CPMemoryWriteFile::Write(const void* buffer, unsigned count)
{
    // The fast paths want room for a value past the last byte, as in a file's write-behind.
    const uint64_t need = m_nBufferOffset + count + 1;
    if (need > m_nBufferSize) {
        const uint64_t size = std::max<uint64_t>(need, uint64_t{m_nBufferSize} * 2);
        std::unique_ptr<uint8_t[]> grown(size <= UINT32_MAX ? new (std::nothrow) uint8_t[size] : nullptr);
        if (!grown) {
            m_bError = true;
            return false;
        }
        if (m_nBufferOffset > 0)
            std::memcpy(grown.get(), m_pBuffer.get(), static_cast<std::size_t>(m_nBufferOffset));
        m_pBuffer = std::move(grown);
        m_nBufferSize = static_cast<unsigned>(size);
    }
    if (count > 0)
        std::memcpy(m_pBuffer.get() + m_nBufferOffset, buffer, count);
    m_nBufferOffset += count;
    return true;
}

// ---- Stream layouts -----------------------------------------------------------------------------

namespace {

void MarkFailed(CFile& file)
{
    if (auto* cached = dynamic_cast<CPCacheFile*>(&file))
        cached->SetError();
}

uint64_t Remaining(const CFile& file)
{
    if (auto* cached = dynamic_cast<const CPCacheFile*>(&file))
        return cached->GetRemaining();
    const uint64_t length = file.GetLength();
    const uint64_t pos = file.GetPosition();
    return pos == CFile::kBadPosition || pos >= length ? 0 : length - pos;
}

// Reads a fixed-size value. A value cut off by the end of the file marks the file as failed.
// At a clean end (nothing read) a text's count gives the empty text without an error, since a
// text may be the optional last item of a record; an integer is never optional, so its absence
// marks the file as failed too.
enum class AtEnd { Allowed, Failure };
bool ReadValue(CFile& file, uint8_t* bytes, unsigned size, AtEnd atEnd)
{
    const unsigned got = file.Read(bytes, size);
    if (got == size)
        return true;
    if (got != 0 || atEnd == AtEnd::Failure)
        MarkFailed(file);
    return false;
}

// The body of a counted text (n bytes and the terminator), checked against what the file holds.
CString ReadTextBody(CFile& file, uint64_t n)
{
    if (n + 1 > Remaining(file)) {
        MarkFailed(file);
        return CString();
    }
    char small[256];
    std::vector<char> large;
    char* body = small;
    if (n + 1 > sizeof small) {
        large.resize(static_cast<std::size_t>(n) + 1);
        body = large.data();
    }
    if (file.Read(body, static_cast<unsigned>(n + 1)) != n + 1) {
        MarkFailed(file);
        return CString();
    }
    // The writer puts down exactly n bytes without a 0 and then the 0: anything else is a
    // damaged file, never a text that runs on into the next value.
    if (body[n] != 0 || std::memchr(body, 0, static_cast<std::size_t>(n)) != nullptr) {
        MarkFailed(file);
        return CString();
    }
    return CString(body, static_cast<int>(n));
}

void WriteCounted(CFile& file, const char* text, unsigned countBytes, uint64_t maxLength)
{
    uint64_t n = text ? std::strlen(text) : 0;
    if (n > maxLength) {
        // The count cannot hold the length: keep the layout readable, but do not let the save
        // pass as complete.
        n = maxLength;
        MarkFailed(file);
    }
    uint8_t count[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                        static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
    file.Write(count, countBytes);
    if (n > 0)
        file.Write(text, static_cast<unsigned>(n));
    const char zero = 0;
    file.Write(&zero, 1);
}

} // namespace

void WriteString16(CFile& file, const char* text) { WriteCounted(file, text, 2, 0xFFFF); }

CString ReadString16(CFile& file)
{
    uint8_t count[2];
    if (!ReadValue(file, count, 2, AtEnd::Allowed))
        return CString();
    return ReadTextBody(file, unsigned{count[0]} | unsigned{count[1]} << 8);
}

void WriteString32(CFile& file, const char* text) { WriteCounted(file, text, 4, 0x7FFFFFFE); }

CString ReadString32(CFile& file)
{
    uint8_t count[4];
    if (!ReadValue(file, count, 4, AtEnd::Allowed))
        return CString();
    const uint32_t n = uint32_t{count[0]} | uint32_t{count[1]} << 8 | uint32_t{count[2]} << 16
                       | uint32_t{count[3]} << 24;
    if (n >= 0x7FFFFFFFu) {
        MarkFailed(file);
        return CString();
    }
    return ReadTextBody(file, n);
}

void WriteU32(CFile& file, uint32_t value)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    file.Write(bytes, 4);
}

uint32_t ReadU32(CFile& file)
{
    uint8_t b[4];
    if (!ReadValue(file, b, 4, AtEnd::Failure))
        return 0;
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

void WriteU16(CFile& file, uint16_t value)
{
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    file.Write(bytes, 2);
}

uint16_t ReadU16(CFile& file)
{
    uint8_t b[2];
    if (!ReadValue(file, b, 2, AtEnd::Failure))
        return 0;
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

void WriteNumberText(CFile& file, const CNum& value)
{
    WriteString16(file, value.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE));
}


void ReadNumberText(CFile& file, CNum& value)
{
    const CString text = ReadString16(file);
    value.ParseStoredText(text, '.', NUMCHAR_NONE);
}

// ---- Members with the same layouts --------------------------------------------------------------
//
// The members put the common case, a value that lies wholly in the cache, straight into or out
// of the cache; everything else (a value across the cache's edge, no cache, the end of the
// file) goes through the free forms above, so both give the same bytes and the same failures.

// The plain text of a number as FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE) gives it, put
// down digit by digit: "#" in the error state, "" when empty, else the sign, the integer digits
// and the class's decimals (cut, never rounded). out holds at least 32 bytes; the length.
unsigned FormatPlainNumber(int64_t scaled, int32_t state, int classDecimals, char* out)
{
    if (state == NUM_ERROR) {
        out[0] = '#';
        return 1;
    }
    if (state == NUM_EMPTY)
        return 0;
    const int decimals = std::clamp(classDecimals, 0, 6);
    const uint64_t magnitude = scaled < 0 ? 0 - static_cast<uint64_t>(scaled) : static_cast<uint64_t>(scaled);
    // Two digits at a time from a table: a closing writes a million amounts, and a division
    // per digit made the digits half the cost of a save.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    const uint64_t whole = magnitude / 1000000;
    unsigned n = 0;
    if (scaled < 0)
        out[n++] = '-';
    // The integer digits, counted first and then put down from the last pair to the first.
    unsigned wholeDigits = 1;
    for (uint64_t bound = 10; wholeDigits < 20 && whole >= bound; bound *= 10)
        ++wholeDigits;
    char* at = out + n + wholeDigits;
    if (whole <= UINT32_MAX) {
        auto rest = static_cast<uint32_t>(whole);
        while (rest >= 100) {
            const uint32_t pair = rest % 100;
            rest /= 100;
            at -= 2;
            std::memcpy(at, kPairs + 2 * pair, 2);
        }
        if (rest >= 10) {
            at -= 2;
            std::memcpy(at, kPairs + 2 * rest, 2);
        } else {
            *--at = static_cast<char>('0' + rest);
        }
    } else {
        uint64_t rest = whole;
        while (rest >= 10) {
            *--at = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        *--at = static_cast<char>('0' + rest);
    }
    n += wholeDigits;
    if (decimals > 0) {
        // The class's first decimals of the six.
        static constexpr uint32_t kCut[7] = {1000000, 100000, 10000, 1000, 100, 10, 1};
        uint32_t fraction = static_cast<uint32_t>(magnitude % 1000000) / kCut[decimals];
        out[n++] = '.';
        char* put = out + n + decimals;
        for (int left = decimals; left >= 2; left -= 2) {
            put -= 2;
            std::memcpy(put, kPairs + 2 * (fraction % 100), 2);
            fraction /= 100;
        }
        if (put > out + n)
            *--put = static_cast<char>('0' + fraction % 10);
        n += static_cast<unsigned>(decimals);
    }
    return n;
}


void CPCacheFile::WriteString(const char* text)
{
    if (!PutText(text, text ? std::strlen(text) : 0))
        WriteString16(*this, text);
}

CString CPCacheFile::ReadString()
{
    unsigned n = 0;
    bool damaged = false;
    if (const char* body = PeekText(n, damaged))
        return damaged ? CString() : CString(body, static_cast<int>(n));
    return ReadString16(*this);
}

void CPCacheFile::WriteCounted16(const char* text, std::size_t n)
{
    // As WriteString16 puts the text: cut to what the count holds.
    std::string bytes(text, n);
    WriteString16(*this, bytes.c_str());
}

void CPCacheFile::WriteIntSlow(uint32_t value)
{
    WriteU32(*this, value);
}

void CPCacheFile::ReadStringSlow(CString& target)
{
    target = ReadString16(*this);
}

uint32_t CPCacheFile::ReadIntSlow()
{
    return ReadU32(*this);
}

void CPCacheFile::WriteShort(uint16_t value)
{
    if (uint8_t* p = Room(2)) {
        p[0] = static_cast<uint8_t>(value);
        p[1] = static_cast<uint8_t>(value >> 8);
        m_nBufferOffset += 2;
        return;
    }
    WriteU16(*this, value);
}

uint16_t CPCacheFile::ReadShort()
{
    if (const uint8_t* p = Peek(2)) {
        Skip(2);
        return static_cast<uint16_t>(p[0] | p[1] << 8);
    }
    return ReadU16(*this);
}

void CPCacheFile::WriteNum(const CNum& value)
{
    WriteScaledNumber(value.GetScaled(), value.GetState(), value.GetDecimals());
}

void CPCacheFile::WriteScaledNumberSlow(int64_t scaled, int32_t state, int decimals)
{
    char text[32];
    const unsigned n = FormatPlainNumber(scaled, state, decimals, text);
    text[n] = 0;
    if (!PutText(text, n))
        WriteString16(*this, text);
}

// The text the writer puts down for a value of a class with `decimals` decimals: an optional
// '-', one to twelve digits, and a '.' with one to `decimals` digits. True with the value in
// millionths; any other text is left to the full reader.
bool ParseWrittenNumber(const char* text, unsigned n, int decimals, int64_t& scaled)
{
    const char* at = text;
    const char* const end = text + n;
    const bool negative = at < end && *at == '-';
    if (negative)
        ++at;
    const char* const first = at;
    int64_t whole = 0;
    for (; at < end; ++at) {
        const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
        if (digit > 9)
            break;
        whole = whole * 10 + digit;
    }
    if (at == first || at - first > 12)
        return false;
    int64_t fraction = 0;
    int places = 0;
    if (at < end) {
        if (*at != '.')
            return false;
        const char* const point = ++at;
        for (; at < end; ++at) {
            const unsigned digit = static_cast<unsigned char>(*at) - unsigned{'0'};
            if (digit > 9)
                return false;
            fraction = fraction * 10 + digit;
        }
        places = static_cast<int>(at - point);
        if (places == 0 || places > decimals)
            return false;
    }
    static constexpr int64_t kScale[7] = {1000000, 100000, 10000, 1000, 100, 10, 1};
    scaled = whole * 1000000 + fraction * kScale[places];
    if (negative)
        scaled = -scaled;
    return true;
}


void CPCacheFile::ReadSeparators()
{
    InitNumberSeparators();
    m_separatorsRead = true;
}

bool CPCacheFile::ReadWrittenNumberSlow(int decimals, int64_t& scaled, int32_t& state)
{
    const uint8_t* count = Peek(2);
    if (!count)
        return false;
    const unsigned n = unsigned{count[0]} | unsigned{count[1]} << 8;
    const uint8_t* whole = Peek(n + 3);
    if (!whole || whole[2 + n] != 0)
        return false;
    const char* body = reinterpret_cast<const char*>(whole + 2);
    if (n == 0) {
        // As the number classes read the empty text.
        InitNumberSeparators();
        scaled = 0;
        state = NUM_EMPTY;
    } else if (ParseWrittenNumber(body, n, std::clamp(decimals, 0, 6), scaled)) {
        state = NUM_VALUE;
    } else {
        return false;
    }
    Skip(n + 3);
    return true;
}

template <class T>
T CPCacheFile::ReadTypedNumber()
{
    CPCacheFile& file = *this;
    const uint64_t offset = file.GetPosition();
    T value;
    unsigned n = 0;
    bool damaged = false;
    // Read in place: the stored text ends in its 0 byte inside the cache.
    if (const char* body = file.PeekText(n, damaged)) {
        int64_t scaled = 0;
        if (damaged || n == 0) {
            // The empty text (most amounts of a row are empty) as the full reader takes it:
            // the empty state and the hook.
            InitNumberSeparators();
            value.SetEmpty();
        } else if (ParseWrittenNumber(body, n, std::clamp(value.GetDecimals(), 0, 6), scaled)) {
            // Digits the class keeps: nothing to round.
            value.SetScaled(scaled, true, 6);
            value.OnValueChanged();
        } else if (!value.ParseStoredText(body, '.', NUMCHAR_NONE) && !(n == 1 && body[0] == '#'))
            file.TraceUnwrittenValue(offset, CString(body, static_cast<int>(n)));
        return value;
    }
    const CString text = ReadString16(file);
    if (!value.ParseStoredText(text, '.', NUMCHAR_NONE) && text != "#")
        file.TraceUnwrittenValue(offset, text);
    return value;
}

CNum0 CPCacheFile::ReadNum0() { return ReadTypedNumber<CNum0>(); }
CNum1 CPCacheFile::ReadNum1() { return ReadTypedNumber<CNum1>(); }
CNum2 CPCacheFile::ReadNum2() { return ReadTypedNumber<CNum2>(); }
CNum3 CPCacheFile::ReadNum3() { return ReadTypedNumber<CNum3>(); }
CNum4 CPCacheFile::ReadNum4() { return ReadTypedNumber<CNum4>(); }
CNum6 CPCacheFile::ReadNum6() { return ReadTypedNumber<CNum6>(); }

bool CPCacheFile::ReadFlag()
{
    const uint32_t value = ReadInt();
    if (value > 1)
        m_bError = true;
    return value == 1;
}

void CPCacheFile::TraceUnwrittenValue(uint64_t offset, const CString& text) const
{
    CString line;
    line.Format("CPCacheFile: the value \"%s\" cannot have been written by the program: section %s at offset %llu",
                text.GetString(), m_sectionName, static_cast<unsigned long long>(offset));
    if (m_traces)
        m_traces->push_back(line);
    else
        TraceLog(line);
}

void CPCacheFile::ViewBytes(const uint8_t* bytes, std::size_t n, uint64_t offset, uint64_t fileLength, int version,
                            const char* section, std::vector<CString>* traces)
{
    m_view = bytes;
    m_nCacheMode = 1;
    m_nBufferSize = static_cast<unsigned>(n);
    m_nBufferFill = static_cast<unsigned>(n);
    m_nBufferOffset = 0;
    m_nBufferStart = offset;
    m_knownLength = fileLength;
    m_nVersion = version;
    m_sectionName = section;
    m_traces = traces;
    m_bError = false;
}

bool CPCacheFile::ReadBytes(void* buffer, unsigned count)
{
    if (Read(buffer, count) != count)
        m_bError = true;
    return true;
}
