/*
 * Takes a fixed-asset register document all the way to finished schedules, with Import running the
 * steps in a fixed order. ReadAndClassify fills the groups, creators and reports; the user picks
 * among them; CheckChosenRecords tests the pick; only then are the schedules replaced. An asset
 * may enter several groups, each time as a record of its own owned by m_records, while the groups
 * hold plain pointers. Records and creators point at each other, so neither may be dropped while
 * the other is in use. The choice travels as m_selected on a creator and m_create on a report.
 */
#include "sie/assets/ImportAnl.h"

#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "platform/gui/SystemInfo.h"
#include "system/MessageBox.h"
#include "values/Date.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

bool SameText(const CString& a, const char* b) { return CompareNoCaseSv(a, b) == 0; }

bool IsOneOf(const CString& text, std::initializer_list<const char*> values)
{
    for (const char* value : values)
        if (SameText(text, value))
            return true;
    return false;
}

CPDate ParseDate(const CString& text)
{
    CPDate date;
    if (!text.IsEmpty())
        date.SetFromString(text);
    return date;
}

struct TaxCodeGroup
{
    const char* code;
    int group;
    unsigned titleId;
};

// The order matters: Classify walks indexes 0 to 2, then tests for the buildings plan, then walks
// 3 to 4. A row added or moved here needs those loop bounds changed too.
const TaxCodeGroup kTaxCodes[] = {
    {"022.A", IMPGROUP_022A, 35118}, {"022.B", IMPGROUP_022B, 35119}, {"022.C", IMPGROUP_022C, 35120},
    {"022.E", IMPGROUP_022E, 35121}, {"022.F", IMPGROUP_022F, 35122},
};

} // namespace

// ---- Creators -----------------------------------------------------------------------------------

bool CBlk2Create017::Matches(int typeIndex, const CImportValues& record) const
{
    // GetTypeIndex is virtual, so this test also serves the derived creators: an 018 creator
    // matches disposals only. Two assets acquired in the period on account 1220 share one creator,
    // and one on 1110 gets another.
    return typeIndex == GetTypeIndex() && record.Account(IMP_ACC_ASSET) == GetAccount();
}

CString CBlk2Create017::GetTitle() const { return LoadResString(35115); }

// The account comes from the record the creator was made for. Matches compares against it, so it
// holds for every record gathered under this creator.
int CBlk2Create017::GetAccount() const { return m_record ? m_record->Account(IMP_ACC_ASSET) : 0; }

CString CBlk2Create018::GetTitle() const { return LoadResString(35116); }

// The code splits an account further: on the same account, assets with 022.A and 022.B end up
// under two creators and so in separate schedules.
bool CBlk2Create022::Matches(int typeIndex, const CImportValues& record) const
{
    return CBlk2Create017::Matches(typeIndex, record)
           && CompareNoCaseSv(record.Text(IMP_SCHEDULE_CODE), GetCode()) == 0;
}

CString CBlk2Create022::GetTitle() const { return TaxCodeScheduleTitle(GetCode()); }

CString CBlk2Create022::GetCode() const { return m_record ? m_record->Text(IMP_SCHEDULE_CODE) : CString(); }

CString CBlk2Create022d::GetTitle() const { return LoadResString(35117); }

CString CBlk2Create022p::GetTitle() const { return LoadResString(35117); }

CString TaxCodeScheduleTitle(const CString& code)
{
    for (const TaxCodeGroup& entry : kTaxCodes)
        if (SameText(code, entry.code))
            return LoadResString(entry.titleId);
    return CString();
}

// ---- The import ---------------------------------------------------------------------------------

CImportAnl::CImportAnl() = default;

CImportAnl::~CImportAnl() = default;

const std::vector<const CImportValues*>& CImportAnl::GetGroup(int group) const
{
    // A reference is returned, so the empty answer for a group out of range must outlive the call.
    static const std::vector<const CImportValues*> none;
    if (group < 0 || group >= IMPGROUP_COUNT)
        return none;
    return m_groups[static_cast<size_t>(group)];
}

// Needs a document already loaded by m_reader.Init. A ROOT without a child gives an empty marker
// and is refused like a wrong one.
bool CImportAnl::IsAssetFile()
{
    const CPXMLNode first = m_reader.FirstNode();
    if (!IsElementNamed(first, "ROOT"))
        return false;
    const CPXMLNode marker = m_reader.FirstChild(first);
    return marker && CompareNoCaseSv(GetXmlTextAnsi(marker), "TILLGÅNGSDATA") == 0;
}

