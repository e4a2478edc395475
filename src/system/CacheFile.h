#pragma once

// Buffered binary files and the byte layouts of the program's own binary formats.
//
// CPCacheFile is a CFile with an optional cache of 10000 bytes: a read-ahead (mode 1) for the
// loaders and a write-behind (mode 2) for the savers, so that the many 2- and 4-byte values
// and short texts of a closing file do not each reach the system. A process-wide switch
// (g_bCacheFiles, from the settings entry "CacheFile") turns caching off.
//
// Every failure sets the error flag, which loaders and savers test once at the end (IsOk). A
// value that the file ends inside of (a counted text whose length runs past the end, an integer
// cut off) sets it too, so that a truncated file never reads as a good one. At a clean end of
// the file a text reads as the empty text without an error, an integer as 0 with the error set.
// Counts read from a file are checked against the bytes left before anything is allocated.

#include "system/BinaryFile.h"
#include "values/Num.h"

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <memory>
#include <vector>

extern bool g_bCacheFiles;

void WriteString16(CFile& file, const char* text);

// The writer's own text of a number: FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE) of a value in
// millionths with its state, for a class of classDecimals decimals ("#" in the error state,
// nothing when empty, the class's decimals cut and never rounded). out holds kMaxPlainNumber
// bytes; the length.
constexpr unsigned kMaxPlainNumber = 32;
unsigned FormatPlainNumber(int64_t scaled, int32_t state, int classDecimals, char* out);
// That text read back: an optional '-', one to twelve digits, and a '.' with one to `decimals`
// digits. True with the value in millionths; any other text is left to the number classes.
bool ParseWrittenNumber(const char* text, unsigned n, int decimals, int64_t& scaled);

class CPCacheFile : public CFile
{
public:
    static constexpr unsigned kCacheSize = 10000;

    CPCacheFile();
    // Closes an open file (collected bytes are written; a failure only sets the flag).
    ~CPCacheFile() override;

    bool Open(const char* path, unsigned flags, CFileException* error = nullptr) override;
    // Takes over a file the caller opened itself, at its start, as Open leaves a file opened.
    void Attach(int fd, const char* path);
    unsigned Read(void* buffer, unsigned count) override;
    bool Write(const void* buffer, unsigned count) override;
    uint64_t Seek(int64_t offset, unsigned from) override;
    uint64_t GetPosition() const override;
    uint64_t GetLength() const override;
    bool SetLength(uint64_t length) override;
    bool Flush() override;
    bool Close() override;
    void Abort() override;
    CString GetFileName() const override { return CFile::GetFileName(); }
    CFile* Duplicate() const override { return CFile::Duplicate(); }

    // 0 no cache, 1 read cache, 2 write cache.
    void SetCacheMode(int mode);
    // The size of the cache the next SetCacheMode sets up (kCacheSize unless set); a cache in
    // use keeps its size. Large files read and written in one stream take a larger one, so that
    // they pass in fewer system calls.
    void SetCacheSize(unsigned size)
    {
        if (!m_pBuffer && size > 0)
            m_nCacheSize = size;
    }
    void EnableReadCache() { SetCacheMode(1); }
    void EnableWriteCache() { SetCacheMode(2); }
    // In mode 2, the collected bytes are handed to a thread of the file's own, which puts them
    // into the file while the caller goes on producing the next (a large file saved in one
    // stream). Everything that needs the file itself (a seek, a read, the length, the flush, the
    // close) waits for it first; a failed write marks the file as failed at the next hand-over or
    // wait with the cause and system error the write had, and nothing after it is written.
    // With flushEvery, what is written is also made durable each time that many more bytes are
    // written, while the rest is produced (for a file flushed at its end anyway: that flush then
    // waits for little); a failed flush counts as a failed write. False, with the writes made as
    // before, when the file is not in mode 2 or no thread could be started.
    bool SetWriteApart(bool apart, uint64_t flushEvery = 0);
    // Waits until what was handed to that thread is written (at once without it); false when a
    // write failed, the failure then being this file's. The thread's writes set the file's cause
    // and error: a failure's cause is asked for after this.
    bool WaitForWritesApart() const { return WaitForWrites(); }
    // In mode 1, discards the read-ahead and places the file at the logical position.
    void DropReadBuffer();
    bool IsOk() const { return !m_bError; }
    void SetVersion(int version) { m_nVersion = version; }
    // Marks the file as failed (the stream helpers use it for values cut off by the end).
    void SetError() { m_bError = true; }
    // Bytes between the logical position and the end of the file.
    uint64_t GetRemaining() const;

