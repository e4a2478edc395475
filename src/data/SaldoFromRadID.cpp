#include "data/SaldoFromRadID.h"

#include "values/StrUtil.h"

namespace {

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

const char* const kOfficerTitles[] = {"STYRELSEORDF.", "Aukt. rev.", "Godk. rev.", "Styrelseled."};

// Adds the amount text to the sum (an empty sum counts as zero).
void AddAmountText(const CString& text, CNum& sum)
{
    CNum6 amount;
    amount.ParseText(text, NUMCHAR_SETTING, NUMCHAR_SETTING);
    CNum::Add(sum, amount, sum);
}

bool IsNonZero(const CNum& n) { return !n.IsError() && n.GetScaled() != 0; }

} // namespace

bool SplitReportReference(const char* reference, CString& prefix, CString& ids)
{
    prefix.Empty();
    ids.Empty();
    if (!reference)
        return false;
    for (const char* title : kOfficerTitles)
        if (StartsWithText(reference, title, false))
            return false;
    const CString text(reference);
    const int dot = text.Find('.');
    if (dot < 0)
        return false;
    prefix = text.Left(dot);
    ids = text.Mid(dot + 1);
    return true;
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
    if (!SplitReportReference(reference, prefix, ids))
        return false;
    prefix.MakeUpper();
    const std::map<CString, CString>& amounts = prefix.Find('K') >= 0 ? m_ReferenceAmountsA : m_ReferenceAmountsB;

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
