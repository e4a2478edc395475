/*
 * Splits row references into flag letters and tab-separated ids, and sums the amounts stored under
 * those ids in one of two maps. SplitRowRefFlags does the parsing for the flag helpers and for
 * GetRowAmounts, which picks the map and adds up; HasNonZeroAmount runs GetRowAmounts over a
 * comma-separated list. The maps must hold their entries before a lookup. The income statement
 * goes out through a process-wide writer that has to be registered before WriteRRFunkFile can
 * succeed.
 */
#include "data/SaldoFromRadID.h"

#include "values/StrUtil.h"

#include <functional>
#include <utility>

namespace {

// The position is the index KeyRatioName takes, and the text is also the key in m_KeyRatioTexts,
// so a changed spelling changes that key.
const char* const kKeyRatioNames[CSaldoFromRadID::kKeyRatioCount] = {
    "Vinstmarginal i %",
    "Vinst per aktie",
    "Räntabilitet på sysselsatt kapital i  %",
    "Soliditet",
    "Rörelseresultat",
    "Resultat efter finansiella poster",
    "Balansomslutning",
    "Nettoomsättning",
};

// Officers' titles that hold a "." and are texts, not row references; only the whole text counts.
const char* const kNeverSplit[] = {"STYRELSEORDF.", "Aukt. rev.", "Aukt. rev", "Godk. rev.", "Godk. rev", "Styrelseled."};

// Adds the amount text to the sum (an empty sum counts as zero).
void AddAmountText(const CString& text, CNum& sum)
{
    CNum6 amount;
    amount.ParseText(text, NUMCHAR_SETTING, NUMCHAR_SETTING);
    CNum::Add(sum, amount, sum);
}

// An error state counts as no amount, whatever value stands beside it.
bool IsNonZero(const CNum& n) { return !n.IsError() && n.GetScaled() != 0; }

} // namespace

bool SplitRowRefFlags(const char* text, CString& flags, CString& rest)
{
    flags.Empty();
    rest.Empty();
    const CString all(text ? text : "");
    // These titles hold a dot themselves, so they are ruled out before the search for one; "aukt.
    // REV" matches too, while a longer text such as "K.Aukt. rev" is split.
    for (const char* title : kNeverSplit)
        if (CompareNoCaseSv(all, title) == 0)
            return false;
    const int dot = all.Find('.');
    if (dot < 0)
        return false;
    flags = all.Left(dot);
    rest = all.Mid(dot + 1);
    return true;
}

bool GetRowRefFlags(const char* text, CString& flags)
{
    CString rest;
    return SplitRowRefFlags(text, flags, rest);
}

bool RowRefHasFlag(const char* text, char letter)
{
    CString flags;
    if (!GetRowRefFlags(text, flags))
        return false;
    flags.MakeUpper();
    return flags.Find(letter) >= 0;
}

namespace {
std::function<bool(const char*)> g_rrFunkWriter;
}

void SetRRFunkFileWriter(std::function<bool(const char* path)> writer) { g_rrFunkWriter = std::move(writer); }

bool WriteRRFunkFile(const char* path)
{
    // Calling an empty std::function throws, so the writer is tested before the call.
    return g_rrFunkWriter && path && *path ? g_rrFunkWriter(path) : false;
}

CSaldoFromRadID::CSaldoFromRadID()
{
    for (const char* name : kKeyRatioNames)
        m_KeyRatioTexts[name] = CString();
}

CSaldoFromRadID::~CSaldoFromRadID() = default;

CString CSaldoFromRadID::KeyRatioName(int index)
{
    if (index < 0 || index >= kKeyRatioCount)
        return CString();
    return kKeyRatioNames[index];
}

bool CSaldoFromRadID::GetCachedAmount(const char* id, CNum& number) const
{
    if (!id || !*id) {
        number.SetEmpty();
        return false;
    }
    auto found = m_ReferenceAmountsA.find(CString(id));
    if (found == m_ReferenceAmountsA.end())
        return false;
    number.ParseText(GetField(found->second, 0, '\t'), NUMCHAR_SETTING, NUMCHAR_SETTING);
    return true;
}

bool CSaldoFromRadID::GetRowAmounts(const char* reference, CNum& current, CNum& previous) const
{
    current.SetEmpty();
    previous.SetEmpty();
    if (!reference || !*reference)
        return false;
    CString prefix;
    CString ids;
    // For the prefix K and the ids 12 and 15 map A is read; with 12 holding 100 and 90 and 15
    // missing, the sums are 100 and 90 yet the answer is false.
    const bool fromA = RowRefHasFlag(reference, 'K');
    if (!SplitRowRefFlags(reference, prefix, ids))
        return false;
    const std::map<CString, CString>& amounts = fromA ? m_ReferenceAmountsA : m_ReferenceAmountsB;

    bool lastFound = false;
    const int count = CountFields(ids, '\t', true);
    for (int i = 0; i < count; ++i) {
        auto found = amounts.find(GetField(ids, i, '\t'));
        lastFound = found != amounts.end();
        if (!lastFound)
            continue;
        AddAmountText(GetField(found->second, 0, '\t'), current);
        AddAmountText(GetField(found->second, 1, '\t'), previous);
    }
    return lastFound;
}

bool CSaldoFromRadID::HasNonZeroAmount(const char* references) const
{
    const CString list(references);
    const int count = CountFields(list, ',', true);
    for (int i = 0; i < count; ++i) {
        CString reference = GetField(list, i, ',');
        reference.Trim();
        if (reference.IsEmpty())
            return false;
        CNum current;
        CNum previous;
        const bool found = GetRowAmounts(reference, current, previous);
        if ((found && IsNonZero(current)) || IsNonZero(previous))
            return true;
    }
    return false;
}
