/*
 * Holds the common ground of the pension tax schedules: counting and reading schedules in a
 * collection, and a base class that finds its fields by id. A table of ids and kinds creates the
 * fields; one list owns them and a map points to the same objects. Accessors, setters, sums and
 * exports go through that map, so the fields must be declared before they are used. The period and
 * rates come from the closing data and balances from the chart of accounts, while results leave as
 * ledger rows, export codes or an amount handed to the tax computation.
 */
#include "schedules/pensiontax/PensionTaxShared.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldLookup.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/TaxComputationDelivery.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cmath>

namespace {

const CBlkCollection& CollectionOr(const CBlkCollection* collection)
{
    return collection ? *collection : GetScheduleCollection();
}

// The count is tested first, so an instance is requested only for a type in range that has one.
// Null stands for a missing schedule as well as a missing field, which lets both readers below
// treat the two cases alike.
CIDOTabEntry* FirstScheduleField(int type, int fieldId, const CBlkCollection* collection)
{
    if (CountSchedules(type, collection) < 1)
        return nullptr;
    CBlkData* schedule = CollectionOr(collection).GetBlockInstance(type, 0);
    return schedule ? schedule->FindFieldEntry(fieldId) : nullptr;
}

} // namespace

CString JoinPeriodText(const CString& from, const CString& to)
{
    if (to.IsEmpty())
        return from;
    return from + " - " + to;
}

CString FormatPeriodText(const CString& from, const CString& to)
{
    if (to.IsEmpty())
        return from;
    return from + "-" + to;
}

CString DateText(const CPDate& date)
{
    return date.IsSet() ? date.FormatDate(2, '-') : CString();
}

int CountSchedules(int type, const CBlkCollection* collection)
{
    if (type < 0 || type > 133)
        return 0;
    return CollectionOr(collection).GetCount(type);
}

VariantPresence CheckScheduleVariantPresence(int typeA, int typeB, const CBlkCollection* collection)
{
    const int a = CountSchedules(typeA, collection);
    const int b = CountSchedules(typeB, collection);
    VariantPresence p;
    // A may occur several times but B just once: counts of 2 and 0 give onlyA, 0 and 1 give
    // singleB, and 1 and 1 or 0 and 2 give neither.
    p.onlyA = a >= 1 && b == 0;
    p.singleB = b == 1 && a == 0;
    return p;
}

YieldTaxSource SelectYieldTaxSchedule(const CBlkCollection* collection)
{
    const VariantPresence calendar = CheckScheduleVariantPresence(TYPE_121, TYPE_021NH_2010, collection);
    const VariantPresence broken = CheckScheduleVariantPresence(TYPE_121, TYPE_021NB_2010, collection);
    YieldTaxSource s;
    // Type 121 counts only when both 2010 types are absent. One 117 beside one 119 makes both
    // singleB tests true, each then rules the other out, and no flag is set.
    s.yieldTaxSchedule = calendar.onlyA && broken.onlyA;
    s.calendarYear2010 = calendar.singleB && !broken.onlyA && !broken.singleB;
    s.brokenYear2010 = broken.singleB && !calendar.onlyA && !calendar.singleB;
    return s;
}

CNum0 ReadScheduleAmount(int type, int fieldId, const CBlkCollection* collection)
{
    CNum0 result;
    // Starts as empty and not as 0, so that a caller such as TakeDeclarationItemOf can tell a
    // missing value from a stored 0. A field that is not a number fails the cast and stays empty
    // too.
    result.SetState(NUM_EMPTY);
    if (CIDOTabEntry* entry = FirstScheduleField(type, fieldId, collection))
        if (auto* number = dynamic_cast<CNum*>(entry->value))
            result = *number;
    return result;
}

bool ReadScheduleYesNo(int type, int fieldId, const CBlkCollection* collection)
{
    if (CIDOTabEntry* entry = FirstScheduleField(type, fieldId, collection))
        if (auto* flag = dynamic_cast<CBlkBool*>(entry->value))
            return flag->IsSet();
    return false;
}

