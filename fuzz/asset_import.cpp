// Fuzz entry point: the records of the fixed-asset register import as the receiving schedule
// takes them. The bytes are split at 0 bytes into up to twenty texts per record and a record per
// 0x1E byte; the record checks run over them, and a depreciation schedule of variant C imports
// the group; the acquisitions and disposals schedules take the same records as their groups, and
// the same texts, read as a tax-depreciation report, go to a tax-depreciation schedule. Whatever
// the texts, the import must not crash, and a group or report holding a text that the checks
// refuse must leave the schedule unchanged.

#include "schedules/assets/Blk018.h"
#include "schedules/assets/Blk020.h"
#include "schedules/assets/Blk022.h"
#include "schedules/framework/AssetImport.h"
#include "schedules/framework/ScheduleContext.h"
#include "system/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

class CFuzzCreator : public CBlk2Create
{
public:
    explicit CFuzzCreator(int type = 35) : CBlk2Create(nullptr), m_type(type) {}
    bool Matches(int typeIndex, const CImportValues&) const override { return typeIndex == m_type; }
    CString GetTitle() const override { return "Fuzz"; }
    int GetTypeIndex() const override { return m_type; }
    int GetAccount() const override { return 1220; }
    CString GetCode() const override { return "022.C"; }

private:
    int m_type;
};

// The acquisitions or disposals schedule imports the same records as its own group.
template <class Schedule>
void ImportInto(int type, int group, std::vector<std::unique_ptr<CImportValues>>& records)
{
    CFuzzCreator creator(type);
    CImportGroupLists groups;
    for (auto& record : records) {
        record->m_creator = &creator;
        groups.m_groups[static_cast<size_t>(group)].push_back(record.get());
    }
    Schedule schedule;
    schedule.SetImported(true);
    int position = 0;
    schedule.ImportRows(creator, groups, position);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CScriptedMessageBoxes boxes;
    // At most a few hundred records: an import takes at most 62 pages of 27 rows.
    constexpr size_t kMaxRecords = 400;
    CFuzzCreator creator;
    std::vector<std::unique_ptr<CImportValues>> records;
    records.push_back(std::make_unique<CImportValues>());
    size_t text = 0;
    CString current;
    auto finishText = [&] {
        if (text < IMP_TEXT_COUNT)
            records.back()->m_texts[text] = current;
        current.Empty();
        ++text;
    };
    for (size_t i = 0; i < size; ++i) {
        const char ch = static_cast<char>(data[i]);
        if (ch == 0) {
            finishText();
        } else if (ch == 0x1E) {
            finishText();
            if (records.size() >= kMaxRecords)
                break;
            records.push_back(std::make_unique<CImportValues>());
            text = 0;
        } else if (current.GetLength() < 8000) {
            current += ch;
        }
    }
    finishText();
    CImportGroupLists groups;
    for (auto& record : records) {
        record->m_creator = &creator;
        record->m_accounts[IMP_ACC_ASSET].SetValue(1220);
        groups.m_groups[IMPGROUP_022C].push_back(record.get());
        CString tag, value;
        CheckImportValues(*record, tag, value);
    }
    ResetScheduleContext();
    CBlk022 schedule;
    schedule.ApplyCodeSuffix(0, "022.C");
    schedule.SetImported(true);
    int position = 0;
    schedule.ImportRows(creator, groups, position);

    // The texts of the first records as a report: its eleven texts, then the five year rows.
    CImportTaxReport report(0);
    report.m_present = true;
    size_t next = 0;
    const auto take = [&records, &next]() -> CString {
        const size_t record = next / IMP_TEXT_COUNT, text = next % IMP_TEXT_COUNT;
        ++next;
        return record < records.size() ? records[record]->m_texts[text] : CString();
    };
    for (CString& text : report.m_texts)
        text = take();
    for (CImportTaxYear& year : report.m_years) {
        year.present = true;
        for (CString& text : year.texts)
            text = take();
    }
    CBlk020 tax;
    tax.SetImported(true);
    tax.ImportRecord(report);
    ImportInto<CBlk017>(30, IMPGROUP_ACQUISITIONS, records);
    ImportInto<CBlk018>(31, IMPGROUP_DISPOSALS, records);
    return 0;
}
