/*
 * Stores transactions and their rows compactly, keeps their balances, and reads and writes them as
 * records of the closing file. Dates that do not fit four bytes go to one table shared under a
 * lock. A row's less common fields lie in a single block whose layout follows from the bit mask
 * m_extraFields, so mask, block and the kind mark in m_kind have to change together. Changes to a
 * transaction's rows drop the owner's totals. Reading gathers a row's values first and then builds
 * its block once; writing tries one contiguous piece before going value by value.
 */
#include "data/Trans.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "system/CacheFile.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_set>

// ---- CRowDate ------------------------------------------------------------------------------

namespace {

// A date that does not fit its four bytes (one with a rejected text), with its text.
struct ApartDate
{
    CRowDate::Parts parts;
    CString entered;
};

// The dates kept apart, by their place; a place stays while its date lives, so that a date
// reads its text without holding the lock. Dates are made and dropped on any thread.
struct ApartDates
{
    // Guards the three members below; the contents of a place belong to the date that holds it and
    // are read and written without the lock.
    std::mutex lock;
    // A deque, because growth at its end leaves references to its elements valid; a vector would
    // move the dates under threads that are using them.
    std::deque<ApartDate> dates;
    // Places given back, reused from the end before the deque grows.
    std::vector<uint32_t> free;
    size_t live = 0;
};

// Never destroyed: dates in objects that outlive the program's statics still let go of theirs.
ApartDates& TheApartDates()
{
    static ApartDates* dates = new ApartDates;
    return *dates;
}

ApartDate& ApartAt(uint32_t place)
{
    ApartDates& all = TheApartDates();
    // The lock is needed even for a lookup, since another thread may be growing the deque. It ends
    // with the return, and the reference stays good because the element does not move.
    std::lock_guard<std::mutex> hold(all.lock);
    return all.dates[place];
}

// The top bit of the four bytes is kApart, which leaves 31 bits for the place.
constexpr uint32_t kApartPlaces = 0x7FFFFFFFu;

uint32_t NewApart()
{
    ApartDates& all = TheApartDates();
    std::lock_guard<std::mutex> hold(all.lock);
    uint32_t place;
    if (!all.free.empty()) {
        place = all.free.back();
        all.free.pop_back();
    } else {
        if (all.dates.size() >= kApartPlaces)
            throw std::bad_alloc();
        // Room for a place is set aside before the place exists, so that FreeApart, which is
        // noexcept, can push onto the list without allocating. If the reservation throws, no place
        // has been made.
        all.free.reserve(all.dates.size() + 1);
        all.dates.emplace_back();
        place = static_cast<uint32_t>(all.dates.size() - 1);
    }
    ++all.live;
    return place;
}

const CString kNoDateText;

} // namespace

CRowDate::Parts CRowDate::ApartParts() const { return ApartAt(m_bits & ~kApart).parts; }

const CString& CRowDate::GetEnteredText() const { return IsApart() ? ApartAt(m_bits & ~kApart).entered : kNoDateText; }

void CRowDate::SetParts(const Parts& p, const CString& entered)
{
    // Example: 15 March 2024, valid and not blank, packs to 0x7E8 for the year, 3 << 16, 15 << 20
    // and the valid bit 1 << 25, together 0x02F307E8. A place held until now is given back first,
    // while m_bits still names it.
    if (entered.IsEmpty() && Fits(p)) {
        if (IsApart())
            FreeApart();
        m_bits = Packed(p.year, p.month, p.day, p.valid, p.blank);
        return;
    }
    // A date already apart keeps its place and is overwritten there. If NewApart throws, m_bits
    // has not been touched and the date is as it was.
    if (!IsApart())
        m_bits = kApart | NewApart();
    ApartDate& date = ApartAt(m_bits & ~kApart);
    date.parts = p;
    // The caller may hand in the very string stored at this place, which then needs no assignment.
    if (&date.entered != &entered)
        date.entered = entered;
}

void CRowDate::SetPartsKeepingText(const Parts& p)
{
    if (!IsApart()) {
        if (Fits(p))
            m_bits = Packed(p.year, p.month, p.day, p.valid, p.blank);
        else
            SetParts(p, CString());
        return;
    }
    ApartDate& date = ApartAt(m_bits & ~kApart);
    // A date can be apart without a text because a field was too wide; once the fields fit, it
    // moves back into its four bytes. With a text it has to stay, as the text has no room there.
    if (date.entered.IsEmpty() && Fits(p)) {
        FreeApart();
        m_bits = Packed(p.year, p.month, p.day, p.valid, p.blank);
    } else {
        date.parts = p;
    }
}

void CRowDate::FreeApart() noexcept
{
    const uint32_t place = m_bits & ~kApart;
    ApartDates& all = TheApartDates();
    std::lock_guard<std::mutex> hold(all.lock);
    // The text goes now, so a place taken again starts without one. The old parts remain until
    // SetParts, which takes the places, writes the new ones.
    all.dates[place].entered.Empty();
    // The room was reserved when the place was made.
    all.free.push_back(place);
    // A single place cannot be erased, as that would shift the numbers other dates hold. The table
    // shrinks when the last date goes, and both lists are cleared together: a leftover free place
    // would point past the end of the empty deque.
    if (--all.live == 0) {
        all.dates.clear();
        all.free.clear();
    }
    // Clears the kApart bit, so the destructor does not give the same place back a second time.
    m_bits = kBlank;
}

size_t CRowDate::GetApartCount()
{
    ApartDates& all = TheApartDates();
    std::lock_guard<std::mutex> hold(all.lock);
    return all.live;
}

// ---- CTransRad ----------------------------------------------------------------------------

namespace {

// Stands in for a text the row has no room for, so that ExtraText can return a reference in both
// cases.
const CRowText kNoText;

// A default row number is the value 0; a new row's number is empty instead, hence the extra step.
template <class N>
N NewRowNumber()
{
    N n;
    n.SetEmpty();
    return n;
}

// An entered 0 is not a new row's number: its state is a value, so it gets room in the block and
// survives a save, while an empty number with value 0 needs no room.
template <class N>
bool IsNewRowNumber(const N& n)
{
    return n.IsEmpty() && n.GetScaled() == 0;
}

constexpr unsigned kFourByteFields = 0x3Fu; // the texts and the kind

} // namespace

