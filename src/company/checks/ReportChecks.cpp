/*
 * Runs the closing control's checks of the annual report, the closing transactions and the action
 * lists, and asks the exports' question about transactions that do not balance. Each check reads
 * the session, the report document or the closing's data and puts its findings in the caller's
 * list. A check returns false only when it has added a finding of its own; true also covers a
 * missing list and a closing it does not apply to. The exports' question builds on the transaction
 * check by running it over a temporary list and counting the result.
 */
#include "company/checks/ReportChecks.h"

#include "app/ProgramSession.h"
#include "app/BoardList.h"
#include "company/checks/Check.h"
#include "company/checks/CheckNavigation.h"
#include "company/checks/RepVisitorCheckNotBrRr.h"
#include "company/checks/RepVisitorFindString.h"
#include "company/checks/RepVisitorRubrikFinder.h"
#include "data/ActionListSection.h"
#include "data/ActionListStorage.h"
#include "data/BokfData.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "report/ReportCtrl.h"
#include "report/RepNotMan.h"
#include "report/RepTabell.h"
#include "report/ReportDoc.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>

namespace {

enum : unsigned {
    IDS_RCHK_PARTICIPANTS = 34210,
    IDS_RCHK_PARTICIPANTS_REF = 34211,
    IDS_RCHK_UNBALANCED = 34212,
    IDS_RCHK_UNBALANCED_REF = 34213,
    IDS_RCHK_NOT_CHOSEN = 34214,
    IDS_RCHK_GENERAL_REF = 34215,
    IDS_RCHK_REPORT_REF = 34216,
    IDS_RCHK_SCHEDULE_REF = 34217,
    IDS_RCHK_UNBALANCED_QUESTION = 34218,
    IDS_RCHK_UNBALANCED_BUTTONS = 34219,
    IDS_RCHK_TAXERING = 34220,
    IDS_RCHK_TAXERING_WORD = 34221,
    IDS_RCHKHELP_TAXERING = 61820,
    IDS_RCHK_SIGNATURE_FIELDS = 34225,
    IDS_RCHK_SIGNATURE_DOCUMENT = 34226,
    IDS_RCHKHELP_SIGNATURE_FIELDS = 61810,
    IDS_RCHK_NOTE_WITHOUT_REFERENCE = 34227,
    IDS_RCHKHELP_NOTE_WITHOUT_REFERENCE = 61157,
    IDS_RCHKHELP_UNBALANCED = 61557,
    IDS_RCHKHELP_GENERAL = 61564,
    IDS_RCHKHELP_REPORT = 61565,
    IDS_RCHKHELP_SCHEDULES = 61566,
    IDS_RCHKHELP_PARTICIPANTS = 61800,
};

constexpr int kMainScheduleType = 1;
constexpr int kClosingControlPage = 14002;

bool IsStandalone()
{
    // Without a session the program counts as stand-alone, so the Reko checks add nothing then.
    CProgramSession* app = GetProgramSession();
    return !app || app->m_standalone;
}

bool IsElectronicK2()
{
    const CBokfData& data = GetBokfData();
    return data.GetElectronicFiling() == 1 && data.m_Framework == FRAMEWORK_K2;
}

// The number of actions of the general (SECTION_STANDARD_ACTIONS) or the annual-report list
// (SECTION_STANDARD_ACTIONS2): the action lists' own count once they are registered, else the
// posts the closing file keeps for them unread.
size_t ActionCount(ClosingSectionKind kind)
{
    // A negative count means that the storage cannot answer for this list; the section's posts are
    // counted then, as they are when there is no storage. Zero is a real answer and does not fall
    // back.
    if (const CActionListStorage* storage = GetActionListStorage())
        if (const int count = storage->CountActions(kind); count >= 0)
            return static_cast<size_t>(count);
    return GetActionListSection(kind).posts.size();
}

// The accounting principles speak of the whole report, not of a statement row: the note needs
// no reference, whatever it is linked to. It is known by the shipped template's document id, or
// by the row key the template gives it (a key no statement row carries, so it stays in the
// definition's names only), which a report of the user's own template keeps.
bool DescribesTheWholeReport(CReportRub& note)
{
    if (note.GetDocumentId() == "S1010")
        return true;
    const CString& names = note.GetNoteDefinition().GetRowNamesText();
    // Reads the comma-separated names one by one until an empty part, which is also what ends the
    // list. With "A, @Redovisningsprinciper", part 0 is passed over and part 1, trimmed of its
    // space, matches. A name after an empty part, as in "A,,B", is not reached.
    for (int part = 0;; ++part) {
        CString name = GetField(names, part, ',');
        name.Trim();
        if (name.IsEmpty())
            return false;
        if (CompareNoCaseSv(name, "@Redovisningsprinciper") == 0)
            return true;
    }
}

} // namespace

