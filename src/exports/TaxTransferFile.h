#pragma once

// The transfer file of the tax-return product: per exported schedule a block of SRU codes and
// amounts, the chart's balances by SRU code, and the plain SIE file of the chart and balances
// beside it ("<tax base name>.xse" and ".se" in the export work folder). Run without a file,
// the same walk collects the schedules' amounts for the SRU printout.

#include "platform/text/String.h"
#include "values/Num.h"

#include <vector>

class CBlkData;
class CSieFile;

// One collected amount: the schedule, the SRU code as text and the amount (empty read as 0).
class CSRUHuvudInfo
{
public:
    CSRUHuvudInfo(CBlkData* schedule, const CString& code, const CNum6& amount)
        : m_schedule(schedule), m_code(code), m_amount(amount)
    {
    }
    CBlkData* m_schedule;
    CString m_code;
    CNum6 m_amount;
};

using CSRUHuvudInfoArray = std::vector<CSRUHuvudInfo>;

// One entry of a schedule type's SRU table: the code and the field whose value it carries;
// field 0 asks the schedule for its own list.
struct SruTableEntry
{
    int code;
    int field;
};

// The table of a schedule type for the company form: the explicit codes where the table has
// them, otherwise the one entry "code 0, no field".
std::vector<SruTableEntry> GetSruTable(int type, int companyForm);

// The types whose blocks the file holds, in their order, for the company form and the
// export-run flag (the export to other programs runs with it on).
std::vector<int> GetTaxScheduleTypes(int companyForm, bool exportRun);

// The blocks of one type's instances: to the file when there is one, to the array when there
// is one. True when anything was exported.
bool WriteScheduleSruSection(CSieFile* file, int type, const std::vector<SruTableEntry>& table,
                             CSRUHuvudInfoArray* collect);
// The chart's balances by SRU code; nothing when no account has one.
void WriteSruHblkSection(CSieFile& file);
// The SIE file of the chart and balances in the folder and its RSCHEMA block; false (and no
// block) when the SIE file could not be written.
bool WriteAccountingSchemaSection(CSieFile& file, const CString& folder);

// The whole walk: with a file into folder (with a trailing separator), without one only into
// collect. False when the transfer file could not be made or its SIE file failed (the file
// then stays without "SLUT").
bool WriteTaxTransferFileTo(const CString& folder, bool withFile, CSRUHuvudInfoArray* collect, bool exportRun);

// The amounts for the SRU printout, collected under the progress dialog.
void CollectSruAmounts(CSRUHuvudInfoArray& collect);
