/*
 * Builds a form's fields from its member table and carries the steps the fixed-row forms share.
 * The constructor turns each table record into a typed array of cells, registered with the form
 * under consecutive or stepped ids. Run and ClearAll later find these arrays by their first id.
 * The remaining methods choose the print skip codes, answer the buttons and join the header
 * account to the ledger comparison and closing checks.
 */
#include "schedules/accounts/FixedRowFrame.h"

#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

#include <array>

namespace {

// Nothing for the page header, group 101 for the body, nothing for the footer.
constexpr unsigned char kFamilySkips[] = {255, 101, 255, 255, 0};

// Group 127, the footer's "Upprättad av" and "Datum", for every layout of the page.
struct FooterRuns
{
    FooterRuns()
    {
        // One pair of 127 and 255 for each of up to 100 layouts; the 0 at index 200 ends the list.
        for (size_t i = 0; i < 100; ++i) {
            bytes[2 * i] = 127;
            bytes[2 * i + 1] = 255;
        }
        bytes[200] = 0;
    }
    std::array<unsigned char, 201> bytes{};
};

const unsigned char* FamilySkipCodes(bool printer)
{
    // Static, so the pointer handed out stays valid after the return.
    static const FooterRuns footerRuns;
    if (printer && GetScheduleContext().printRun)
        return footerRuns.bytes.data();
    return kFamilySkips;
}

// Numeric fields take this general form; the text, date and yes/no overloads below are exact
// matches and win over it.
template <class Field>
void EmptyField(Field& field)
{
    field.SetEmpty();
}
void EmptyField(CBlkString& field)
{
    field.Clear();
}
void EmptyField(CBlkDate& field)
{
    field = CPDate();
    // The date is assigned as a plain value, so the field is told of the change separately.
    field.OnValueChanged();
}
void EmptyField(CBlkBoolF& field)
{
    field.SetValue(0);
}

} // namespace

template <class Field>
void CFixedRowSchedule::TypedRun<Field>::Empty()
{
    for (int i = 0; i < count; ++i)
        EmptyField(cells[static_cast<size_t>(i)]);
}

CFixedRowSchedule::CFixedRowSchedule(int typeIndex) : m_member(FindFixedRowMember(typeIndex))
{
    // The type index is stored even for a type outside the family; such a form gets no fields, and
    // Run finds nothing.
    SetTypeIndex(typeIndex);
    if (!m_member)
        return;
    for (size_t r = 0; r < m_member->runCount; ++r) {
        const FixedRowFieldRun& spec = m_member->runs[r];
        // The tag carries only the field type, so no field object is made just to select it. The
        // cell array is allocated once at full size, and pointers into it stay valid while m_runs
        // grows.
        auto make = [&](auto tag) {
            using Field = typename decltype(tag)::type;
            auto run = std::make_unique<TypedRun<Field>>(spec.count);
            run->firstId = spec.id;
            // Ids rise by step: id 1100, count 3 and step 1 register 1100, 1101 and 1102.
            for (int i = 0; i < spec.count; ++i)
                run->cells[static_cast<size_t>(i)].Init(this, spec.id + i * spec.step, 0, 0, spec.limit);
            m_runs.push_back(std::move(run));
        };
        switch (spec.kind) {
        case KIND_TEXT: make(std::type_identity<CBlkString>{}); break;
        case KIND_LONG: make(std::type_identity<CBlkLongE>{}); break;
        case KIND_DATE: make(std::type_identity<CBlkDate>{}); break;
        case KIND_NUM0: make(std::type_identity<CBlkNum0E>{}); break;
        case KIND_NUM2: make(std::type_identity<CBlkNum2E>{}); break;
        case KIND_NUM6: make(std::type_identity<CBlkNum6E>{}); break;
        case KIND_YESNO: make(std::type_identity<CBlkBoolF>{}); break;
        // A record of an unknown kind registers no fields.
        default: break;
        }
    }
}

CFixedRowSchedule::~CFixedRowSchedule() = default;

const unsigned char* CFixedRowSchedule::GetLayoutSkipCodes(bool printer)
{
    return FamilySkipCodes(printer);
}

const unsigned char* CFixedRowSchedule::GetResourceSkipCodes(bool printer, int /*resourceId*/)
{
    // The screen shows every cell.
    return printer ? FamilySkipCodes(true) : nullptr;
}

int CFixedRowSchedule::OnButton(int controlId)
{
    if (controlId == 11)
        GetScheduleHost().ShowNewPageDialog(this);
    else if (controlId == 300)
        AddPage(true);
    return 1;
}

void CFixedRowSchedule::CheckHeaderAccount(int group, int changedId)
{
    if (changedId == HDR_ACCOUNT || (group == 0 && changedId == 0))
        VerifyAccountField(HDR_ACCOUNT);
}

int CFixedRowSchedule::CompareHeaderAccount(LedgerDifferences& out)
{
    const int account = GetAccount();
    // The account is read once, so the linked totals and the ledger balance concern the same
    // number.
    return CheckAccountAgainstScheduleTotal(out, account, SumLinkedScheduleTotals(account));
}

void CFixedRowSchedule::AddHeaderAccountChecks(CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    // The difference is checked only when the account check passes, since there is otherwise no
    // balance to compare with.
    if (host.AddMissingAccountNumberCheck(checks, this, GetAccount(), HDR_ACCOUNT))
        host.AddScheduleBalanceDifferenceCheck(checks, this);
}

void CFixedRowSchedule::ClearAll()
{
    // The base part runs first. The table's ids are then matched against first ids only, so an id
    // inside a run would clear nothing, and a listed run is emptied whole.
    CBlkData2::ClearAll();
    // Amounts empty, texts and dates empty, marks 0, each with a redraw.
    for (const int* id = m_member ? m_member->cleared : nullptr; id && *id != 0; ++id)
        for (const auto& run : m_runs)
            if (run->firstId == *id)
                run->Empty();
}
