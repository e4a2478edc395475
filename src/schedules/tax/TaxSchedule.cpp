/*
 * Gives the tax schedules their common ground: lookup of schedules by type, fields created from a
 * table of ids and kinds, and the arithmetic of taxable results. DeclareField creates a field,
 * keeps it alive in m_owned and enters it by id in m_fields; the short accessors and the helpers
 * built on them, such as Set, Clear and SumFields, then reach it through that map. The lookups
 * take an optional collection and fall back on the closing's own when it is null.
 */
#include "schedules/tax/TaxSchedule.h"

#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldLookup.h"
#include "schedules/framework/FieldMap.h"

#include <cstdlib>

namespace {

const CBlkCollection& CollectionOr(const CBlkCollection* collection)
{
    return collection ? *collection : GetScheduleCollection();
}

CTaxContext g_taxContext;

} // namespace

CTaxContext& GetTaxContext()
{
    return g_taxContext;
}

void ResetTaxContext()
{
    g_taxContext = CTaxContext();
}

int CountTaxSchedules(int type, const CBlkCollection* collection)
{
    // The upper bound equals the highest type of the enum, TYPE_INK3. A type beyond it would count
    // as having no schedules until the bound is raised.
    if (type < 1 || type > 133)
        return 0;
    return CollectionOr(collection).GetCount(type);
}

CBlkData2* FirstSchedule(int type, const CBlkCollection* collection)
{
    if (CountTaxSchedules(type, collection) < 1)
        return nullptr;
    return dynamic_cast<CBlkData2*>(CollectionOr(collection).GetBlockInstance(type, 0));
}

bool FirstScheduleIsLinked(int type, const CBlkCollection* collection)
{
    const CBlkData2* first = FirstSchedule(type, collection);
    return first && first->GetLinkType() != -1 && first->GetLinkInstance() != -1;
}

std::vector<CTaxSchedule*> TaxSchedulesOf(int type, const CBlkCollection* collection)
{
    std::vector<CTaxSchedule*> out;
    const int count = CountTaxSchedules(type, collection);
    for (int i = 0; i < count; ++i) {
        auto* s = dynamic_cast<CTaxSchedule*>(CollectionOr(collection).GetBlockInstance(type, i));
        // Stopping here rather than skipping keeps each position in the result equal to the
        // instance number in the collection.
        if (!s)
            break;
        out.push_back(s);
    }
    return out;
}

// "1930\t2010" gives 1930 and 2010. A trailing tab adds nothing, a null or empty list gives no
// accounts, and text that is not a number gives 0.
std::vector<int> AccountsOfList(const CString& accounts)
{
    std::vector<int> out;
    const char* p = accounts;
    while (p && *p) {
        out.push_back(std::atoi(p));
        while (*p && *p != '\t')
            ++p;
        if (*p == '\t')
            ++p;
    }
    return out;
}

bool IsAdjustmentSupplierType(int type)
{
    return type == TYPE_INK2S || type == TYPE_INK4S || type == TYPE_INK3 || type == TYPE_INCOME_TYPES ||
           type == TYPE_COST_TYPES;
}

void CTaxSchedule::DeclareFields(std::initializer_list<FieldSpec> table)
{
    for (const FieldSpec& f : table)
        DeclareField(f);
}

// A limit of 0 means 9999 for an account and 2099 for a year; for amounts, texts and dates it is
// passed on as it is. An unknown kind declares nothing. The flags are set last, because the entry
// is looked up by the id that Init was given.
void CTaxSchedule::DeclareField(const FieldSpec& f)
{
    // The map holds a plain pointer and m_owned the ownership. The pointer stays valid when the
    // vector grows, since only the unique_ptr moves, not the field.
    auto own = [&](auto field) {
        auto* raw = field.get();
        m_fields[f.id] = raw;
        m_owned.push_back(std::move(field));
        return raw;
    };
    switch (f.kind) {
    case F_NUM0: own(std::make_unique<CBlkNum0E>())->Init(this, f.id, 0, 0, f.limit); break;
    case F_NUM2: own(std::make_unique<CBlkNum2E>())->Init(this, f.id, 0, 0, f.limit); break;
    case F_TEXT: own(std::make_unique<CBlkString>())->Init(this, f.id, 0, 0, f.limit); break;
    case F_ACCOUNT: own(std::make_unique<CBlkLongE>())->Init(this, f.id, 0, 0, f.limit ? f.limit : 9999); break;
    case F_YEAR: own(std::make_unique<CBlkIntE>())->Init(this, f.id, 0, KIND_INT, f.limit ? f.limit : 2099); break;
    case F_YESNO: own(std::make_unique<CBlkBoolF>())->Init(this, f.id, 0, 0, 1); break;
    case F_DATE: own(std::make_unique<CBlkDate>())->Init(this, f.id, 0, 0, f.limit); break;
    default: return;
    }
    if (CIDOTabEntry* entry = FindFieldEntry(f.id))
        entry->flags = f.flags;
}

