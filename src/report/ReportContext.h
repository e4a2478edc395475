#pragma once

// The process-wide state of the annual-report library in one object with a reset, the
// settings of the open closing that the report reads, and the interfaces through which the
// layers above lend the report what it needs of them: the rows of the statement templates
// and the company's officers. Their defaults know no rows and no contacts.

#include "platform/text/String.h"

#include <functional>
#include <string_view>
#include <vector>

class CReportCtrl;
class CReportRub;
class CReportStatementPrinter;
class CReportSignatureSource;

// The rows of the balance-sheet and the income-statement templates, by key and by id.
class CReportRowSource
{
public:
    virtual ~CReportRowSource() = default;
    // The row whose key equals the text (without regard to case), the balance sheet first.
    virtual bool FindRowByName(const char* /*key*/, int& /*rowId*/) { return false; }
    // The key of the row with the id, "" when neither template has one.
    virtual CString GetRowKeyById(int /*rowId*/) { return CString(); }
};

// One person of the company's board and contact list.
struct CReportContact
{
    int type = 0;        // 1 chairman, 2 member, 3 deputy, 4 employee representative, 5 authorised
                         // auditor, 6 approved auditor, 7 deputy auditor
    int signingRole = 0; // 9 managing director
    CString firstName;
    CString lastName;
};

class CReportContactSource
{
public:
    virtual ~CReportContactSource() = default;
    virtual std::vector<CReportContact> GetContacts() { return {}; }
};

struct CReportContext
{
    // TextUsesAccountText is running (a call from inside it answers false).
    bool textUsesAccountTextRunning = false;
    // The controller of the open closing's annual report; not owned.
    CReportCtrl* reportCtrl = nullptr;
    // Logical pixels per inch of the screen, for the preview's placeholder positions.
    int screenResolution = 96;
    CReportRowSource* rowSource = nullptr;
    CReportContactSource* contactSource = nullptr;
    // The statements and the signers of the printed report (see RepVisitorPrint.h).
    CReportStatementPrinter* statementPrinter = nullptr;
    CReportSignatureSource* signatureSource = nullptr;
    // The appropriation document's amount unit is used instead of the report's (see
    // CAppropriationUnitScope).
    int appropriationUnitSwitch = 0;
    // Amounts are taken in kronor whatever the report's unit (see CKronorUnitScope).
    int kronorUnitSwitch = 0;
    // The comparison's merge: the heading it added last, whether the editor's insert command
    // runs, and whether the walk is inside a heading of level 1 or 2.
    CReportRub* diffLastAddedHeading = nullptr;
    bool diffInsertCommandRunning = false;
    bool diffInsideShallowHeading = false;
    // How the report's files are written (null: replaced atomically on disk); a test sets it
    // to make writing fail the way a full disk does.
    std::function<bool(const char* path, std::string_view data)> writeFile;
};

CReportContext& GetReportContext();
// Back to the start state; for tests.
void ResetReportContext();

CReportRowSource& GetReportRowSource();
CReportContactSource& GetReportContactSource();

// Settings of the open closing as the report reads them.
int ReportRuleFramework();
int ReportClosingKind();
// Period type 1 (annual closing) under rule framework 2, whatever the report kind.
bool IsK2AnnualClosing();
// The two electronic-submission settings, 1 when set.
int ReportElectronicSetting1();
int ReportElectronicSetting2();
// The closing's condition test: an empty text holds.
bool TestReportCondition(const char* condition);