    // Room for count bytes in the write-behind, for a record of many values put down at once
    // with the Put functions below; Wrote then counts the bytes used. Null when there is no such
    // room: the values are then written one by one.
    uint8_t* WriteRoom(unsigned count) { return Room(count); }
    void Wrote(std::size_t count) { m_nBufferOffset += count; }
    static uint8_t* PutInt(uint8_t* p, uint32_t value)
    {
        p[0] = static_cast<uint8_t>(value);
        p[1] = static_cast<uint8_t>(value >> 8);
        p[2] = static_cast<uint8_t>(value >> 16);
        p[3] = static_cast<uint8_t>(value >> 24);
        return p + 4;
    }
    // At most 0xFFFF bytes, holding no 0.
    static uint8_t* PutText(uint8_t* p, const char* text, std::size_t n)
    {
        p[0] = static_cast<uint8_t>(n);
        p[1] = static_cast<uint8_t>(n >> 8);
        if (n > 0)
            std::memcpy(p + 2, text, n);
        p[2 + n] = 0;
        return p + 3 + n;
    }
    // Up to its first 0 byte and at most 0xFFFF bytes (the caller makes room for its length).
    static uint8_t* PutText(uint8_t* p, const CString& text)
    {
        const char* bytes = text.GetString();
        std::size_t n = static_cast<std::size_t>(text.GetLength());
        if (HoldsZero(bytes, n))
            n = static_cast<std::size_t>(static_cast<const char*>(std::memchr(bytes, 0, n)) - bytes);
        return PutText(p, bytes, n);
    }
    // At most kMaxPlainNumber + 3 bytes.
    static uint8_t* PutNumber(uint8_t* p, int64_t scaled, int32_t state, int decimals)
    {
        if (state == NUM_EMPTY) {
            p[0] = p[1] = p[2] = 0;
            return p + 3;
        }
        const unsigned n = FormatPlainNumber(scaled, state, decimals, reinterpret_cast<char*>(p + 2));
        p[0] = static_cast<uint8_t>(n);
        p[1] = 0;
        p[2 + n] = 0;
        return p + 3 + n;
    }

    // Values taken straight from the read-ahead in the writer's own forms, for a record of many
    // values (a closing's rows), with the read position kept in the cursor: each Take answers
    // false when the value does not lie whole in the read-ahead, is damaged, or is in another
    // form; Commit moves the file past what was taken. A record whose values do not all take is
    // read again value by value, which gives the same values.
    class Cursor
    {
    public:
        explicit Cursor(CPCacheFile& file) : m_file(file)
        {
            if (file.m_nCacheMode == 1) {
                m_start = m_at = file.Bytes() + file.m_nBufferOffset;
                m_end = file.Bytes() + file.m_nBufferFill;
            }
        }
        [[gnu::always_inline]] bool TakeInt(uint32_t& value)
        {
            if (m_end - m_at < 4)
                return false;
            value = uint32_t{m_at[0]} | uint32_t{m_at[1]} << 8 | uint32_t{m_at[2]} << 16 | uint32_t{m_at[3]} << 24;
            m_at += 4;
            return true;
        }
        // Into a CString or any text that takes AssignBytes and Empty as CString does.
        template <class Text>
        [[gnu::always_inline]] bool TakeText(Text& target)
        {
            if (AtEmptyText()) {
                target.Empty();
                m_at += 3;
                return true;
            }
            unsigned n;
            const char* body = Counted(n);
            if (!body || HoldsZero(body, n))
                return false;
            target.AssignBytes(body, static_cast<int>(n));
            m_at += n + 3;
            return true;
        }
        // As ReadWrittenNumber, for a class of two or six decimals.
        [[gnu::always_inline]] bool TakeNumber(int decimals, int64_t& scaled, int32_t& state)
        {
            if (AtEmptyText()) {
                if (!m_file.m_separatorsRead)
                    m_file.ReadSeparators();
                scaled = 0;
                state = NUM_EMPTY;
                m_at += 3;
                return true;
            }
            unsigned n;
            const char* body = Counted(n);
            if (!body || !ParseWrittenNumber(body, n, decimals, scaled))
                return false;
            state = NUM_VALUE;
            m_at += n + 3;
            return true;
        }
        void Commit()
        {
            m_file.Skip(static_cast<unsigned>(m_at - m_start));
            m_start = m_at;
        }