// Reports count as content too: a document with a tax report but no usable asset is still worth
// showing to the user.
bool CImportAnl::IsEmpty() const
{
    for (const auto& group : m_groups)
        if (!group.empty())
            return false;
    for (const CImportTaxReport& report : m_reports)
        if (report.m_present)
            return false;
    return true;
}

// The first record of a type and account (and code, for the tax codes) makes the creator, and
// later ones find it. New creators go last, so their order is the order of first need, which the
// check list and CreateSchedules both follow. An unknown type gives null, and CheckChosenRecords
// passes over records without a creator.
CBlk2Create* CImportAnl::FindOrAddCreator(int typeIndex, const CImportValues& record)
{
    for (const auto& creator : m_creators)
        if (creator->Matches(typeIndex, record))
            return creator.get();
    std::unique_ptr<CBlk2Create> created;
    switch (typeIndex) {
    case kAssetTypeAcquisitions: created = std::make_unique<CBlk2Create017>(&record); break;
    case kAssetTypeDisposals: created = std::make_unique<CBlk2Create018>(&record); break;
    case kAssetTypeTaxCode: created = std::make_unique<CBlk2Create022>(&record); break;
    case kAssetTypePlan: created = std::make_unique<CBlk2Create022p>(&record); break;
    case kAssetTypeBuildingPlan: created = std::make_unique<CBlk2Create022d>(&record); break;
    default: return nullptr;
    }
    created->m_selected = true;
    m_creators.push_back(std::move(created));
    return m_creators.back().get();
}

void CImportAnl::SortGroups()
{
    // A stable sort over dates parsed once gives the order of inserting each record before the
    // first later one, without a parse per comparison.
    for (auto& group : m_groups) {
        group.erase(std::remove(group.begin(), group.end(), nullptr), group.end());
        std::vector<std::pair<CPDate, const CImportValues*>> keyed;
        keyed.reserve(group.size());
        for (const CImportValues* record : group)
            keyed.emplace_back(ParseDate(record->Text(IMP_ACQUISITION_DATE)), record);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            // Undated records go before dated ones, and two undated ones count as equal, which
            // keeps the ordering valid for the sort. No date, 2020-03-01, 2020-01-15 becomes no
            // date, 2020-01-15, 2020-03-01.
            if (!a.first.IsSet() || !b.first.IsSet())
                return !a.first.IsSet() && b.first.IsSet();
            return a.first < b.first;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            group[i] = keyed[i].second;
    }
}

// The values are read before the creator is looked up, since the lookup compares account and code.
// The record lives on the heap, so the pointers given to the creator and the group stay good when
// ownership moves into m_records.
void CImportAnl::AddToGroup(int group, int typeIndex, const CPXMLNode& asset)
{
    auto record = std::make_unique<CImportValues>();
    ReadImportValues(m_reader, asset, *record);
    record->m_creator = FindOrAddCreator(typeIndex, *record);
    m_groups[static_cast<size_t>(group)].push_back(record.get());
    m_records.push_back(std::move(record));
}

// The tests are independent, so one asset can feed several schedules. A "Byggnader" asset with
// code 022.C, acquired in the period and not disposed of, yields three records: acquisitions,
// 022.C and the buildings plan. An asset that meets no test yields none.
void CImportAnl::Classify(const CPXMLNode& asset)
{
    CString type = m_reader.GetAttribute(asset, "AVSKRIVNINGSTYP");
    if (type.IsEmpty())
        type = m_reader.GetAttribute(asset, "AVSKRIVNINGSTYP2006");
    const CString code = m_reader.GetAttribute(asset, "BOKSLUTSBILAGA");

    if (!SameText(type, "Ej avskrivningsbar")
        && IsInClosingPeriod(ParseDate(m_reader.GetAttribute(asset, "ANSKAFFNINGSDATUM"))))
        AddToGroup(IMPGROUP_ACQUISITIONS, kAssetTypeAcquisitions, asset);
    if (IsInClosingPeriod(ParseDate(m_reader.GetAttribute(asset, "AVYTTRINGSDATUM"))))
        AddToGroup(IMPGROUP_DISPOSALS, kAssetTypeDisposals, asset);
    // The tax codes in their group order, the buildings plan between 022.C and 022.E.
    for (int i = 0; i < 3; ++i)
        if (SameText(code, kTaxCodes[i].code))
            AddToGroup(kTaxCodes[i].group, kAssetTypeTaxCode, asset);
    if (IsOneOf(type, {"Fastigheter", "Byggnader"}))
        AddToGroup(IMPGROUP_022DPLAN, kAssetTypeBuildingPlan, asset);
    for (int i = 3; i < 5; ++i)
        if (SameText(code, kTaxCodes[i].code))
            AddToGroup(kTaxCodes[i].group, kAssetTypeTaxCode, asset);
    if (IsOneOf(type, {"Maskiner/inventarier", "Patent mm", "Anläggningsdjur", "Immateriella, skattemässiga",
                       "Immateriella, ej skattemässiga"}))
        AddToGroup(IMPGROUP_022PLAN, kAssetTypePlan, asset);
}