// The result 0 for an unknown form is a usable answer: FirstCode then takes the same codes as for
// forms 1 and 4.
int CompanyFormCode()
{
    const int form = GetDataHost().GetCompanyFormCode();
    return form >= 1 && form <= 4 ? form : 0;
}

// ---- the base ------------------------------------------------------------------------------------

void CPensionTaxSchedule::DeclareFields(std::initializer_list<FieldSpec> table, int option)
{
    for (const FieldSpec& f : table)
        DeclareField(f.id, f.kind, option);
}

void CPensionTaxSchedule::DeclareField(int id, char kind, int option)
{
    constexpr int big = 99999999;
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. It
    // keeps the concrete field type, so Init can be called on the result, and it stays valid as
    // long as m_owned holds the field.
    auto own = [&](auto field) {
        auto* raw = field.get();
        m_fields[id] = raw;
        m_owned.push_back(std::move(field));
        return raw;
    };
    switch (kind) {
    case F_TEXT: own(std::make_unique<CBlkString>())->Init(this, id, option, 0, 50); break;
    case F_TEXT200: own(std::make_unique<CBlkString>())->Init(this, id, option, 0, 200); break;
    case F_TEXT5: own(std::make_unique<CBlkString>())->Init(this, id, option, 0, 5); break;
    case F_TEXT20: own(std::make_unique<CBlkString>())->Init(this, id, option, 0, 20); break;
    case F_DATE: own(std::make_unique<CBlkDate>())->Init(this, id, option, 0, big); break;
    case F_INT: own(std::make_unique<CBlkIntE>())->Init(this, id, option, KIND_INT, 100); break;
    case F_ACCOUNT: own(std::make_unique<CBlkLongE>())->Init(this, id, option, 0, 9999); break;
    case F_LONG: {
        CBlkLong* field = own(std::make_unique<CBlkLong>());
        field->Init(this, id, option, 0, 9999);
        // The assignment replaces whatever flags the entry has, so a further flag has to be
        // combined with this one here.
        if (CIDOTabEntry* entry = FindFieldEntry(id))
            entry->flags = FIELD_READONLY;
        break;
    }
    case F_NUM0: own(std::make_unique<CBlkNum0E>())->Init(this, id, option, 0, big); break;
    case F_NUM2: own(std::make_unique<CBlkNum2E>())->Init(this, id, option, 0, big); break;
    case F_NUM3: own(std::make_unique<CBlkNum3E>())->Init(this, id, option, 0, big); break;
    case F_NUM4: own(std::make_unique<CBlkNum4E>())->Init(this, id, option, 0, big); break;
    case F_YESNO: own(std::make_unique<CBlkBoolF>())->Init(this, id, option, 0, 1); break;
    // An unknown kind letter declares nothing, and HasField stays false for that id.
    default: break;
    }
}

// A value written to an undeclared id lands in the spare and reaches no field of the schedule. A
// mistyped id therefore shows only as a missing figure; HasField tells the cases apart.
CNum& CPensionTaxSchedule::N(int id)
{
    return NumberFieldById(m_fields, id);
}

CBlkString& CPensionTaxSchedule::S(int id)
{
    return FieldById<CBlkString>(m_fields, id);
}

CBlkDate& CPensionTaxSchedule::Dt(int id)
{
    return FieldById<CBlkDate>(m_fields, id);
}

CBlkInt& CPensionTaxSchedule::I(int id)
{
    return FieldById<CBlkInt>(m_fields, id);
}

CBlkLong& CPensionTaxSchedule::L(int id)
{
    return FieldById<CBlkLong>(m_fields, id);
}

CBlkBoolF& CPensionTaxSchedule::B(int id)
{
    return FieldById<CBlkBoolF>(m_fields, id);
}