// The amounts start as the value 0 by themselves and are made empty here.
CTransRad::CTransRad()
{
    m_Debit.SetEmpty();
    m_Credit.SetEmpty();
}

CTransRad::CTransRad(const CTransRad& other)
    : m_RowText(other.m_RowText), m_RowSignature(other.m_RowSignature), m_RowDate(other.m_RowDate),
      m_TransNumber(other.m_TransNumber), m_RowNumber(other.m_RowNumber), m_Account(other.m_Account),
      m_Debit(other.m_Debit), m_Credit(other.m_Credit), m_kind(other.m_kind)
{
    // The kind copied above may be the kKindInBlock mark, which means something only together with
    // the block copied here.
    CopyExtra(other);
}

CTransRad::CTransRad(CTransRad&& other) noexcept
    : m_extra(other.m_extra), m_RowText(std::move(other.m_RowText)),
      m_RowSignature(std::move(other.m_RowSignature)), m_RowDate(other.m_RowDate),
      m_TransNumber(other.m_TransNumber), m_RowNumber(other.m_RowNumber), m_Account(other.m_Account),
      m_Debit(other.m_Debit), m_Credit(other.m_Credit), m_kind(other.m_kind), m_extraFields(other.m_extraFields)
{
    // The block has changed owner. Left in place, the pointer would have both rows release it.
    other.m_extra = nullptr;
    other.m_extraFields = 0;
    // Without its block the mark would send GetRowKind to a null pointer, so the emptied row
    // becomes an ordinary one.
    if (other.m_kind == kKindInBlock)
        other.m_kind = ROWKIND_ORDINARY;
}

CTransRad& CTransRad::operator=(const CTransRad& other)
{
    // The full copy is made first and then moved in, so a failed allocation while copying leaves
    // this row unchanged.
    if (this != &other)
        *this = CTransRad(other);
    return *this;
}

CTransRad& CTransRad::operator=(CTransRad&& other) noexcept
{
    if (this == &other)
        return *this;
    m_RowText = std::move(other.m_RowText);
    m_RowSignature = std::move(other.m_RowSignature);
    m_RowDate = other.m_RowDate;
    m_TransNumber = other.m_TransNumber;
    m_RowNumber = other.m_RowNumber;
    m_Account = other.m_Account;
    m_Debit = other.m_Debit;
    m_Credit = other.m_Credit;
    // The old block is released by a size worked out from m_extraFields, so this must come before
    // that mask is overwritten.
    DropExtra();
    m_extra = other.m_extra;
    m_extraFields = other.m_extraFields;
    m_kind = other.m_kind;
    other.m_extra = nullptr;
    other.m_extraFields = 0;
    if (other.m_kind == kKindInBlock)
        other.m_kind = ROWKIND_ORDINARY;
    return *this;
}

namespace {

// Where each field of a row's block lies in a block of the given fields, and the block's size
// (at the field count): a million rows read and let go look them up several times each.
constexpr unsigned kBlockFields = 8;
// For the mask 0x42 (bits 1 and 6) the four-byte field lies at 0, the nine-byte one at 4, and the
// size, kept at index 8, is 13. With all eight bits it is 6 * 4 + 2 * 9 = 42, which fits a byte. A
// field that is absent gets the offset of whatever follows it, so an offset means something only
// when the field's bit is set.
struct BlockLayout
{
    uint8_t offset[1u << kBlockFields][kBlockFields + 1];
    constexpr BlockLayout() : offset{}
    {
        for (unsigned fields = 0; fields < (1u << kBlockFields); ++fields) {
            unsigned at = 0;
            for (unsigned f = 0; f <= kBlockFields; ++f) {
                offset[fields][f] = static_cast<uint8_t>(at);
                if (f < kBlockFields && ((fields >> f) & 1u))
                    at += ((kFourByteFields >> f) & 1u) ? 4u : 9u;
            }
        }
    }
};
constexpr BlockLayout kBlockLayout;

// The blocks come from pools of their own, one per four bytes of size (most blocks hold texts
// alone, four bytes each): the rows of a closing made one after another have their blocks side
// by side, and when the closing goes the pools start again at their first block (pools shared
// with other small objects would hand the next closing its blocks scattered over the free ones).
constexpr unsigned kBlockClassBytes = 4;
constexpr unsigned kBlockClasses = 12; // up to 48 bytes
// Per thread and filled on first use, so a slot is null until this thread has asked for a block of
// that size.
thread_local CBlockPool* t_blockPools[kBlockClasses] = {};

unsigned BlockClassOf(unsigned bytes)
{
    // 13 bytes give (13 - 1) / 4 = 3, the pool of 16-byte blocks; the largest block, 42 bytes,
    // lands in class 10. The size must not be 0, which would wrap around; callers allocate for at
    // least one field.
    return (bytes - 1) / kBlockClassBytes;
}

unsigned char* AllocateRowBlock(unsigned bytes)
{
    const unsigned kind = BlockClassOf(bytes);
    CBlockPool* pool = t_blockPools[kind];
    if (!pool)
        pool = CBlockPool::ForThisThread((kind + 1) * kBlockClassBytes, &t_blockPools[kind]);
    return static_cast<unsigned char*>(pool->Allocate());
}

void ReleaseRowBlock(unsigned char* block, unsigned bytes) noexcept
{
    // The size has to give the same class as at allocation, so callers work it out from the mask
    // the block was made with.
    CBlockPool::Release(block, t_blockPools[BlockClassOf(bytes)]);
}

} // namespace

unsigned CTransRad::ExtraOffset(unsigned fields, ExtraField field)
{
    // The table is built for kBlockFields bits; a field added to the enum without widening the
    // table stops the build here.
    static_assert(kExtraFieldCount == kBlockFields);
    return kBlockLayout.offset[fields][field];
}

unsigned CTransRad::ExtraBytes(unsigned fields)
{
    return kBlockLayout.offset[fields][kExtraFieldCount];
}

void* CTransRad::ExtraAt(ExtraField field) const
{
    // Requires the field's bit to be set; otherwise the address is that of another field or the
    // end of the block.
    return m_extra + ExtraOffset(m_extraFields, field);
}

const CRowText& CTransRad::ExtraText(ExtraField field) const
{
    // The reference points into the block and goes stale as soon as a field is added or the block
    // is replaced.
    return HasExtra(field) ? *static_cast<const CRowText*>(ExtraAt(field)) : kNoText;
}