// Nothing is cleared first, so each import needs a fresh object; a second call would add to the
// groups of the first.
bool CImportAnl::ReadAndClassify(const CString& text)
{
    const CString named = RegisterMessageText(text, m_fromText);
    // The reader must know before Init whether it is given the register's text or a file.
    m_reader.m_fromText = m_fromText;
    if (!m_reader.Init(text)) {
        PMessageBoxWarning(StrFormatRes(35110, named, 1), "OK");
        return false;
    }
    if (!IsAssetFile()) {
        PMessageBoxWarning(StrFormatRes(35110, named, 2), "OK");
        return false;
    }
    if (m_reader.ShowAssetWarning() || !m_reader.CheckFiscalYear())
        return false;

    const CPDate& closingDate = GetBokfData().m_PeriodEnd;
    for (CPXMLNode asset = m_reader.FirstAsset(); asset; asset = m_reader.NextAsset(asset)) {
        // An asset without an acquisition date, or acquired after the closing date, is left out
        // altogether. With a closing date of 2020-12-31, an asset from that day is kept and one
        // from 2021-01-01 is skipped. Without a closing date there is no upper limit.
        const CPDate acquired = ParseDate(m_reader.GetAttribute(asset, "ANSKAFFNINGSDATUM"));
        if (!acquired.IsSet() || (closingDate.IsSet() && closingDate < acquired))
            continue;
        Classify(asset);
    }
    for (CPXMLNode report = m_reader.FirstTaxReport(); report; report = m_reader.NextTaxReport(report)) {
        const CString type = m_reader.GetAttribute(report, "RAPPORTTYP");
        const char* const kinds[3] = {"Maskiner/Inventarier", "Patent mm", "Total"};
        for (int kind = 0; kind < 3; ++kind) {
            if (SameText(type, kinds[kind])) {
                ReadTaxReport(m_reader, report, m_reports[static_cast<size_t>(kind)]);
                break;
            }
        }
    }
    if (IsEmpty()) {
        PMessageBoxWarning(LoadResString(35111), "OK");
        return false;
    }
    // The total starts out unchosen even when it is the only report; the user has to tick it.
    if (m_reports[2].m_present)
        m_reports[2].m_create = false;
    SortGroups();
    return true;
}

// Stops at the first refusal, so the user sees one message at a time. Unticked creators and
// reports are not checked, and a fault in their data does not block the rest.
bool CImportAnl::CheckChosenRecords() const
{
    CString tag;
    CString value;
    for (const auto& group : m_groups) {
        for (const CImportValues* record : group) {
            if (!record->m_creator || !record->m_creator->m_selected)
                continue;
            if (!CheckImportValues(*record, tag, value)) {
                PMessageBoxWarning(StrFormatRes(27603, record->Text(IMP_ASSET_NUMBER), tag, value), "OK");
                return false;
            }
        }
    }
    for (const CImportTaxReport& report : m_reports) {
        if (!report.m_present || !report.m_create)
            continue;
        if (!CheckImportTaxReport(report, tag, value)) {
            PMessageBoxWarning(StrFormatRes(27604, GetTaxReportTitle(report), tag, value), "OK");
            return false;
        }
    }
    return true;
}

// A step that returns false ends the import quietly here, because the steps themselves show the
// messages. The closing's schedules are untouched until RemoveImportedSchedules.
void CImportAnl::Import(const CString& text)
{
    CWaitCursor wait;
    if (!ReadAndClassify(text))
        return;
    if (!ChooseSchedules())
        return;
    // Nothing of an earlier import is removed before every chosen record is known to be
    // accepted: a damaged file must not leave the closing without its asset schedules.
    if (!CheckChosenRecords())
        return;
    RemoveImportedSchedules();
    CreateSchedules();
    PMessageBoxInfo(LoadResString(35112), "OK");
}