int CPensionTaxSchedule::Account(int id)
{
    const CBlkLong& field = L(id);
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

void CPensionTaxSchedule::Set(int id, const CNum& value)
{
    CNum& field = N(id);
    // The target keeps its own decimals: a value of more decimals is rounded to them.
    if (value.IsError())
        field.SetErrorQuiet();
    else
        field.AssignRounded(value, false, field.GetDecimals());
    // One notification serves both branches, sent once the field has its final value or error
    // state.
    field.OnValueChanged();
}

void CPensionTaxSchedule::SetEmpty(int id)
{
    N(id).SetEmpty();
}

void CPensionTaxSchedule::SetText(int id, const CString& text)
{
    S(id).SetText(text);
}

void CPensionTaxSchedule::SetDate(int id, const CPDate& date)
{
    CBlkDate& field = Dt(id);
    // An unset date has no parts to hand over, so a default date is assigned in its place and
    // empties the field.
    if (date.IsSet())
        field.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
    else
        field = CPDate();
    field.OnValueChanged();
}

void CPensionTaxSchedule::SetInt(int id, int value)
{
    I(id).SetValue(value);
}

void CPensionTaxSchedule::SetLong(int id, int value)
{
    L(id).SetValue(value);
}

void CPensionTaxSchedule::CopyLong(int to, int from)
{
    AssignLongValue(L(to), L(from));
}

// The kind is found by trying the casts in turn, so callers need not know how an id was declared.
// An undeclared id is skipped, and a yes/no field falls back to 0, that is to no.
void CPensionTaxSchedule::Clear(int id)
{
    auto it = m_fields.find(id);
    if (it == m_fields.end())
        return;
    CPTypeInfo* value = it->second;
    if (auto* n = dynamic_cast<CNum*>(value))
        n->SetEmpty();
    else if (auto* s = dynamic_cast<CBlkString*>(value))
        s->SetText("");
    else if (auto* d = dynamic_cast<CBlkDate*>(value)) {
        *d = CPDate();
        // The assignment above takes a plain date, so the change is reported separately, as in
        // SetDate.
        d->OnValueChanged();
    } else if (auto* i = dynamic_cast<CBlkInt*>(value))
        i->SetEmpty();
    else if (auto* l = dynamic_cast<CBlkLong*>(value))
        l->SetState(INT_STATE_EMPTY);
    else if (auto* b = dynamic_cast<CBlkBoolF*>(value))
        b->SetValue(0);
}

void CPensionTaxSchedule::Clear(std::initializer_list<int> ids)
{
    for (int id : ids)
        Clear(id);
}

double CPensionTaxSchedule::D(const CNum& n)
{
    return n.HasNoValue() ? 0.0 : n.AsDouble();
}

// Searches the map itself and not through N, because integer fields count too: one holding 7 gives
// 7.0. A text, a date or an undeclared id gives 0, which also turns a product built on it into 0.
double CPensionTaxSchedule::D(int id)
{
    auto it = m_fields.find(id);
    if (it == m_fields.end())
        return 0.0;
    if (auto* n = dynamic_cast<CNum*>(it->second))
        return D(*n);
    if (auto* i = dynamic_cast<CInt*>(it->second))
        return i->GetState() == INT_STATE_VALUE ? i->GetValue() : 0.0;
    return 0.0;
}

CNum0 CPensionTaxSchedule::Sum(std::initializer_list<int> ids)
{
    // Starts from the value 0 and not from empty, so an empty list gives 0. The minus sign is only
    // a mark on the id: for two fields holding 500 and 200, the first id plain and the second
    // negative, the total is 300.
    CNum0 total(0.0);
    for (int id : ids) {
        if (id < 0)
            CNum::Subtract(total, N(-id), total);
        else
            CNum::Add(total, N(id), total);
    }
    return total;
}

void CPensionTaxSchedule::SetCut(int id, double product, bool hundreds)
{
    CNum& field = N(id);
    // A product of 12345.67 is stored as 12345, and as 12300 when hundreds is set.
    field.SetFromDoubleTruncUnits(product);
    if (hundreds)
        field.TruncateToHundreds();
}

void CPensionTaxSchedule::SetRounded(int id, double product)
{
    N(id).SetFromDoubleRoundUnits(product);
}

void CPensionTaxSchedule::SetCutHundredths(int id, double product)
{
    N(id).SetFromDoubleTruncHundredths(product);
}

void CPensionTaxSchedule::NotBelowZero(int id)
{
    CNum& field = N(id);
    // A field at -25 becomes 0 and reports the change; one at 0 or above is left alone and reports
    // nothing.
    if (field < CNum0(0.0)) {
        field.AssignDouble(0.0);
        field.OnValueChanged();
    }
}

CNum2 CPensionTaxSchedule::Rate(int constant, int year)
{
    return GetBokfData().PercentConstant(constant, year);
}

CNum3 CPensionTaxSchedule::Rate3(int constant, int year)
{
    return GetBokfData().PercentConstant3(constant, year);
}

const CPDate& CPensionTaxSchedule::Start()
{
    return GetBokfData().m_FiscalYearStart;
}

const CPDate& CPensionTaxSchedule::End()
{
    return GetBokfData().m_PeriodEnd;
}

const CPDate& CPensionTaxSchedule::FiscalYearEnd()
{
    return GetBokfData().m_FiscalYearEnd;
}

bool CPensionTaxSchedule::IsLocked()
{
    return GetBokfData().IsLocked(false);
}

bool CPensionTaxSchedule::DatesMissingOrInverted()
{
    return !Start().IsSet() || !End().IsSet() || End() < Start();
}

int CPensionTaxSchedule::DaysTo(const CPDate& date)
{
    // Both ends of the period count as inside. An unset, invalid or outside date falls back to the
    // whole period, so a factor built on the result then covers all of it. Start and end are not
    // tested for being set here; DatesMissingOrInverted does that.
    if (date.IsSet() && date.IsValid() && Start() <= date && date <= End())
        return CBaseBokfData::FiscalYearDays(Start(), date).GetValue();
    return CBaseBokfData::FiscalYearDays(Start(), End()).GetValue();
}

// yearDays is written only together with Computed; after Clear or Keep the caller's variable still
// has its earlier value and must not be taken as a year length.
CPensionTaxSchedule::FactorDates CPensionTaxSchedule::CalendarFactorYear(int& yearDays)
{
    if (DatesMissingOrInverted())
        return FactorDates::Clear;
    if (Start().GetYear() != End().GetYear())
        return FactorDates::Keep;
    // A leap year counts 366 days only for a start in January or February: from 1 January 2008 it
    // is 366, from 1 March 2008 it is 365, since 29 February then lies before the start.
    yearDays = Start().GetMonth() <= 2 && Start().IsLeapYear() ? 366 : 365;
    return FactorDates::Computed;
}

bool CPensionTaxSchedule::PeriodHasLeapDay()
{
    const int y1 = Start().GetYear();
    const int y2 = End().GetYear();
    if (Start().GetMonth() <= 2 && ::IsLeapYear(y1))
        return true;
    // For a period that ends in a later year, the end decides: 1 July 2007 to 30 June 2008 gives
    // true, the same start with an end on 31 January 2008 gives false. The leap-year test must
    // come before the date is built, because 29 February exists only in such a year.
    return y2 > y1 && ::IsLeapYear(y2) && !(End() < CPDate(y2, 2, 29));
}

void CPensionTaxSchedule::PresetAccount(int id, int baseAccount)
{
    GetKontoHanterare().ReadIntValue(L(id), baseAccount);
}

void CPensionTaxSchedule::VerifyAccounts(int changedId)
{
    // The two modes treat empty fields differently: a full pass skips them, while a field that has
    // just changed is verified even when the change emptied it.
    for (int id : m_accountFields)
        if (changedId == 0 ? Account(id) != 0 : changedId == id)
            VerifyAccountField(id);
}

void CPensionTaxSchedule::OnFieldFocused(int id)
{
    for (int candidate : m_accountFields) {
        if (candidate != id)
            continue;
        const int account = Account(id);
        // When the host answers false, the account is left in the shared context as pending. An
        // empty account field changes neither the host nor the context.
        if (account != 0 && !GetScheduleHost().SetTrackedAccount(account))
            GetScheduleContext().pendingTrackedAccount = account;
        return;
    }
}

bool CPensionTaxSchedule::SetFieldText(int id, const char* text, int notify)
{
    // The base class goes first, so the copies are made from the header as it stands after the
    // change. SetScheduleNumber and ShowStatusText keep the same order.
    const bool result = CBlkData2::SetFieldText(id, text, notify);
    if (notify && IsHeaderField(id))
        SyncHeaderCopies();
    return result;
}

void CPensionTaxSchedule::SetScheduleNumber(const char* text)
{
    CBlkData2::SetScheduleNumber(text);
    SyncHeaderCopies();
}

void CPensionTaxSchedule::ShowStatusText()
{
    CBlkData2::ShowStatusText();
    SyncHeaderCopies();
}

CString CPensionTaxSchedule::FirstCode(const ExportCodes& codes, bool negative)
{
    const int form = CompanyFormCode();
    const char* const* pair = form == 3 ? codes.form3 : form == 2 ? codes.form2 : codes.other;
    // Index 0 holds the code for a negative base and index 1 the one for 0 or more. With the table
    // of ExportBase, form 2 and a base of -500 give 1.4, while 500 gives 1.3.
    return pair[negative ? 0 : 1];
}

void CPensionTaxSchedule::ExportBaseAndYieldBases(int& count, std::vector<CString>& codes,
                                                   std::vector<CNum0>& amounts, int baseId, int yieldId,
                                                   int insuranceId)
{
    static const ExportCodes first = {{"78", "71"}, {"1.4", "1.3"}, {"1.5", "1.4"}};
    const bool trading = CompanyFormCode() == 3;
    // The count, codes and amounts must stay in step, since a code belongs to the amount at the
    // same position. A form 1 closing with a negative base exports 1.5, 1.6 and 1.7, and the base
    // keeps its minus sign in the amount.
    count = 3;
    codes = {FirstCode(first, N(baseId) < CNum0(0.0)), trading ? "72" : "1.6", trading ? "74" : "1.7"};
    amounts = {CNum0(N(baseId)), CNum0(N(yieldId)), CNum0(N(insuranceId))};
}

void CPensionTaxSchedule::ExportBase(int baseId, int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts)
{
    // Only the pair for form 3 differs from the three-part export above: 1.2 and 1.1 in place of
    // 78 and 71.
    static const ExportCodes first = {{"1.2", "1.1"}, {"1.4", "1.3"}, {"1.5", "1.4"}};
    count = 1;
    codes = {FirstCode(first, N(baseId) < CNum0(0.0))};
    amounts = {CNum0(N(baseId))};
    amounts[0].OnValueChanged();
}

bool CPensionTaxSchedule::MayChangeByButton(int controlId)
{
    // The second question is put only when CanModify has agreed, so a refused control never starts
    // a modification.
    return CanModify(controlId, 0) && GetBokfData().ConfirmStartModify(false);
}

void CPensionTaxSchedule::TakeDeclarationItemOf(int type, int targetId)
{
    // Exactly one schedule is required because the reader takes the first of its type; with two it
    // would pick one without notice.
    if (CountSchedules(type, m_pCollection) != 1) {
        SetEmpty(targetId);
        return;
    }
    CNum0 item = ReadScheduleAmount(type, 9000, m_pCollection);
    // Only an empty 9000 leads on to 1310. A stored 0 is a value and is kept as the item.
    if (item.IsEmpty())
        item = ReadScheduleAmount(type, 1310, m_pCollection);
    CNum0 rounded;
    rounded.RoundToUnits(item);
    Set(targetId, rounded);
}

void CPensionTaxSchedule::SetTurnedPrevYearBalance(int targetId, int accountId)
{
    CNum2 balance = GetKontoHanterare().GetPrevYearBalance(Account(accountId));
    // The sign is turned before the cut: a balance of -1234.56 becomes 1234.56 and is stored as
    // 1234.
    CNum::Negate(balance, balance);
    CNum0 whole;
    whole.TruncateToUnits(balance);
    Set(targetId, whole);
}

void CPensionTaxSchedule::CarryNegative(int targetId, int sourceId)
{
    if (N(sourceId) < CNum0(0.0))
        Set(targetId, CNum0::Negated(N(sourceId)));
    else
        SetEmpty(targetId);
}

bool CPensionTaxSchedule::IsCalendarYear()
{
    const CPDate& start = Start();
    const CPDate& end = End();
    return start.IsSet() && end.IsSet() && start.GetYear() == end.GetYear() && start.GetMonth() == 1 &&
           start.GetDay() == 1 && end.GetMonth() == 12 && end.GetDay() == 31;
}

void CPensionTaxSchedule::ShowForaProblem(std::initializer_list<int> sameKind, std::initializer_list<int> otherKind,
                                          unsigned otherKindText)
{
    auto any = [&](std::initializer_list<int> types) {
        for (int type : types)
            if (CountSchedules(type, m_pCollection) != 0)
                return true;
        return false;
    };
    // A single schedule of the same kind is enough for the first message, so this is to be called
    // only after the transfer has been ruled out. When both kinds are present, the same kind wins.
    if (any(sameKind))
        ShowForaMessage(IDS_PT_TWO_FORA_SCHEDULES);
    else if (any(otherKind))
        ShowForaMessage(otherKindText);
    else
        ShowForaMessage(IDS_PT_NO_FORA_SCHEDULE);
}

void CPensionTaxSchedule::AddTransaction(int& count, LedgerDifferences& out, int creditId, int debitId, int amountId)
{
    const CNum& amount = N(amountId);
    // Written as a negated inequality so that an error amount, which does not compare as different
    // from 0, is turned away together with 0. Changing it to an equality test could let errors
    // through to the ledger rows. A negative amount passes and keeps its sign.
    if (!(amount != CNum0(0.0)))
        return;
    CNum2 rounded;
    rounded.RoundToHundredths(amount);
    CopyRowRecords(count, out, Account(creditId), Account(debitId), rounded);
}

void CPensionTaxSchedule::CopyHeader(const HeaderCopy& ids, int pageOffset)
{
    SetText(ids.company, m_company);
    SetDate(ids.date, m_closingDate);
    SetText(ids.number, m_scheduleNumber);
    // A missing or negative page number empties the copy instead of being counted on from; page 5
    // with an offset of 1 gives 6.
    if (m_pageNumber.GetState() != INT_STATE_VALUE || m_pageNumber.GetValue() < 0) {
        Clear(ids.page);
    } else if (HasField(ids.page)) {
        // The page field may be declared as an int or as a long, and the matching setter must be
        // used to reach it. The HasField test above also keeps the map's index operator from
        // inserting a null entry for an undeclared id.
        if (dynamic_cast<CBlkInt*>(m_fields[ids.page]))
            SetInt(ids.page, m_pageNumber.GetValue() + pageOffset);
        else
            SetLong(ids.page, m_pageNumber.GetValue() + pageOffset);
    }
    // Account 0 counts as no account, so the copy is emptied and does not show a 0.
    if (m_account.GetState() == INT_STATE_VALUE && m_account.GetValue() != 0)
        SetLong(ids.account, m_account.GetValue());
    else
        L(ids.account).SetState(INT_STATE_EMPTY);
    SetText(ids.title, m_title);
    // Both captions are formed anew from the dates of the closing data and are not copied from the
    // first page.
    SetText(ids.closingCaption, FormatBalanceCaption(End()));
    SetText(ids.prevCaption, FormatBalanceCaption(GetBokfData().m_PrevYearEnd));
    SetText(ids.status, m_statusText);
}

// Returns false in every case, so an override of UsesAccountField can clear the account and answer
// no in one expression.
bool CPensionTaxSchedule::EmptyHeaderAccount()
{
    m_account.SetEmpty();
    return false;
}

const unsigned char* CPensionTaxSchedule::SkipCodesOr(bool printer, const unsigned char* own)
{
    // Both conditions are needed: a printer layout loaded outside a print run still gets the
    // class's own list. That list is returned as a bare pointer, so it must outlive the call, as a
    // static array does.
    if (GetScheduleContext().printRun && printer)
        return CBlkData2::GetLayoutSkipCodes(printer);
    return own;
}

CTaxComputationDelivery* CPensionTaxSchedule::TaxComputation() const
{
    return FindTaxComputationDelivery(m_pCollection ? m_pCollection : &GetScheduleCollection());
}

// Decides which edits make SetFieldText refresh the copies. A header field added to the first page
// must be listed here too, or its edit alone would not reach the later pages.
bool CPensionTaxSchedule::IsHeaderField(int id)
{
    switch (id) {
    case 10: case 20: case 30: case 40: case 50: case 60: case 70: case 80: case 110: case 30000: case 30010:
        return true;
    default:
        return false;
    }
}

void CPensionTaxSchedule::AddChecks2010(CCheckList* list, int accountId, int amountId)
{
    CScheduleHost& host = GetScheduleHost();
    host.AddScheduleBalanceDifferenceCheck(list, this);
    host.CheckPayrollTaxScheduleVariant(list, this);
    // The state is tested and not the number, so an account field in an error state is still
    // checked, as account 0.
    if (L(accountId).GetState() != INT_STATE_EMPTY) {
        CNum2 amount;
        amount = N(amountId);
        host.AddAccountBalanceDifferenceCheck(list, Account(accountId), m_title, m_nTypeIndex, amount,
                                              m_scheduleNumber);
    }
}

void CPensionTaxSchedule::AddChecks2011(CCheckList* list)
{
    CScheduleHost& host = GetScheduleHost();
    host.AddScheduleBalanceDifferenceCheck(list, this);
    host.CheckPayrollTaxScheduleVariant(list, this);
    host.CheckPayrollTaxAgainstAccrual(list, this);
}

void ShowForaMessage(unsigned textId)
{
    PMessageBoxInfo(LoadResString(textId), LoadResString(IDS_PT_OK), 1);
}

void CPensionTaxSchedule::DeliverYieldTax(int amountId, bool recalc)
{
    CTaxComputationDelivery* tax = TaxComputation();
    // A collection without a tax computation is a normal case, and the amount is then not
    // delivered.
    if (!tax)
        return;
    CNum0 amount;
    // An amount of 1234.60 is delivered as 1235. It is set before the recalculation, which would
    // otherwise work with the earlier amount; without recalc the other fields of the tax
    // computation are not worked out again here.
    amount.RoundToUnits(N(amountId));
    tax->SetDeliveredAmount(5042, amount);
    if (recalc)
        tax->CalculateFields(-1);
}

void CPensionTaxSchedule::SetPartTexts(int firstId, int firstCopy, int secondId, int secondCopy)
{
    const CPDate& start = Start();
    const CPDate& end = End();
    // The first part ends at the turn of the year or at the period's end, whichever comes first.
    // For 1 July 2009 to 30 June 2010 the texts are 2009-07-01 - 2009-12-31 and 2010-01-01 -
    // 2010-06-30.
    const CPDate firstEnd(start.GetYear(), 12, 31);
    SetText(firstId, JoinPeriodText(DateText(start), DateText(firstEnd < end ? firstEnd : end)));
    SetText(firstCopy, S(firstId));
    const CPDate secondStart(start.GetYear() + 1, 1, 1);
    // A period that ends within its first year has no second part; the empty text also overwrites
    // what an earlier, longer period left in the field and its copy.
    SetText(secondId, end < secondStart ? CString() : JoinPeriodText(DateText(secondStart), DateText(end)));
    SetText(secondCopy, S(secondId));
}