    private:
        // The empty text, three zero bytes, most of a row's texts and amounts.
        [[gnu::always_inline]] bool AtEmptyText() const
        {
            return m_end - m_at >= 3 && (m_at[0] | m_at[1] | m_at[2]) == 0;
        }
        // The body of the counted text at the cursor when all of it and its 0 lie before the end.
        [[gnu::always_inline]] const char* Counted(unsigned& n) const
        {
            if (m_end - m_at < 3)
                return nullptr;
            n = unsigned{m_at[0]} | unsigned{m_at[1]} << 8;
            if (static_cast<std::size_t>(m_end - m_at) < n + 3 || m_at[2 + n] != 0)
                return nullptr;
            return reinterpret_cast<const char*>(m_at + 2);
        }

        CPCacheFile& m_file;
        const uint8_t* m_start = nullptr;
        const uint8_t* m_at = nullptr;
        const uint8_t* m_end = nullptr;
    };

    // The stream layouts (the same bytes as the free helpers below).
    void WriteString(const char* text);
    // The same for a text whose length is known (the text up to a 0 byte it may hold).
    // Up to its first 0 byte, as the text form holds no 0.
    void WriteString(const CString& text)
    {
        const char* bytes = text.GetString();
        std::size_t n = static_cast<std::size_t>(text.GetLength());
        if (HoldsZero(bytes, n))
            n = static_cast<std::size_t>(static_cast<const char*>(std::memchr(bytes, 0, n)) - bytes);
        if (!PutText(bytes, n))
            WriteString16(*this, bytes);
    }
    // A text of n bytes that holds no 0 (at most 0xFFFF bytes in the short form, as WriteString
    // puts it), for a writer that knows the length already.
    void WriteText(const char* text, std::size_t n)
    {
        if (!PutText(text, n))
            WriteCounted16(text, n);
    }
    CString ReadString();
    // The same into target, in the room it has (the rows of a large closing read a million texts).
    template <class Text>
    void ReadString(Text& target)
    {
        unsigned n = 0;
        bool damaged = false;
        if (const char* body = PeekText(n, damaged)) {
            if (damaged || n == 0)
                target.Empty();
            else
                target.AssignBytes(body, static_cast<int>(n));
            return;
        }
        if constexpr (std::is_same_v<Text, CString>) {
            ReadStringSlow(target);
        } else {
            CString text;
            ReadStringSlow(text);
            target = text;
        }
    }
    void WriteInt(uint32_t value)
    {
        if (uint8_t* p = Room(4)) {
            p[0] = static_cast<uint8_t>(value);
            p[1] = static_cast<uint8_t>(value >> 8);
            p[2] = static_cast<uint8_t>(value >> 16);
            p[3] = static_cast<uint8_t>(value >> 24);
            m_nBufferOffset += 4;
            return;
        }
        WriteIntSlow(value);
    }
    uint32_t ReadInt()
    {
        if (const uint8_t* p = Peek(4)) {
            Skip(4);
            return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
        }
        return ReadIntSlow();
    }
    void WriteShort(uint16_t value);
    uint16_t ReadShort();
    void WriteNum(const CNum& value);
    // The same for a value in millionths with its state, of a class with `decimals` decimals.
    void WriteScaledNumber(int64_t scaled, int32_t state, int decimals)
    {
        // The empty amount, most of a row's: the empty text.
        if (uint8_t* p = state == NUM_EMPTY ? Room(3) : nullptr) {
            p[0] = p[1] = p[2] = 0;
            m_nBufferOffset += 3;
            return;
        }
        WriteScaledNumberSlow(scaled, state, decimals);
    }
    void WriteNum2(const CNum2& value) { WriteNum(value); }
    void WriteNum6(const CNum6& value) { WriteNum(value); }
    CNum0 ReadNum0();
    CNum1 ReadNum1();
    CNum2 ReadNum2();
    CNum3 ReadNum3();
    CNum4 ReadNum4();
    CNum6 ReadNum6();
    // A stored number of a class with `decimals` decimals, when it stands in the writer's own form
    // wholly in the read-ahead: its value in millionths and state (NUM_VALUE, or NUM_EMPTY for the
    // empty text), read past. False, with nothing read, for anything else; the caller then reads
    // it through its number class, which gives the same value.
    bool ReadWrittenNumber(int decimals, int64_t& scaled, int32_t& state)
    {
        if (const uint8_t* p = Peek(3)) {
            const unsigned n = unsigned{p[0]} | unsigned{p[1]} << 8;
            // Most amounts of a row are empty: the empty text is three zero bytes.
            if (n == 0 && p[2] == 0) {
                if (!m_separatorsRead)
                    ReadSeparators();
                scaled = 0;
                state = NUM_EMPTY;
                Skip(3);
                return true;
            }
            // The digits hold no 0 byte, so a text that parses is not damaged.
            const uint8_t* whole = Peek(n + 3);
            if (whole && whole[2 + n] == 0 && decimals >= 0 && decimals <= 6 &&
                ParseWrittenNumber(reinterpret_cast<const char*>(whole + 2), n, decimals, scaled)) {
                state = NUM_VALUE;
                Skip(n + 3);
                return true;
            }
        }
        return ReadWrittenNumberSlow(decimals, scaled, state);
    }
    // The next stored text when it lies whole and undamaged in the read-ahead: its n bytes
    // (followed by a 0), valid until the next read; null, with nothing read, otherwise.
    // SkipPeekedText reads past it.
    const char* PeekStoredText(unsigned& n) const
    {
        const char* body = WholeText(n);
        return body && body[n] == 0 && !HoldsZero(body, n) ? body : nullptr;
    }
    void SkipPeekedText(unsigned n) { Skip(n + 3); }
    // Reads n bytes as they are. Always true; a short read sets the error flag.
    bool ReadBytes(void* buffer, unsigned count);
    // A 32-bit flag: 0 or 1. Any other value is damage and marks the file as failed.
    bool ReadFlag();