void CTransRad::SetExtraText(ExtraField field, const CRowText& text)
{
    // A field that has room keeps it even when the new text is empty; an empty text for a field
    // without room changes nothing.
    if (HasExtra(field)) {
        *static_cast<CRowText*>(ExtraAt(field)) = text;
    } else if (!text.IsEmpty()) {
        // The text may be one of the block's own, which moves.
        CRowText kept(text);
        *static_cast<CRowText*>(AddExtra(field)) = std::move(kept);
    }
}

// Makes a larger block with room for one more field, moves the others over and returns the new
// field's address, holding a new row's value for the caller to overwrite. The field must not be
// there yet, since its old content would not be carried over. Adding the kind (bit 5) to a block
// with one text at bit 0 turns mask 0x01 into 0x21 and 4 bytes into 8. Pointers and references
// into the old block end here.
void* CTransRad::AddExtra(ExtraField field)
{
    const unsigned before = m_extraFields;
    const unsigned after = before | (1u << field);
    auto* block = AllocateRowBlock(ExtraBytes(after));
    for (unsigned f = 0; f < kExtraFieldCount; ++f) {
        if (!((after >> f) & 1u))
            continue;
        unsigned char* to = block + ExtraOffset(after, static_cast<ExtraField>(f));
        if (f == field) {
            if (f <= kObjectList)
                new (to) CRowText();
            else if (f == kKind)
                std::memset(to, 0, sizeof(int));
            else if (f == kQuantity)
                new (to) CRowNum6(NewRowNumber<CRowNum6>());
            else
                new (to) CRowNum2(NewRowNumber<CRowNum2>());
            continue;
        }
        unsigned char* from = m_extra + ExtraOffset(before, static_cast<ExtraField>(f));
        if (f <= kObjectList) {
            auto* text = reinterpret_cast<CRowText*>(from);
            // The new block is raw memory, so the text is constructed there rather than assigned,
            // and the moved-from one is destroyed by hand because releasing the block runs no
            // destructors.
            new (to) CRowText(std::move(*text));
            text->~CRowText();
        } else {
            // The kind and the numbers are plain bytes. Quantity and balance are the same nine
            // bytes wide, so one size serves both.
            std::memcpy(to, from, f == kKind ? sizeof(int) : sizeof(CRowNum2));
        }
    }
    // The mask is still the old one at this point and gives the size the old block was allocated
    // with.
    if (m_extra)
        ReleaseRowBlock(m_extra, ExtraBytes(before));
    m_extra = block;
    m_extraFields = static_cast<uint8_t>(after);
    return block + ExtraOffset(after, field);
}

void CTransRad::DropExtra() noexcept
{
    if (!m_extra)
        return;
    // The block is raw memory to its pool, so the texts must be destroyed one by one; the kind and
    // the numbers need nothing.
    for (unsigned f = kResultUnit; f <= kObjectList; ++f)
        if (HasExtra(static_cast<ExtraField>(f)))
            static_cast<CRowText*>(ExtraAt(static_cast<ExtraField>(f)))->~CRowText();
    ReleaseRowBlock(m_extra, ExtraBytes(m_extraFields));
    m_extra = nullptr;
    m_extraFields = 0;
}

void CTransRad::CopyExtra(const CTransRad& other)
{
    if (!other.m_extra)
        return;
    const unsigned fields = other.m_extraFields;
    const unsigned bytes = ExtraBytes(fields);
    auto* block = AllocateRowBlock(bytes);
    // Brings over the kind and the numbers. The text places now hold handles copied without being
    // counted, and so the loop constructs over them; an assignment would first let go of a handle
    // this row does not own. The row must have no block of its own here, because m_extra is simply
    // overwritten.
    std::memcpy(block, other.m_extra, bytes);
    // The texts counted once more for the copy.
    for (unsigned f = kResultUnit; f <= kObjectList; ++f)
        if ((fields >> f) & 1u)
            new (block + ExtraOffset(fields, static_cast<ExtraField>(f)))
                CRowText(*static_cast<const CRowText*>(other.ExtraAt(static_cast<ExtraField>(f))));
    m_extra = block;
    m_extraFields = static_cast<uint8_t>(fields);
}

int CTransRad::GetRowKind() const
{
    // The byte answers for the small kinds; the mark sends the lookup to the full int in the
    // block.
    if (m_kind != kKindInBlock)
        return m_kind;
    int kind;
    std::memcpy(&kind, ExtraAt(kKind), sizeof kind);
    return kind;
}

void CTransRad::SetRowKind(int kind)
{
    // Kinds from 0 up to just below kKindInBlock fit the byte; -1, say, goes to the block. When a
    // row returns to a small kind, the int in the block stays behind unread, as m_kind decides.
    if (kind >= 0 && kind < kKindInBlock) {
        m_kind = static_cast<uint8_t>(kind);
        return;
    }
    std::memcpy(HasExtra(kKind) ? ExtraAt(kKind) : AddExtra(kKind), &kind, sizeof kind);
    // Set last: if making the block throws, the row still has its former kind and no mark without
    // a block.
    m_kind = kKindInBlock;
}

// The two numbers of the block: read as a new row has them without it; a new row's value does
// not make the block.
template <class N>
N CTransRad::ExtraNumber(ExtraField field) const
{
    if (!HasExtra(field))
        return NewRowNumber<N>();
    N number;
    // Copied as bytes, because the field may lie at an offset that suits no 64-bit access.
    std::memcpy(&number, ExtraAt(field), sizeof number);
    return number;
}

template <class N>
void CTransRad::SetExtraNumber(ExtraField field, const CNum& number)
{
    const N value(number);
    // Once the field has room, a new row's value is written there too, since the old number would
    // otherwise remain.
    if (HasExtra(field) || !IsNewRowNumber(value))
        std::memcpy(HasExtra(field) ? ExtraAt(field) : AddExtra(field), &value, sizeof value);
}

CRowNum6 CTransRad::GetQuantity() const
{
    return ExtraNumber<CRowNum6>(kQuantity);
}

void CTransRad::SetQuantity(const CNum& quantity)
{
    SetExtraNumber<CRowNum6>(kQuantity, quantity);
}

CRowNum2 CTransRad::GetBalanceAfter() const
{
    return ExtraNumber<CRowNum2>(kBalanceAfter);
}

void CTransRad::SetBalanceAfter(const CNum& balance)
{
    SetExtraNumber<CRowNum2>(kBalanceAfter, balance);
}