bool CheckParticipantInformation(CCheckList* list)
{
    if (!list || !IsElectronicK2())
        return true;
    CProgramSession* app = GetProgramSession();
    // Stands in when there is no session. It is static because the reference below must refer to
    // an object that outlives the expression; an empty board then leads to the finding.
    static const CBoardList kNoBoard;
    const CBoardList& board = app ? app->m_activeData.board : kNoBoard;
    // Three roles must be filled and the contacts' details complete. One finding covers whatever
    // is lacking, so the user gets the same text whether one role or all are missing.
    if (FindContactWithRole(board, FUNCTION_SIGNS_ELECTRONICALLY) && FindContactWithRole(board, FUNCTION_SIGNING_AUDITOR) &&
        FindContactWithRole(board, FUNCTION_FILING_COORDINATOR) && AreFilingContactsComplete(board))
        return true;
    list->AddCheck(new CDeltagarinformationCheck(LoadResString(IDS_RCHK_PARTICIPANTS),
                                                 LoadResString(IDS_RCHK_PARTICIPANTS_REF), IDS_RCHKHELP_PARTICIPANTS));
    return false;
}

bool CheckNotesWithoutReference(CCheckList* list)
{
    CReportCtrl* ctrl = GetReportCtrl();
    CReportDoc* document = ctrl ? ctrl->GetDataDocument() : nullptr;
    if (!list || !document)
        return true;
    // The notes whose marked amounts differ from their statement rows first.
    RunNoteCheck(list);
    // The finder must have walked the document before the loop below asks it about rows, since its
    // answers depend on the headings it has met.
    CRepVisitorRubrikFinder finder;
    finder.VisitDoc(document);
    CRepNotMan notes;
    // The document is set before the renumbering, and the notes are read after it.
    notes.SetDocument(document);
    notes.Renumber();
    const bool electronicK2 = IsElectronicK2();
    bool allReferenced = true;
    // A note passes as soon as one of its references names a row of the statements; the remaining
    // references are not read. A note with no references at all falls through to the finding
    // unless it was exempted above it.
    for (CReportRub* note : notes.GetNotes()) {
        if (!note)
            continue;
        if (electronicK2 && note->GetDocumentId() == "S4127")
            continue;
        if (DescribesTheWholeReport(*note))
            continue;
        const CString references = note->GetNoteDefinition().GetRowIdsText();
        bool referenced = false;
        // The parts in turn; an empty one ends the list.
        for (int part = 0;; ++part) {
            CString text = GetField(references, part, ',');
            text.Trim();
            if (text.IsEmpty())
                break;
            if (electronicK2 && text == "1000") {
                referenced = true;
                break;
            }
            // Text that does not start with a number reads as 0 and is passed over, as is a
            // negative number. The upper limit keeps the cast to 32 bits from turning a too large
            // number into some other row's id: 4294967297 would otherwise become row 1.
            const long long row = std::atoll(text.GetString());
            if (row > 0 && row <= 0xFFFFFFFFll && finder.IsStatementRow(static_cast<uint32_t>(row))) {
                referenced = true;
                break;
            }
        }
        if (referenced)
            continue;
        const CString name = note->GetDisplayName(false);
        list->AddCheck(new CNotCheck(5, LoadResString(IDS_RCHK_NOTE_WITHOUT_REFERENCE), name,
                                     IDS_RCHKHELP_NOTE_WITHOUT_REFERENCE, 5, name));
        allReferenced = false;
    }
    return allReferenced;
}