    // Reads, as from the file, the n bytes that lie at offset in a file of fileLength bytes of
    // the version: the bytes are the read-ahead, and nothing comes after them (a read past
    // them finds the end). A reader on a thread of its own parses part of a file that way. The
    // trace lines below are kept in traces instead of written. The bytes and traces must
    // outlive the reads.
    void ViewBytes(const uint8_t* bytes, std::size_t n, uint64_t offset, uint64_t fileLength, int version,
                   const char* section, std::vector<CString>* traces);

    // The part of the file being read, named in the trace lines below (not owned).
    void SetSectionName(const char* name) { m_sectionName = name; }
    const char* GetSectionName() const { return m_sectionName; }
    // One trace-log line for a stored value text, read at offset, that the program's own writer
    // never produces (the value keeps the state its reader gives it).
    void TraceUnwrittenValue(uint64_t offset, const CString& text) const;

    bool m_bError = true;
    int m_nVersion = -1;

protected:
    bool AllocBuffer();
    // 1 read at least one byte, -1 end of file, 0 called outside mode 1 (error set).
    int FillReadBuffer();
    bool WriteThrough(const void* buffer, unsigned count);
    bool FlushWriteBuffer();
    // Discards the read-ahead with the file at the logical position.
    void DiscardReadAhead();
    // The next count bytes when the read-ahead holds them all (mode 1), else null; Skip then
    // moves past them. The stream layouts read most values straight from the read-ahead.
    const uint8_t* Peek(unsigned count) const
    {
        return m_nCacheMode == 1 && m_nBufferFill - m_nBufferOffset >= count ? Bytes() + m_nBufferOffset : nullptr;
    }
    void Skip(unsigned count) { m_nBufferOffset += count; }
    // Room for count more bytes in the write-behind (mode 2) without a flush, else null.
    uint8_t* Room(unsigned count)
    {
        return m_nCacheMode == 2 && m_nBufferOffset + count < m_nBufferSize ? m_pBuffer.get() + m_nBufferOffset
                                                                          : nullptr;
    }
    // A stored text's body (n bytes and the terminator) straight from the read-ahead, checked
    // as every stored text is; null when the read-ahead does not hold it all.
    // The body of the next stored text when the read-ahead holds all of it (unchecked), else null.
    const char* WholeText(unsigned& n) const
    {
        const uint8_t* count = Peek(2);
        if (!count)
            return nullptr;
        n = unsigned{count[0]} | unsigned{count[1]} << 8;
        const uint8_t* whole = Peek(n + 3);
        return whole ? reinterpret_cast<const char*>(whole + 2) : nullptr;
    }
    const char* PeekText(unsigned& n, bool& damaged)
    {
        damaged = false;
        const char* body = WholeText(n);
        if (!body)
            return nullptr;
        Skip(n + 3);
        if (body[n] != 0 || HoldsZero(body, n)) {
            m_bError = true;
            damaged = true;
        }
        return body;
    }
    // Whether the n bytes hold a 0 byte; the texts of a closing are mostly short, and a call of
    // memchr costs more than looking at them.
    static bool HoldsZero(const char* bytes, std::size_t n)
    {
        if (n > 16)
            return std::memchr(bytes, 0, n) != nullptr;
        for (std::size_t i = 0; i < n; ++i)
            if (bytes[i] == 0)
                return true;
        return false;
    }
    void ReadStringSlow(CString& target);
    uint32_t ReadIntSlow();
    bool ReadWrittenNumberSlow(int decimals, int64_t& scaled, int32_t& state);
    void WriteScaledNumberSlow(int64_t scaled, int32_t state, int decimals);
    // As the number classes do when they read the empty text: the locale's separators, read once.
    void ReadSeparators();
    // Puts a counted text of n bytes into the write-behind; false when it does not fit there.
    bool PutText(const char* text, std::size_t n)
    {
        uint8_t* p = n <= 0xFFFF ? Room(static_cast<unsigned>(n) + 3) : nullptr;
        if (!p)
            return false;
        p[0] = static_cast<uint8_t>(n);
        p[1] = static_cast<uint8_t>(n >> 8);
        if (n > 0)
            std::memcpy(p + 2, text, n);
        p[2 + n] = 0;
        m_nBufferOffset += n + 3;
        return true;
    }
    void WriteIntSlow(uint32_t value);
    void WriteCounted16(const char* text, std::size_t n);
    // With writes made apart: hands the collected bytes over, or waits for all handed over to
    // be written; false when a write failed (the failure is then this file's).
    bool HandOver();
    bool WaitForWrites() const;
    void StopWritingApart();
    // A number of the class T read from its stored text.
    template <class T>
    T ReadTypedNumber();