// The values of a row's block as a reader took them; texts as their bytes.
struct CTransRad::ExtraValues
{
    // Starts from what the row holds now, so a field the reader does not fill keeps its value when
    // the block is rebuilt.
    explicit ExtraValues(const CTransRad& row)
        : kind(row.m_kind), quantity(NewRowNumber<CRowNum6>()), balance(NewRowNumber<CRowNum2>())
    {
        if (!row.m_extra)
            return;
        kind = row.GetRowKind();
        quantity = row.GetQuantity();
        balance = row.GetBalanceAfter();
        for (unsigned f = kResultUnit; f <= kObjectList; ++f)
            texts[f] = row.ExtraText(static_cast<ExtraField>(f)).view();
    }
    // Views own no bytes: whatever they point at must live until SetExtraAtOnce has copied it.
    std::string_view texts[kObjectList + 1];
    int kind;
    CRowNum6 quantity;
    CRowNum2 balance;
};

// Replaces the whole block by one sized for exactly the fields given. A row with just a project
// text and a small kind gets 4 bytes; one with nothing but new-row values gets no block. Building
// it in one go avoids the series of ever larger blocks that AddExtra would make.
void CTransRad::SetExtraAtOnce(const ExtraValues& values)
{
    const bool kindFits = values.kind >= 0 && values.kind < kKindInBlock;
    unsigned fields = 0;
    for (unsigned f = kResultUnit; f <= kObjectList; ++f)
        if (!values.texts[f].empty())
            fields |= 1u << f;
    if (!kindFits)
        fields |= 1u << kKind;
    if (!IsNewRowNumber(values.quantity))
        fields |= 1u << kQuantity;
    if (!IsNewRowNumber(values.balance))
        fields |= 1u << kBalanceAfter;
    unsigned char* block = nullptr;
    if (fields) {
        block = AllocateRowBlock(ExtraBytes(fields));
        for (unsigned f = kResultUnit; f <= kObjectList; ++f) {
            if (!((fields >> f) & 1u))
                continue;
            // Constructed empty before the bytes are assigned, as an assignment needs a living
            // object to work on.
            auto* text = new (block + ExtraOffset(fields, static_cast<ExtraField>(f))) CRowText();
            text->AssignBytes(values.texts[f].data(), static_cast<int>(values.texts[f].size()));
        }
        if (!kindFits)
            std::memcpy(block + ExtraOffset(fields, kKind), &values.kind, sizeof values.kind);
        if ((fields >> kQuantity) & 1u)
            std::memcpy(block + ExtraOffset(fields, kQuantity), &values.quantity, sizeof values.quantity);
        if ((fields >> kBalanceAfter) & 1u)
            std::memcpy(block + ExtraOffset(fields, kBalanceAfter), &values.balance, sizeof values.balance);
    }
    // Only now: the texts given may be those of the block that goes.
    DropExtra();
    m_extra = block;
    m_extraFields = static_cast<uint8_t>(fields);
    // Goes with the mask just set: the mark is used exactly when the kind was given room above.
    m_kind = kindFits ? static_cast<uint8_t>(values.kind) : kKindInBlock;
}

template <class A, class B>
static bool SameNum(const A& a, const B& b)
{
    // The state counts as well, so an empty amount differs from an entered 0.
    return a.GetState() == b.GetState() && a.GetScaled() == b.GetScaled();
}

template <class A, class B>
static bool SameInt(const A& a, const B& b)
{
    return a.GetState() == b.GetState() && a.GetValue() == b.GetValue();
}

// Equal dates: both without value and with the same blank flag, or the same value.
template <class A, class B>
static bool SameDate(const A& a, const B& b)
{
    if (a.HoldsValue() != b.HoldsValue() || a.IsBlank() != b.IsBlank())
        return false;
    return !a.HoldsValue() ||
           (a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay());
}

bool CTransRad::operator==(const CTransRad& other) const
{
    // The block's fields are compared through their getters, not as bytes: a row whose block holds
    // only empty values equals a row without a block.
    return SameInt(m_TransNumber, other.m_TransNumber) && SameInt(m_RowNumber, other.m_RowNumber) &&
           SameInt(m_Account, other.m_Account) && GetResultUnit() == other.GetResultUnit() &&
           GetProject() == other.GetProject() && GetEmployee() == other.GetEmployee() &&
           GetSubAccount() == other.GetSubAccount() && SameNum(m_Debit, other.m_Debit) &&
           SameNum(m_Credit, other.m_Credit) && SameNum(GetBalanceAfter(), other.GetBalanceAfter()) &&
           GetObjectList() == other.GetObjectList() && SameDate(m_RowDate, other.m_RowDate) &&
           m_RowText == other.m_RowText && SameNum(GetQuantity(), other.GetQuantity()) &&
           m_RowSignature == other.m_RowSignature && GetRowKind() == other.GetRowKind();
}

// ---- CTrans -------------------------------------------------------------------------------

CTrans::CTrans(CTransHanterare* owner) : CTrans(owner, ToBeRead{})
{
    // Only a newly made transaction is signed by the user; one about to be read takes its
    // signature from the file.
    m_Signature = GetDataHost().GetUserSignature();
}

CTrans::CTrans(CTransHanterare* owner, ToBeRead) : m_Owner(owner)
{
    const CBokfData& data = GetBokfData();
    // A new transaction is dated at the end of the fiscal year if that date is known, and
    // otherwise keeps its default date.
    if (data.m_FiscalYearEnd.HoldsValue())
        m_Date = data.m_FiscalYearEnd;
    m_State.SetValue(TRANSSTATE_NOT_EXPORTED);
    m_Difference.SetEmpty();
}

// Rows added or removed change the store's account totals.
static void RowsChanged(CTransHanterare* owner)
{
    // A transaction may stand outside a store and then has no totals to drop.
    if (owner)
        owner->InvalidateTotals();
}

CTransRad* CTrans::AddRow()
{
    RowsChanged(m_Owner);
    // The rows are held by pointer, so the address returned stays good when the list grows, until
    // the row itself is removed.
    m_Rows.push_back(std::make_unique<CTransRad>());
    CTransRad* row = m_Rows.back().get();
    row->m_TransNumber = m_Number;
    return row;
}