CNum& CTaxSchedule::N(int id)
{
    return NumberFieldById(m_fields, id);
}

CBlkString& CTaxSchedule::S(int id)
{
    return FieldById<CBlkString>(m_fields, id);
}

CBlkLong& CTaxSchedule::L(int id)
{
    return FieldById<CBlkLong>(m_fields, id);
}

CBlkIntE& CTaxSchedule::Y(int id)
{
    return FieldById<CBlkIntE>(m_fields, id);
}

CBlkBoolF& CTaxSchedule::B(int id)
{
    return FieldById<CBlkBoolF>(m_fields, id);
}

CBlkDate& CTaxSchedule::Dt(int id)
{
    return FieldById<CBlkDate>(m_fields, id);
}

void CTaxSchedule::Set(int id, const CNum& value)
{
    N(id) = value;
}

void CTaxSchedule::Clear(std::initializer_list<int> ids)
{
    for (int id : ids)
        N(id).SetEmpty();
}

void CTaxSchedule::SetRounded(int id, const CNum& value)
{
    if (value.IsEmpty()) {
        N(id).SetEmpty();
        return;
    }
    N(id).RoundToUnits(value);
}

int CTaxSchedule::Account(int id)
{
    const CBlkLong& field = L(id);
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

void CTaxSchedule::ClearAmountsAndTexts()
{
    for (auto& [id, value] : m_fields) {
        if (auto* number = dynamic_cast<CNum*>(value))
            number->SetEmpty();
        else if (auto* text = dynamic_cast<CBlkString*>(value))
            text->Empty();
    }
}

CNum0 SumFields(CTaxSchedule& schedule, std::initializer_list<int> ids)
{
    CNum0 sum(0.0);
    for (int id : ids) {
        // The sign of the id chooses the operation, so {100, -200} means field 100 minus field
        // 200.
        if (id < 0)
            CNum::Subtract(sum, schedule.N(-id), sum);
        else
            CNum::Add(sum, schedule.N(id), sum);
    }
    return sum;
}

CNum0 TaxableResult(const CNum& amount)
{
    CNum0 result;
    if (amount.HasNoValue()) {
        result.SetState(amount.GetState());
        return result;
    }
    // 12349.90 is cut to 12349 and then to 12340.
    result.TruncateToUnits(amount);
    result.TruncateToTens();
    return result;
}

CNum0 TaxOfResult(const CNum& taxable, const CNum& ratePercent)
{
    CNum0 tax;
    tax.SetState(NUM_EMPTY);
    if (!(taxable > CNum0(0.0)) || !(ratePercent != CNum0(0.0)))
        return tax;
    CNum4 fraction;
    // For a taxable result of 12340 at 26.3 percent the fraction is 0.2630, the product -3245.42
    // and the tax -3245. The fraction is negated beforehand so that the tax comes out as a
    // negative amount.
    fraction.DivideRoundToFourDecimals(ratePercent, CNum0(100.0));
    CNum4 negated;
    CNum::Negate(fraction, negated);
    CNum0 whole;
    whole.TruncateToUnits(taxable);
    CNum::MultiplyExact(whole, negated, tax, true);
    return tax;
}

// The caller's code list is itself shortened to 20, and count is set to its length. Amounts are
// added to what is already there, so several schedules can share one array, which must have room
// for count elements. With a null array only the codes and the count are set; values beyond the
// codes are ignored.
void AddSruAmountsForTransfer(const std::vector<CNum2>& values, int& count, std::vector<CString>& codes, CNum6* amounts)
{
    if (codes.size() > 20)
        codes.resize(20);
    count = static_cast<int>(codes.size());
    if (amounts)
        for (int i = 0; i < count && i < static_cast<int>(values.size()); ++i)
            amounts[i] += values[static_cast<size_t>(i)];
}