    // The read-ahead's bytes: the cache's own, or the bytes viewed.
    const uint8_t* Bytes() const { return m_view ? m_view : m_pBuffer.get(); }

    int m_nCacheMode = 0;
    unsigned m_nBufferSize = 0;
    unsigned m_nCacheSize = kCacheSize;
    std::unique_ptr<uint8_t[]> m_pBuffer;
    uint64_t m_nBufferStart = 0;
    unsigned m_nBufferFill = 0;
    uint64_t m_nBufferOffset = 0;

private:
    // The system's file length as last asked, so that the count checks of the stream layouts
    // cost no system call per value; forgotten whenever this object changes the file.
    mutable uint64_t m_knownLength = kBadPosition;
    const char* m_sectionName = "";
    bool m_separatorsRead = false;
    const uint8_t* m_view = nullptr;
    std::vector<CString>* m_traces = nullptr;
    struct CApartWriter;
    std::unique_ptr<CApartWriter> m_apart;
    void WriteApart(CApartWriter& writer);
    void FlushApart(CApartWriter& writer);
    bool TakeApartFailure() const;
    // The cache's state for a file just opened or taken over (or not).
    void StartAt(bool opened);
};

// A write-behind with no file under it: what is written is kept in memory, the room growing as
// it comes, for a part of a file produced on a thread of its own and handed to the file in its
// place afterwards. The stream layouts put the same bytes as into a file; a value the layouts
// refuse marks it as failed, as it would the file.
class CPMemoryWriteFile : public CPCacheFile
{
public:
    explicit CPMemoryWriteFile(unsigned initialSize = kCacheSize);
    bool Write(const void* buffer, unsigned count) override;
    const uint8_t* Data() const { return m_pBuffer.get(); }
    std::size_t Size() const { return static_cast<std::size_t>(m_nBufferOffset); }
    // Empty and not failed again, keeping its room.
    void Clear()
    {
        m_nBufferOffset = 0;
        m_nBufferStart = 0;
        m_bError = !m_pBuffer;
    }
};

// Free forms of the layouts, for any file object (through its own Read and Write). A value cut
// off by the end of the file marks a CPCacheFile as failed.
//   text, short form: 16-bit count n, n bytes, a 0 byte (n + 3 bytes)
//   text, long form:  32-bit count n, n bytes, a 0 byte (n + 5 bytes)
// A text whose n bytes hold a 0 or are not followed by one is damage: it reads as the empty
// text and marks a CPCacheFile as failed.
//   integers: little-endian; numbers: their plain text with '.' in the short text form
// Texts longer than 65535 bytes are cut to 65535 in the short form.
void WriteString16(CFile& file, const char* text);
CString ReadString16(CFile& file);
void WriteString32(CFile& file, const char* text);
CString ReadString32(CFile& file);
void WriteU32(CFile& file, uint32_t value);
uint32_t ReadU32(CFile& file);
void WriteU16(CFile& file, uint16_t value);
uint16_t ReadU16(CFile& file);
void WriteNumberText(CFile& file, const CNum& value);
// Reads into any of CNum0..CNum6 with the type's own decimals; "#" gives the error state, ""
// the empty state.
void ReadNumberText(CFile& file, CNum& value);