void CTrans::Clear()
{
    // Series, number, signature, saved date, m_Stored and m_Difference stay as they are.
    m_Date = CPDateEx();
    m_ExportDate = CPDateEx();
    m_Comment.Empty();
    m_Text.Empty();
    m_State.SetValue(TRANSSTATE_NOT_EXPORTED);
    m_Rows.clear();
    RowsChanged(m_Owner);
}

bool CTrans::IsEmpty() const
{
    return m_SavedDate.IsBlank() && m_Comment.IsEmpty() && m_State.GetValue() == TRANSSTATE_NOT_EXPORTED &&
           m_Rows.empty();
}

bool CTrans::operator==(const CTrans& other) const
{
    // The row counts are compared before the loop, which indexes both lists by the same position;
    // rows in another order make the transactions differ. Neither m_Stored nor m_Difference takes
    // part.
    if (!(m_Series == other.m_Series && SameInt(m_Number, other.m_Number) && SameDate(m_Date, other.m_Date) &&
          m_Signature == other.m_Signature && SameDate(m_SavedDate, other.m_SavedDate) &&
          SameDate(m_ExportDate, other.m_ExportDate) && m_Comment == other.m_Comment && m_Text == other.m_Text &&
          SameInt(m_State, other.m_State) && m_Rows.size() == other.m_Rows.size()))
        return false;
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (!(*m_Rows[i] == *other.m_Rows[i]))
            return false;
    return true;
}

void CTrans::CopyFrom(const CTrans& other)
{
    if (this == &other)
        return;
    // The owner is not copied: this transaction remains in its own store, and that store's totals
    // are the ones dropped at the end.
    m_Series = other.m_Series;
    m_Number = other.m_Number;
    m_Date = other.m_Date;
    m_Signature = other.m_Signature;
    m_SavedDate = other.m_SavedDate;
    m_ExportDate = other.m_ExportDate;
    m_Comment = other.m_Comment;
    m_Text = other.m_Text;
    m_State = other.m_State;
    m_Stored = other.m_Stored;
    m_Difference = other.m_Difference;
    m_Rows.clear();
    for (const auto& row : other.m_Rows)
        m_Rows.push_back(std::make_unique<CTransRad>(*row));
    RowsChanged(m_Owner);
}

void CTrans::AddRows(const CTransRadList& rows)
{
    // Copied first: the rows may be this transaction's own.
    std::vector<std::unique_ptr<CTransRad>> copies;
    // The copies take this transaction's number and otherwise bring their fields along, the row
    // number included.
    for (const auto& row : rows) {
        copies.push_back(std::make_unique<CTransRad>(*row));
        copies.back()->m_TransNumber = m_Number;
    }
    for (auto& row : copies)
        m_Rows.push_back(std::move(row));
    RowsChanged(m_Owner);
}

void CTrans::RemoveRow(int i)
{
    if (i < 0 || i >= GetRowCount())
        return;
    m_Rows.erase(m_Rows.begin() + i);
    RowsChanged(m_Owner);
    // The balances after the later rows had the removed row in them, and so had the difference.
    RecalculateBalances();
}

void CTrans::RemoveRowsWithoutAccount()
{
    // The remaining rows keep their order. Unlike RemoveRow, this does not work out the balances
    // again.
    m_Rows.erase(std::remove_if(m_Rows.begin(), m_Rows.end(),
                                [](const std::unique_ptr<CTransRad>& row) { return row->m_Account.GetValue() == 0; }),
                 m_Rows.end());
    RowsChanged(m_Owner);
}

void CTrans::SetBokforesEj()
{
    m_State.SetValue(TRANSSTATE_BOKFORES_EJ);
}

void CTrans::ClearBokforesEj()
{
    // Also puts an unusable state right: one that is empty, an error or outside 0 to 2 becomes not
    // exported, while another valid state is left alone.
    int state = m_State.GetValue();
    bool valid = m_State.GetState() == INT_STATE_VALUE && state >= 0 && state <= 2;
    if (state == TRANSSTATE_BOKFORES_EJ || !valid)
        m_State.SetValue(TRANSSTATE_NOT_EXPORTED);
}

CInt CTrans::GetDisplayNumber() const
{
    CInt n;
    // Outside the closing store there is no number to show, and the result is empty.
    if (!m_Owner || !m_Owner->IsClosingStore()) {
        n.SetEmpty();
        return n;
    }
    n = m_Number;
    // Number 17 is shown as -17 when the transaction is marked this way. INT_MIN has no positive
    // counterpart in an int, so negating it would overflow.
    if (m_State.GetValue() == TRANSSTATE_BOKFORES_EJ && m_Number.GetState() == INT_STATE_VALUE &&
        m_Number.GetValue() != INT_MIN)
        n.SetValue(-m_Number.GetValue());
    return n;
}

// Adds to the debit and credit passed in, so the caller can run it over several transactions and
// must set the starting values.
bool CTrans::GetAccountTotals(int account, CNum2& debit, CNum2& credit, CNum2& balanceAfter) const
{
    bool any = false;
    for (const auto& row : m_Rows) {
        if (row->m_Account.GetValue() != account)
            continue;
        // Set before the kind is looked at: a removed row still makes the answer true although its
        // amounts are left out.
        any = true;
        if (row->GetRowKind() == ROWKIND_REMOVED)
            continue;
        debit += row->m_Debit;
        credit += row->m_Credit;
        // The last row with a balance other than a default number wins; without one the caller's
        // value stays.
        if (const CRowNum2 after = row->GetBalanceAfter(); after != CNum2())
            balanceAfter = after;
    }
    return any;
}

