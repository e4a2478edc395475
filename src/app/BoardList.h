#pragma once

// The board and contacts list of the company data: the role codes, the texts shown for a
// person, the queries the dialogs, the closing control and the annual report make of the list,
// and the signature lines the printed annual report names.
//
// The list holds its records by value: a record found by one of the queries stays valid until
// the list is changed (added to, removed from or replaced).

#include "app/KHAppData.h"
#include "report/RepVisitorPrint.h"

#include <vector>

class CPOrgNo;

using CBoardList = std::vector<CStyrelseKontakt>;

// One code space for both kinds of roles: the board role a person holds (0 to 8, at most one)
// and the functions (9 to 15, each a flag of its own).
enum BoardRoleCode : int {
    BOARDROLE_NONE = 0,
    BOARDROLE_CHAIRMAN = 1,
    BOARDROLE_MEMBER = 2,
    BOARDROLE_DEPUTY_MEMBER = 3,
    BOARDROLE_EMPLOYEE_REPRESENTATIVE = 4,
    BOARDROLE_AUTHORISED_AUDITOR = 5,
    BOARDROLE_APPROVED_AUDITOR = 6,
    BOARDROLE_DEPUTY_AUDITOR = 7,
    BOARDROLE_ACCOUNTING_CONSULTANT = 8,
    BOARDROLE_LAST = BOARDROLE_ACCOUNTING_CONSULTANT,

    FUNCTION_MANAGING_DIRECTOR = 9,
    FUNCTION_SIGNATORY = 10,
    FUNCTION_DEPUTY_MANAGING_DIRECTOR = 11,
    FUNCTION_FINANCIAL_OFFICER = 12,
    FUNCTION_SIGNING_AUDITOR = 13,
    FUNCTION_FILING_COORDINATOR = 14,
    FUNCTION_SIGNS_ELECTRONICALLY = 15,
    FUNCTION_FIRST = FUNCTION_MANAGING_DIRECTOR,
    FUNCTION_LAST = FUNCTION_SIGNS_ELECTRONICALLY,
};

// The name of a role code 0 to 15; empty for any other code.
CString GetRoleName(int code);
// First name, one blank, last name.
CString GetFullName(const CStyrelseKontakt& person);
// The names of the person's functions (in the order VD, Vice VD, Ekonomiansvarig,
// Firmatecknare, Påskrivande revisor, Samordnare, Granskar/signerar) and then of the board role,
// joined by ", ". boardRoleOnly leaves the functions out. Nothing at all gives "<Inget val>",
// or the empty text with boardRoleOnly.
CString GetRoleText(const CStyrelseKontakt& person, bool boardRoleOnly = false);
// Whether the function flag of the code (9 to 15) is set; false for other codes.
bool HasFunction(const CStyrelseKontakt& person, int code);
bool HasAnyFunction(const CStyrelseKontakt& person);
// Sets or clears the function flag of the code; other codes change nothing.
void SetFunction(CStyrelseKontakt& person, int code, bool on);

// The first person with the function (9 to 15); null for other codes.
const CStyrelseKontakt* FindContactWithRole(const CBoardList& list, int code);
CStyrelseKontakt* FindContactWithRole(CBoardList& list, int code);
// The first person whose board role is chairman.
const CStyrelseKontakt* FindChairman(const CBoardList& list);
CStyrelseKontakt* FindChairman(CBoardList& list);
// The (n+1)-th person with the function: n counts from 0.
const CStyrelseKontakt* FindNthWithFunction(const CBoardList& list, int code, int n);
// The n-th person with the board role: n counts from 1.
const CStyrelseKontakt* FindNthWithBoardRole(const CBoardList& list, int role, int n);
int CountWithFunction(const CBoardList& list, int code);
int CountWithBoardRole(const CBoardList& list, int role);
// The first person whose personal number is valid and has the same digits. Nothing unless the
// number asked for is a valid, non-empty number of twelve digits (a personal or co-ordination
// number; an organisation number never matches).
const CStyrelseKontakt* FindByPersonalNumber(const CBoardList& list, const CPOrgNo& number);
const CStyrelseKontakt* FindByPersonalNumber(const CBoardList& list, const CString& numberText);
// False as soon as a filing coordinator, a signing auditor or a person who signs
// electronically lacks a first name, a last name or an e-mail address, or has a personal number
// that does not parse; true otherwise, also for an empty list.
bool AreFilingContactsComplete(const CBoardList& list);

void AddContact(CBoardList& list, const CStyrelseKontakt& person);
// False, nothing removed, for an index outside the list.
bool RemoveContactAt(CBoardList& list, int index);
// The target becomes a copy of the source, record by record.
void CopyBoardList(CBoardList& target, const CBoardList& source);

// Appends "first\tlast\trole" for every chairman, board member and employee representative, in
// list order (the role as GetRoleText with boardRoleOnly).
void GetSignerLines(const CBoardList& list, std::vector<CString>& lines);
// Appends "first\tlast\trole\tsigns" for every authorised or approved auditor in list order,
// signs 1 for the signing auditor and 0 for others; then the first line of the whole array whose
// fourth field is "1" moves to the front.
void MergeSignerLines(const CBoardList& list, std::vector<CString>& lines);

// Appends "first\tlast\troles\tEnglish roles" for every person who signs the annual report, in
// list order: every chairman, board member, deputy board member and employee representative,
// and the managing director. The roles are all the person holds, the managing director's first,
// joined by ", " and a final " och " (" and "), the first one capitalised: "Verkställande
// direktör och styrelseordförande", "Managing Director and Chairman of the Board".
void GetSigningLines(const CBoardList& list, std::vector<CString>& lines);

// The annual report's signers and auditors read from a board list (null: nobody signs).
class CBoardSignatureSource : public CReportSignatureSource
{
public:
    explicit CBoardSignatureSource(const CBoardList* list = nullptr) : m_list(list) {}
    void SetList(const CBoardList* list) { m_list = list; }
    std::vector<CString> GetSigners() override;
    // The chairman, else the first board member, else the first who signs.
    CString GetCertificateSigner() override;
    std::vector<CString> GetAuditors() override;
    // The English name of the role whose Swedish name the title is.
    CString GetEnglishTitle(const CString& title) override;

private:
    const CBoardList* m_list;
};
