#pragma once

// A text of a transaction or of one of its rows (result unit, project, row text, signature, ...):
// four bytes, a handle on one entry of a table the program shares, which keeps each distinct
// text once with the number of handles on it. A closing of a million rows repeats a few texts
// (the signature, the project, "Periodisering") over and over and leaves most of them empty; a
// text of its own per row made each row eight bytes a text and a heap block for every text of
// more than six bytes. The empty text is handle 0 and costs no entry.
//
// It reads as a const CString& and takes a CString or a char pointer; the texts are the bytes
// given, 0 bytes included, as CString keeps them. Handles are made, copied and dropped on any
// thread.

#include "platform/text/String.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CRowText
{
public:
    CRowText() = default;
    explicit CRowText(const CString& text) : m_id(Intern(text.view())) {}
    CRowText(const CRowText& other) : m_id(other.m_id) { AddRef(m_id); }
    CRowText(CRowText&& other) noexcept : m_id(other.m_id) { other.m_id = 0; }
    ~CRowText() { Release(m_id); }
    CRowText& operator=(const CRowText& other)
    {
        const uint32_t id = other.m_id;
        AddRef(id);
        Release(m_id);
        m_id = id;
        return *this;
    }
    CRowText& operator=(CRowText&& other) noexcept
    {
        if (this != &other) {
            Release(m_id);
            m_id = other.m_id;
            other.m_id = 0;
        }
        return *this;
    }
    CRowText& operator=(const CString& text)
    {
        Set(text.view());
        return *this;
    }
    // Up to the first 0 byte, as CString takes a char pointer.
    CRowText& operator=(const char* text)
    {
        Set(text ? std::string_view(text) : std::string_view());
        return *this;
    }

    operator const CString&() const { return Get(); }
    // So that a standard string can be made from it directly.
    operator std::string_view() const { return view(); }
    const CString& Get() const;
    const char* GetString() const { return Get().GetString(); }
    int GetLength() const { return Get().GetLength(); }
    std::string_view view() const { return Get().view(); }
    std::string str() const { return Get().str(); }
    bool IsEmpty() const { return m_id == 0; }
    void Empty()
    {
        Release(m_id);
        m_id = 0;
    }
    // The length bytes at text (which may hold 0 bytes), as CString::AssignBytes.
    void AssignBytes(const char* text, int length)
    {
        Set(length > 0 ? std::string_view(text, static_cast<size_t>(length)) : std::string_view());
    }

    // One entry per distinct text: equal texts have equal handles.
    friend bool operator==(const CRowText& a, const CRowText& b) { return a.m_id == b.m_id; }
    friend bool operator==(const CRowText& a, const char* b) { return a.Get() == b; }

    // Room for count more distinct texts without the table growing on the way, for a reader
    // that knows about how many it brings.
    static void ReserveTexts(size_t count);

    // While one stands, the texts given to handles on its thread are taken into the table a few
    // dozen at a time instead of one by one: each is copied aside and the table's place for it
    // asked ahead, so that the lookups of many texts new to the table (a closing's own texts
    // being read) wait for the memory side by side, under one lock. A handle given a text reads
    // as before until the texts are taken in: for a reader filling objects it neither reads nor
    // lets go of meanwhile. The entries whose last handle goes on its thread (the rows of a
    // closing let go) leave the table the same way. Finish takes in the rest, as the end of the
    // batch does.
    //
    // A batch made Apart takes the texts in on a thread of its own while the reader goes on, a
    // few thousand at a time: the reader says, with Settled, when the handles given texts so far
    // are held by objects that outlive the batch (the transactions a store took), and only those
    // are handed over. Until Finish the reader must not read the handles it gave texts, nor give
    // them another.
    //
    // A batch made Later takes nothing in itself: it keeps the texts given on its thread, each
    // with its hash, for a batch made Apart on another thread to take in with HandOver, in the
    // order the kept sets are handed over. A reader that parses part of a file on a thread of
    // its own gives its texts that way, so that they reach the table in the file's order. The
    // texts that lie in the range given to KeepViewsOf are kept as views, not copied: the range
    // must outlive the take-in (HandOver keeps it alive).
    class CBatch
    {
        struct Pending
        {
            static constexpr uint32_t kKept = 0x80000000u;
            // The text's bytes lie at `where`, or with kKept in the length `where` bytes into
            // the bytes kept.
            static Pending Kept(CRowText& target, uint32_t hash, size_t length, size_t at)
            {
                return {&target, at, hash, static_cast<uint32_t>(length) | kKept};
            }
            static Pending Viewed(CRowText& target, uint32_t hash, std::string_view text)
            {
                return {&target, reinterpret_cast<uintptr_t>(text.data()), hash, static_cast<uint32_t>(text.size())};
            }
            std::string_view Text(const std::string& bytes) const
            {
                const size_t n = length & ~kKept;
                return length & kKept ? std::string_view(bytes.data() + where, n)
                                      : std::string_view(reinterpret_cast<const char*>(where), n);
            }

            CRowText* target;
            uintptr_t where;
            uint32_t hash;
            uint32_t length;
        };
        // A text equal to the one of an earlier pending entry of the same kept set.
        struct Again
        {
            CRowText* target;
            size_t first;
        };

    public:
        enum class TakeInOn { ThisThread, Apart, Later };
        explicit CBatch(TakeInOn where = TakeInOn::ThisThread);
        ~CBatch();
        CBatch(const CBatch&) = delete;
        CBatch& operator=(const CBatch&) = delete;
        void Settled();
        void Finish();

        // What a batch made Later kept; dropped unhanded, the handles it would have given texts
        // keep the ones they had (the entries let go of still leave the table when handed).
        class CKept
        {
        public:
            CKept() = default;
            CKept(CKept&&) noexcept = default;
            CKept& operator=(CKept&&) noexcept = default;
            bool IsEmpty() const { return m_pending.empty() && m_released.empty(); }
            // The texts dropped (their handles are gone), the entries let go of kept.
            void ForgetTexts()
            {
                m_pending.clear();
                m_again.clear();
                m_bytes.clear();
            }

        private:
            friend class CBatch;
            friend class CRowText;
            std::vector<Pending> m_pending;
            // Kept Later: the texts met again after their first entry in m_pending, which are
            // given that entry's handle without a lookup of their own.
            std::vector<Again> m_again;
            std::string m_bytes;
            std::vector<uint32_t> m_released;
        };
        // Later: the texts within [begin, end) are kept as views.
        void KeepViewsOf(const void* begin, const void* end)
        {
            m_viewBegin = static_cast<const char*>(begin);
            m_viewEnd = static_cast<const char*>(end);
        }
        // Later: what the batch kept so far, the batch left empty.
        CKept TakeKept();
        // Apart: texts kept on another thread, taken in after everything handed or settled
        // before; alive is held until then. With texts handed before but not yet taken in the
        // call waits while more than a few kept sets are queued, so that their ranges do not
        // pile up.
        void HandOver(CKept kept, std::shared_ptr<const void> alive);

    private:
        friend class CRowText;
        struct Apart;
        void Add(CRowText& target, std::string_view text);
        // An entry whose last handle went on this thread, to go at the next take-in.
        void Released(uint32_t id);
        // Under the table's lock.
        void TakeInReleased();
        void TakeIn();
        // Waits for the texts handed to the batch's thread to be taken in; rethrows its failure.
        void WaitApart();

        std::vector<Pending> m_pending;
        std::vector<uint32_t> m_released;
        std::string m_bytes;
        CBatch* m_outer;
        int m_exceptions;
        bool m_later = false;
        // Later: the first entry of each text kept, by its hash (index + 1; 0 a free slot).
        std::vector<uint32_t> m_firsts;
        std::vector<Again> m_again;
        const char* m_viewBegin = nullptr;
        const char* m_viewEnd = nullptr;
        std::unique_ptr<Apart> m_apart;
    };

    // The distinct texts alive in the table, and the bytes the table holds for them.
    static size_t GetEntryCount();
    static size_t GetTableBytes();

private:
    void Set(std::string_view text);
    // The handle of the text, counted once more; 0 for the empty text.
    static uint32_t Intern(std::string_view text);
    // The same for a text of the given hash, counted for that many handles, under the table's
    // lock.
    static uint32_t InternLocked(std::string_view text, uint32_t hash, uint32_t handles = 1);
    // A text kept aside by a batch into its handle, under the table's lock.
    static void TakeInOne(const CBatch::Pending& p, std::string_view text);
    // The handle given an entry already counted for it, its earlier entry let go; under the
    // table's lock.
    static void Give(CRowText& target, uint32_t id);
    static void AddRef(uint32_t id)
    {
        if (id)
            AddRefEntry(id);
    }
    static void Release(uint32_t id)
    {
        if (id)
            ReleaseEntry(id);
    }
    static void AddRefEntry(uint32_t id);
    static void ReleaseEntry(uint32_t id);
    // Takes the entry out of the table unless a handle is on it again; under the table's lock.
    static void RemoveUnused(uint32_t id);

    uint32_t m_id = 0;
};