// The balance after a row is the account's book balance, plus the account's rows in earlier
// transactions, plus its rows above in this one, plus the row itself. With a book balance of 1000,
// 200 debited earlier, a first row of 50 credit and a second of 30 debit, the rows get 1150 and
// 1180.
void CTrans::RecalculateBalances()
{
    CNum2 debitSum;
    CNum2 creditSum;
    CKontoHanterare& chart = GetKontoHanterare();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        CTransRad& row = *m_Rows[i];
        debitSum += row.m_Debit;
        creditSum += row.m_Credit;
        int account = row.m_Account.GetValue();
        // A row whose account is not in the chart keeps the balance it had, but its amounts are
        // already in the two sums.
        CKonto* konto = chart.FindAccount(account);
        if (!konto)
            continue;
        CNum2 balance;
        balance += konto->m_BookBalance;
        if (m_Owner) {
            for (int t = 0; t < m_Owner->GetCount(); ++t) {
                const CTrans& earlier = *m_Owner->m_transactions[static_cast<size_t>(t)];
                // This transaction is recognised by series and number rather than by address, so a
                // copy being worked on stops at its stored counterpart. If the store holds none,
                // the whole store counts as earlier.
                if (earlier.m_Series == m_Series && SameInt(earlier.m_Number, m_Number))
                    break;
                for (const auto& r : earlier.m_Rows) {
                    if (r->m_Account.GetValue() == account) {
                        balance += r->m_Debit;
                        balance -= r->m_Credit;
                    }
                }
            }
        }
        for (size_t j = 0; j < i; ++j) {
            const CTransRad& r = *m_Rows[j];
            if (r.m_Account.GetValue() == account) {
                balance += r.m_Debit;
                balance -= r.m_Credit;
            }
        }
        balance += row.m_Debit;
        balance -= row.m_Credit;
        row.SetBalanceAfter(balance);
    }
    // Debit less credit over all rows: 150 against 100 leaves 50, and a balanced transaction gives
    // 0.
    m_Difference = CNum2::Minus(debitSum, creditSum);
}

static std::vector<int> DistinctAccounts(const CTransRadList& rows)
{
    // Accounts come in the order of their first row.
    std::vector<int> accounts;
    for (const auto& row : rows) {
        int a = row->m_Account.GetValue();
        if (std::find(accounts.begin(), accounts.end(), a) == accounts.end())
            accounts.push_back(a);
    }
    return accounts;
}

void CTrans::UpdateAccounts() const
{
    NotifyAccountsChanged(DistinctAccounts(m_Rows));
}

// ---- free functions -----------------------------------------------------------------------

CString FormatTransactionId(const CTrans& trans)
{
    CString number = trans.m_Number.GetText();
    if (trans.m_Series.IsEmpty())
        return number;
    std::int64_t value = 0;
    // A series of letters joins the number directly, as in A12. A numeric one needs a blank:
    // series 7 and number 12 become "7 12", because "712" would be read back as number 712 without
    // a series.
    bool numericSeries = ParseWholeNumberText(trans.m_Series, value) && value >= INT_MIN && value <= INT_MAX;
    CString text = trans.m_Series;
    if (numericSeries)
        text += ' ';
    text += number;
    return text;
}

void ParseTransactionId(const char* text, CString& series, CInt& number)
{
    series.Empty();
    number.SetEmpty();
    CString s = text ? text : "";
    CString numberText;
    // A blank separates series and number outright; without one the series ends at the first
    // digit. "A12" gives A and 12, "7 12" gives 7 and 12, and "712" gives no series and 712.
    if (s.Find(' ') >= 0) {
        std::vector<CString> parts;
        int start = 0;
        for (;;) {
            int blank = s.Find(' ', start);
            if (blank < 0) {
                parts.push_back(s.Mid(start));
                break;
            }
            parts.push_back(s.Mid(start, blank - start));
            start = blank + 1;
        }
        // Two blanks in a row make an empty middle part, so "7  12" has three parts and leaves
        // both outputs empty.
        if (parts.size() != 2)
            return;
        series = parts[0];
        numberText = parts[1];
    } else {
        int i = 0;
        // A text without digits becomes the series as a whole and leaves an empty text for the
        // number.
        while (i < s.GetLength() && (s[i] < '0' || s[i] > '9'))
            ++i;
        series = s.Left(i);
        numberText = s.Mid(i);
    }
    number.SetFromText(numberText);
}

void NotifyAccountsChanged(const std::vector<int>& accounts)
{
    // The accounts' balances are asked for below: totals from before the change must not answer.
    GetClosingTransStore().InvalidateTotals();
    GetVoucherStore().InvalidateTotals();
    // The set finds duplicates and the list keeps the order: 1930, 3010, 1930 becomes 1930, 3010.
    std::vector<int> distinct;
    std::unordered_set<int> seen;
    for (int a : accounts)
        if (seen.insert(a).second)
            distinct.push_back(a);
    // Each dependent recalculates once for the whole batch.
    GetKontoHanterare().OnAccountsChanged(distinct);
    GetDataHost().RecheckReportForAccounts(distinct);
}

void RefreshAfterTransactionChange()
{
    GetClosingTransStore().InvalidateTotals();
    CKontoHanterare& chart = GetKontoHanterare();
    chart.InvalidateTotals();
    GetDataHost().RefreshAfterTransactionChange();
    // Dropped a second time so that totals worked out while the refresh was running do not outlive
    // it.
    chart.InvalidateTotals();
}

// ---- the records of the closing file ------------------------------------------------------