bool CheckSignatureFields(CCheckList* list)
{
    if (!list || !IsElectronicK2())
        return true;
    const CString documentName = LoadResString(IDS_RCHK_SIGNATURE_DOCUMENT);
    CARSel documents;
    documents.CollectDocuments();
    // The list may hold more entries than its count says, so the smaller of the two limits the
    // walk. A negative count is taken as 0, which also keeps it from becoming a huge unsigned
    // number.
    const size_t count = std::min(documents.m_entries.size(), static_cast<size_t>(std::max(documents.m_count, 0)));
    for (size_t i = 0; i < count; ++i) {
        CReportRub* heading = documents.m_entries[i].heading;
        if (!heading || heading->GetDisplayName(false) != documentName)
            continue;
        // The chosen alternative (the default one when none is) holds the signature table.
        CReportAlt* alternative = heading->GetChosenAlternative();
        const CRepTabell* table = nullptr;
        // Takes the first table of the alternative and stops there. Without a chosen alternative
        // the loop does not run and the table stays null.
        for (int item = 0; alternative && item < alternative->GetItemCount() && !table; ++item)
            if (alternative->IsTableAt(item))
                table = static_cast<const CRepTabell*>(alternative->GetItem(item));
        // A signature document without a table, or with an empty one, gives no finding and ends
        // the check here.
        if (!table || table->GetRowCount() == 0)
            return true;
        CString place, date, audit;
        // Each row is a pair: the first cell holds the field's key, the second its value. Rows
        // lacking either cell are skipped, and a key that is not found leaves its text empty,
        // which counts as missing below.
        for (int r = 0; r < table->GetRowCount(); ++r) {
            const CRepTabellRad* row = table->GetRow(r);
            const CRepTabellCell* key = row ? row->GetCell(0) : nullptr;
            const CRepTabellCell* value = row ? row->GetCell(1) : nullptr;
            if (!key || !value)
                continue;
            // Two keys can supply the auditor's statement, one for the standard wording and one
            // for a deviating one, and either is enough. Only a filled value is taken, so that the
            // empty row of the alternative not used cannot wipe out the other's text. Place and
            // date take their value as it stands.
            if (CompareNoCaseSv(key->m_swedishText, "UndertecknandeAvArsredovisningOrt") == 0)
                place = value->m_swedishText;
            else if (CompareNoCaseSv(key->m_swedishText, "UndertecknandeAvArsredovisningDatum") == 0)
                date = value->m_swedishText;
            else if ((CompareNoCaseSv(key->m_swedishText,
                                      "RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning") == 0 ||
                      CompareNoCaseSv(key->m_swedishText,
                                      "RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning") == 0) &&
                     !value->m_swedishText.IsEmpty())
                audit = value->m_swedishText;
        }
        // One finding is made however many of the three are empty, and the check stops at the
        // first document that lacks something.
        if (place.IsEmpty() || date.IsEmpty() || audit.IsEmpty()) {
            list->AddCheck(new CXBRLUnderskrifterCheck(LoadResString(IDS_RCHK_SIGNATURE_FIELDS), documentName,
                                                       IDS_RCHKHELP_SIGNATURE_FIELDS));
            return false;
        }
    }
    return true;
}

bool CheckReportMentionsTaxering(CCheckList* list)
{
    CReportCtrl* ctrl = GetReportCtrl();
    CReportDoc* document = ctrl ? ctrl->GetDataDocument() : nullptr;
    // The word the tax rules dropped for closings from 2013-01-31 on.
    const CPDate& end = GetBokfData().m_FiscalYearEnd;
    // The limit itself is included: a year ending 2013-01-31 is checked, one ending 2013-01-30 is
    // not. A closing without a valid end date is left alone.
    if (!list || !document || !end.IsValid() || end < CPDate(2013, 1, 31))
        return true;
    CRepVisitorFindString finder(LoadResString(IDS_RCHK_TAXERING_WORD));
    finder.VisitDoc(document);
    // The finder gives a heading at most one hit, so the user gets one finding per heading however
    // often the word occurs there.
    for (int i = 0; i < finder.GetHitCount(); ++i)
        list->AddCheck(new CARTaxeringCheck(LoadResString(IDS_RCHK_TAXERING), finder.GetHit(i), IDS_RCHKHELP_TAXERING, 32,
                                            finder.GetHit(i)));
    return finder.GetHitCount() == 0;
}

bool CheckUnbalancedTransactions(CCheckList* list)
{
    if (!list)
        return true;
    bool balanced = true;
    CTransHanterare& store = GetClosingTransStore();
    for (int i = 0; i < store.GetCount(); ++i) {
        CTrans* transaction = store.GetTransaction(i);
        if (!transaction)
            continue;
        // The difference is recomputed before it is read, since the stored one may be older than
        // the transaction's rows. The check therefore changes the transactions' balances as it
        // runs.
        transaction->RecalculateBalances();
        const CNum2 difference = transaction->m_Difference.Get();
        if (transaction->m_Difference.IsError() || !(difference != CNum2()))
            continue;
        // Series and number are joined without a space, so series "A" and number 12 give "A12".
        const CString voucher = transaction->m_Series + transaction->m_Number.GetText();
        const CString reference = StrFormat(LoadResString(IDS_RCHK_UNBALANCED_REF).GetString(), voucher, difference);
        list->AddCheck(new CTransDlgCheck(CHECK_WARNING, 34, LoadResString(IDS_RCHK_UNBALANCED), reference,
                                          IDS_RCHKHELP_UNBALANCED, CHECKGROUP_NONE, -1,
                                          transaction->GetDisplayNumber().GetValue()));
        balanced = false;
    }
    return balanced;
}

bool CheckGeneralRekoSelection(CCheckList* list)
{
    // Both a stand-alone program and a list with at least one action end the check without a
    // finding.
    if (!list || IsStandalone() || ActionCount(SECTION_STANDARD_ACTIONS) > 0)
        return true;
    list->AddCheck(new CGenerellaAtgarderCheck(LoadResString(IDS_RCHK_NOT_CHOSEN), LoadResString(IDS_RCHK_GENERAL_REF),
                                               IDS_RCHKHELP_GENERAL));
    return false;
}

bool CheckReportRekoSelection(CCheckList* list)
{
    if (!list || IsStandalone() || ActionCount(SECTION_STANDARD_ACTIONS2) > 0)
        return true;
    list->AddCheck(new CAtgarderArsredovisningCheck(LoadResString(IDS_RCHK_NOT_CHOSEN),
                                                    LoadResString(IDS_RCHK_REPORT_REF), IDS_RCHKHELP_REPORT));
    return false;
}

bool CheckScheduleRekoSelection(CCheckList* list)
{
    if (!list)
        return true;
    CTreeNodePtrList& tree = GetScheduleTree();
    CScheduleHost& host = GetScheduleHost();
    // One action on one shown main schedule is enough for the whole tree. Nodes of other kinds,
    // hidden schedules and schedules of other types do not count, even when they have actions.
    for (int i = 0; i < tree.GetCount(); ++i) {
        const auto* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
        if (!node || !host.IsScheduleNodeShown(*node, tree))
            continue;
        const CBlkData* schedule = node->GetScheduleObject();
        if (schedule && schedule->GetTypeIndex() == kMainScheduleType && host.CountScheduleActions(schedule->GetUniqueId()) > 0)
            return true;
    }
    // Asked only after the walk; in stand-alone mode the result is true whatever the tree holds.
    if (IsStandalone())
        return true;
    list->AddCheck(new CAtgarderBilagorCheck(LoadResString(IDS_RCHK_NOT_CHOSEN), LoadResString(IDS_RCHK_SCHEDULE_REF),
                                             IDS_RCHKHELP_SCHEDULES, -1, -1, 25));
    return false;
}

int CountUnbalancedTransactionFindings()
{
    // A list of its own keeps the findings out of the closing control's list. Errors and warnings
    // are added together because the caller only needs to know whether there are some.
    CCheckList checks;
    CheckUnbalancedTransactions(&checks);
    int errors = 0, warnings = 0;
    checks.CountFindings(errors, warnings);
    return errors + warnings;
}

bool ConfirmUnbalancedClosingTransactions()
{
    if (CountUnbalancedTransactionFindings() == 0)
        return true;
    // The answers follow the order of the buttons: 1 goes on, 2 stops and 3 leads to the closing
    // control. Only 1 returns true, so the export also stops after the page has been shown.
    const int answer = PMessageBoxWarning(LoadResString(IDS_RCHK_UNBALANCED_QUESTION),
                                          LoadResString(IDS_RCHK_UNBALANCED_BUTTONS), 2, 2);
    if (answer == 3)
        GetCheckNavigator().ShowPage(kClosingControlPage);
    return answer == 1;
}