// A row written at once into the write-behind when it has room for the longest the row can
// take: the values one by one cost a check of the room and a call each, a million rows over.
// Most texts of a row are empty and half the rows have no block: those are put down without a
// look into the text table or the block.
bool CTransRad::WriteAtOnce(CPCacheFile& file) const
{
    // Returns false before a byte is put down, so Write can start the same record from the
    // beginning.
    const bool block = m_extraFields != 0;
    const CRowText* handles[] = {block ? &ExtraText(kResultUnit) : nullptr, block ? &ExtraText(kProject) : nullptr,
                                 block ? &ExtraText(kEmployee) : nullptr,   block ? &ExtraText(kSubAccount) : nullptr,
                                 block ? &ExtraText(kObjectList) : nullptr, &m_RowText,
                                 &m_RowSignature};
    const CString* texts[std::size(handles)];
    // The longest the fixed part can be: four ints (transaction, row, account, kind), four numbers
    // (debit, credit, balance, quantity) and the date's 11 characters, with three bytes more for
    // each number and for the date. The loop adds the texts, an empty one costing its three bytes.
    // A field added to the record must be added here as well, or the writing below can run past
    // the room.
    std::size_t need = 4 * 4 + 4 * (kMaxPlainNumber + 3) + 11 + 3;
    for (std::size_t k = 0; k < std::size(handles); ++k) {
        texts[k] = handles[k] && !handles[k]->IsEmpty() ? &handles[k]->Get() : nullptr;
        if (!texts[k]) {
            need += 3;
            continue;
        }
        // A text this long is left to the value-by-value path.
        if (texts[k]->GetLength() > 0xFFFF)
            return false;
        need += static_cast<std::size_t>(texts[k]->GetLength()) + 3;
    }
    uint8_t* const start = need < 0x40000 ? file.WriteRoom(static_cast<unsigned>(need)) : nullptr;
    if (!start)
        return false;
    auto putText = [](uint8_t* p, const CString* text) {
        if (text)
            return CPCacheFile::PutText(p, *text);
        // An empty text is three zero bytes.
        p[0] = p[1] = p[2] = 0;
        return p + 3;
    };
    uint8_t* p = start;
    // The order from here on is the record's layout and has to match Write and Read field by
    // field.
    p = CPCacheFile::PutInt(p, static_cast<uint32_t>(m_TransNumber.GetValue()));
    p = CPCacheFile::PutInt(p, static_cast<uint32_t>(m_RowNumber.GetValue()));
    p = CPCacheFile::PutInt(p, static_cast<uint32_t>(m_Account.GetValue()));
    p = putText(p, texts[0]);
    p = putText(p, texts[1]);
    p = putText(p, texts[2]);
    p = putText(p, texts[3]);
    p = CPCacheFile::PutNumber(p, m_Debit.GetScaled(), m_Debit.GetState(), 2);
    p = CPCacheFile::PutNumber(p, m_Credit.GetScaled(), m_Credit.GetState(), 2);
    if (block) {
        const CRowNum2 balance = GetBalanceAfter();
        p = CPCacheFile::PutNumber(p, balance.GetScaled(), balance.GetState(), 2);
    } else {
        // A row without a block has an empty balance, put down in the same form as an empty text.
        p = putText(p, nullptr);
    }
    // Without a block m_kind cannot be the mark and is the kind itself.
    p = CPCacheFile::PutInt(p, static_cast<uint32_t>(block ? GetRowKind() : m_kind));
    p = putText(p, texts[4]);
    char date[11];
    p = CPCacheFile::PutText(p, date, FormatWrittenDate(m_RowDate, date));
    p = putText(p, texts[5]);
    if (block) {
        const CRowNum6 quantity = GetQuantity();
        p = CPCacheFile::PutNumber(p, quantity.GetScaled(), quantity.GetState(), 6);
    } else {
        p = putText(p, nullptr);
    }
    p = putText(p, texts[6]);
    // The room asked for was an upper bound; this reports the bytes actually used.
    file.Wrote(static_cast<std::size_t>(p - start));
    return true;
}

void CTransRad::Write(CPCacheFile& file) const
{
    if (WriteAtOnce(file))
        return;
    // The same record value by value, in the order WriteAtOnce uses; a change to one has to be
    // made in the other.
    file.WriteInt(static_cast<uint32_t>(m_TransNumber.GetValue()));
    file.WriteInt(static_cast<uint32_t>(m_RowNumber.GetValue()));
    file.WriteInt(static_cast<uint32_t>(m_Account.GetValue()));
    file.WriteString(GetResultUnit());
    file.WriteString(GetProject());
    file.WriteString(GetEmployee());
    file.WriteString(GetSubAccount());
    file.WriteScaledNumber(m_Debit.GetScaled(), m_Debit.GetState(), 2);
    file.WriteScaledNumber(m_Credit.GetScaled(), m_Credit.GetState(), 2);
    const CRowNum2 balance = GetBalanceAfter();
    file.WriteScaledNumber(balance.GetScaled(), balance.GetState(), 2);
    file.WriteInt(static_cast<uint32_t>(GetRowKind()));
    file.WriteString(GetObjectList());
    WriteDateText(file, m_RowDate);
    file.WriteString(m_RowText);
    const CRowNum6 quantity = GetQuantity();
    file.WriteScaledNumber(quantity.GetScaled(), quantity.GetState(), 6);
    file.WriteString(m_RowSignature);
}

namespace {

// An amount of a row: the writer's own form straight into the row, anything else through the
// number class.
void ReadRowNumber(CPCacheFile& file, CRowNum2& target)
{
    int64_t scaled = 0;
    int32_t state = NUM_VALUE;
    if (file.ReadWrittenNumber(2, scaled, state))
        target.SetStored(scaled, state);
    else
        target = file.ReadNum2();
}

void ReadRowNumber(CPCacheFile& file, CRowNum6& target)
{
    int64_t scaled = 0;
    int32_t state = NUM_VALUE;
    if (file.ReadWrittenNumber(6, scaled, state))
        target.SetStored(scaled, state);
    else
        target = file.ReadNum6();
}

} // namespace

namespace {

// A text taken from the read-ahead as its bytes there, which hold until the file reads on.
struct TakenText
{
    const char* data;
    size_t size;
    // Empty and AssignBytes mirror those of a row text, so that TakeText can fill either. Empty
    // leaves the pointer alone, so the size must be looked at before the data.
    void Empty() { size = 0; }
    void AssignBytes(const char* text, int length)
    {
        data = text;
        size = static_cast<size_t>(length);
    }
};

// The fields of a row of the current layout before its date, and those after it, each taken at
// once from the read-ahead when they lie whole in it in the writer's own forms (false, with
// nothing read, otherwise); the date between them goes through the date reader. The dimension
// texts and the object list are given as their bytes in the read-ahead.
bool ReadRowHeadAtOnce(CTransRad& row, CPCacheFile& file, TakenText (&texts)[5], int& kind, CRowNum2& balanceAfter)
{
    // The cursor moves on its own; the file advances at Commit, so leaving early lets the caller
    // read the same bytes again value by value.
    CPCacheFile::Cursor at(file);
    uint32_t transNumber, rowNumber, account, storedKind;
    int64_t debit, credit, balance;
    int32_t debitState, creditState, balanceState;
    if (!(at.TakeInt(transNumber) && at.TakeInt(rowNumber) && at.TakeInt(account) && at.TakeText(texts[0]) &&
          at.TakeText(texts[1]) && at.TakeText(texts[2]) && at.TakeText(texts[3]) &&
          at.TakeNumber(2, debit, debitState) && at.TakeNumber(2, credit, creditState) &&
          at.TakeNumber(2, balance, balanceState) && at.TakeInt(storedKind) && at.TakeText(texts[4])))
        return false;
    // The row is touched only after every field has been taken, so a failed attempt leaves its
    // members as they were.
    row.m_TransNumber.SetValue(static_cast<int>(transNumber));
    row.m_RowNumber.SetValue(static_cast<int>(rowNumber));
    row.m_Account.SetValue(static_cast<int>(account));
    row.m_Debit.SetStored(debit, debitState);
    row.m_Credit.SetStored(credit, creditState);
    balanceAfter.SetStored(balance, balanceState);
    kind = static_cast<int>(storedKind);
    at.Commit();
    return true;
}

bool ReadRowTailAtOnce(CTransRad& row, CPCacheFile& file, CRowNum6& quantity)
{
    CPCacheFile::Cursor at(file);
    int64_t value;
    int32_t state;
    // The row text may already be assigned when a later field fails; the caller then reads it
    // again from the same position and overwrites it.
    if (!(at.TakeText(row.m_RowText) && at.TakeNumber(6, value, state) && at.TakeText(row.m_RowSignature)))
        return false;
    quantity.SetStored(value, state);
    at.Commit();
    return true;
}

} // namespace

void CTransRad::Read(CPCacheFile& file)
{
    const int level = file.m_nVersion;
    // The fields of the block gathered first and the block made once at the end, so that no
    // text given a handle moves.
    ExtraValues extra(*this);
    // The current layout (no old row text) taken at once where it can be; what cannot is read
    // value by value below.
    TakenText taken[kObjectList + 1];
    if (level >= 127 && ReadRowHeadAtOnce(*this, file, taken, extra.kind, extra.balance)) {
        // Kept aside, mostly on the stack: the date's read may read on into the read-ahead.
        size_t bytes = 0;
        // The five texts are laid end to end in one buffer. With sizes 3, 0, 0, 2 and 0 it takes 5
        // bytes, the first text at 0 and the fourth at 3.
        for (const TakenText& text : taken)
            bytes += text.size;
        char local[256];
        std::string longer;
        char* kept = local;
        if (bytes > sizeof local) {
            // Sized once before the views are made; a later change of size could move the bytes
            // under them.
            longer.resize(bytes);
            kept = longer.data();
        }
        char* to = kept;
        for (unsigned f = kResultUnit; f <= kObjectList; ++f) {
            const size_t n = taken[f].size;
            if (n)
                std::memcpy(to, taken[f].data, n);
            extra.texts[f] = std::string_view(to, n);
            to += n;
        }
        // From here on the pointers in taken may no longer hold; the views in extra point at the
        // kept bytes.
        ReadDateText(file, m_RowDate);
        // The tail can fail alone, for instance when it crosses the end of the read-ahead, and is
        // then read singly in the same order.
        if (!ReadRowTailAtOnce(*this, file, extra.quantity)) {
            file.ReadString(m_RowText);
            ReadRowNumber(file, extra.quantity);
            file.ReadString(m_RowSignature);
        }
        SetExtraAtOnce(extra);
        return;
    }
    // Each field has a string of its own, because the views in extra must hold until the block is
    // built at the end.
    CString read[kObjectList + 1];
    auto readText = [&](ExtraField field) {
        file.ReadString(read[field]);
        extra.texts[field] = read[field].view();
    };
    m_TransNumber.SetValue(static_cast<int>(file.ReadInt()));
    m_RowNumber.SetValue(static_cast<int>(file.ReadInt()));
    m_Account.SetValue(static_cast<int>(file.ReadInt()));
    readText(kResultUnit);
    readText(kProject);
    // Older layouts have fewer fields, and reading one that is not there would shift all that
    // follow. A level 119 row has an employee, takes its row text right after the balance and ends
    // there, without kind, object list, date, quantity or signature.
    if (level >= 115)
        readText(kEmployee);
    readText(kSubAccount);
    ReadRowNumber(file, m_Debit);
    ReadRowNumber(file, m_Credit);
    ReadRowNumber(file, extra.balance);
    if (level <= 119)
        file.ReadString(m_RowText);
    else if (level <= 126)
        file.ReadString(); // the old row text, replaced by the row text below
    if (level >= 122)
        extra.kind = static_cast<int>(file.ReadInt());
    if (level >= 124) {
        readText(kObjectList);
        ReadDateText(file, m_RowDate);
        file.ReadString(m_RowText);
        ReadRowNumber(file, extra.quantity);
        file.ReadString(m_RowSignature);
    }
    SetExtraAtOnce(extra);
}

void CTrans::Write(CPCacheFile& file) const
{
    file.WriteString(m_Series);
    file.WriteInt(static_cast<uint32_t>(m_Number.GetValue()));
    WriteDateText(file, m_Date);
    file.WriteString(m_Signature);
    WriteDateText(file, m_SavedDate);
    WriteDateText(file, m_ExportDate);
    file.WriteString(m_Comment);
    file.WriteString(m_Text);
    file.WriteInt(static_cast<uint32_t>(m_State.GetValue()));
    // Read takes two ints at this point and drops them, so both have to be written to keep the row
    // count in its place.
    file.WriteInt(0);
    file.WriteInt(0);
    file.WriteInt(static_cast<uint32_t>(m_Rows.size()));
    for (const auto& row : m_Rows)
        row->Write(file);
}

void CTrans::Read(CPCacheFile& file)
{
    const int level = file.m_nVersion;
    m_Stored = true;
    // Before this level the record begins with the number, and the series stays as it was.
    if (level >= 124)
        file.ReadString(m_Series);
    m_Number.SetValue(static_cast<int>(file.ReadInt()));
    ReadDateText(file, m_Date);
    file.ReadString(m_Signature);
    ReadDateText(file, m_SavedDate);
    ReadDateText(file, m_ExportDate);
    file.ReadString(m_Comment);
    file.ReadString(m_Text);
    m_State.SetValue(static_cast<int>(file.ReadInt()));
    file.ReadInt();
    file.ReadInt();
    uint32_t rows = file.ReadInt();
    // The count comes from the file and is held against the bytes left before memory is reserved:
    // that many rows at their shortest must still fit. The product is taken in 64 bits, as it
    // could overflow 32 and let a huge count through.
    if (!file.IsOk() || uint64_t{rows} * CTransRad::kLeastRecordBytes > file.GetRemaining()) {
        file.SetError();
        return;
    }
    m_Rows.reserve(rows);
    // Stops at the first row that fails; that row is still added with what it got, so callers have
    // to look at the file's state before relying on the rows.
    for (uint32_t i = 0; i < rows && file.IsOk(); ++i) {
        auto row = std::make_unique<CTransRad>();
        row->Read(file);
        m_Rows.push_back(std::move(row));
    }
}
