#pragma once

// The findings of the closing control ("Bokslutskontroll"): one finding says what is wrong
// (its text, "\t" and the description), what it concerns (its reference), how grave it is,
// which check made it, what the user should do (a help string) and how to get to the cause
// (GoTo). Findings that share a group other than -1 are one entry of the list: the first one
// added is the head, every later one hangs behind it as a member, in the order added.

#include "platform/text/String.h"
#include "values/Date.h"

#include <climits>
#include <unordered_map>
#include <vector>

// How grave a finding is. Only warnings can be ready-marked; headings carry a warning's
// severity but are never counted.
using CheckSeverity = int;
enum : int {
    CHECK_ERROR = 1,
    CHECK_WARNING = 2,
};

// The number of the check that made a finding; a remembered ready mark is matched on it with
// the reference. Headings have -1.
using CheckCode = int;
inline constexpr CheckCode kHeadingCode = -1;

// Group numbers: -1 not grouped; the four fixed negative groups of their kinds.
enum : int {
    CHECKGROUP_NONE = -1,
    CHECKGROUP_GENERAL_ACTIONS = -2,
    CHECKGROUP_SIGNATURES = -3,
    CHECKGROUP_PARTICIPANTS = -4,
    CHECKGROUP_REPORT_ACTIONS = -5,
};

// The transaction number of a finding that points at no transaction.
inline constexpr int kNoTransaction = INT_MIN;

class CCheck
{
public:
    CCheck(CheckSeverity severity, CheckCode code, const CString& text, const CString& reference, int helpId,
           int group, int target);
    // Deletes the members behind this finding (one at a time, so that a group of any size is
    // freed without deep recursion).
    virtual ~CCheck();
    CCheck(const CCheck&) = delete;
    CCheck& operator=(const CCheck&) = delete;

    virtual void GoTo() = 0;
    virtual CString GetReference() const { return reference; }
    virtual CString GetText() const { return text; }
    virtual bool IsHeading() const { return false; }

    // Links the finding behind the last member of this finding's group; it is owned from then
    // on.
    void AppendToGroup(CCheck* finding);

    CString text;
    CString reference;
    bool readyMarked = false;
    CPDate readyDate;
    CString readyComment;
    CheckSeverity severity = CHECK_WARNING;
    int helpId = 0;
    int group = CHECKGROUP_NONE;
    int target = -1;
    CheckCode code = kHeadingCode;
    CCheck* next = nullptr;
};

// A section title; its GoTo does nothing.
class CHeaderCheck : public CCheck
{
public:
    explicit CHeaderCheck(const CString& title);
    void GoTo() override {}
    bool IsHeading() const override { return true; }
};

// A finding about a schedule: opens it with the cursor on a field (negative: a field of kind 2
// by its index; positive: the field with that id; 0 none). The scanned attachments and the
// user's own documents (types 59 and 70) go to the schedule list instead.
class CBilageCheck : public CCheck
{
public:
    CBilageCheck(CheckSeverity severity, CheckCode code, const CString& text, const CString& reference, int helpId,
                 int scheduleType, int scheduleIndex, int field, int group);
    void GoTo() override;

    int scheduleType = 0;
    int scheduleIndex = 0;
    int field = 0;
};

// Posts a main-window command.
class CDlgCheckArdeno : public CCheck
{
public:
    CDlgCheckArdeno(CheckSeverity severity, CheckCode code, const CString& text, const CString& reference, int helpId,
                    int commandId, int group);
    void GoTo() override;

    int commandId = 0;
};

class CMDICheck : public CDlgCheckArdeno
{
public:
    using CDlgCheckArdeno::CDlgCheckArdeno;
};

// Shows the annual report and finds the search text there.
class CARTaxeringCheck : public CCheck
{
public:
    CARTaxeringCheck(const CString& text, const CString& reference, int helpId, int group, const CString& searchText);
    void GoTo() override;

    CString searchText;
};

// As CARTaxeringCheck; without a search text it goes nowhere.
class CARTranslationCheck : public CCheck
{
public:
    CARTranslationCheck(CheckCode code, const CString& text, const CString& reference, int helpId, int group,
                        const CString& searchText);
    void GoTo() override;

    CString searchText;
};

class CNotCheck : public CCheck
{
public:
    CNotCheck(CheckCode code, const CString& text, const CString& reference, int helpId, int group,
              const CString& searchText);
    void GoTo() override;

    CString searchText;
};

// The signing of the annual report.
class CXBRLUnderskrifterCheck : public CCheck
{
public:
    CXBRLUnderskrifterCheck(const CString& text, const CString& reference, int helpId);
    void GoTo() override;
};

class CGenerellaAtgarderCheck : public CCheck
{
public:
    CGenerellaAtgarderCheck(const CString& text, const CString& reference, int helpId);
    void GoTo() override;
};

class CDeltagarinformationCheck : public CCheck
{
public:
    CDeltagarinformationCheck(const CString& text, const CString& reference, int helpId);
    void GoTo() override;
};

class CAtgarderArsredovisningCheck : public CCheck
{
public:
    CAtgarderArsredovisningCheck(const CString& text, const CString& reference, int helpId);
    void GoTo() override;
};

// The actions of a schedule; the schedule is kept, the GoTo goes to the schedule list.
class CAtgarderBilagorCheck : public CCheck
{
public:
    CAtgarderBilagorCheck(const CString& text, const CString& reference, int helpId, int scheduleType,
                          int scheduleIndex, int group);
    void GoTo() override;

    int scheduleType = 0;
    int scheduleIndex = 0;
};

// An account's mapping: the chart page, then the mapping table at the account that leads the
// reference.
class CKopplingsCheck : public CCheck
{
public:
    CKopplingsCheck(CheckSeverity severity, CheckCode code, const CString& text, const CString& reference,
                    int helpId, int group);
    void GoTo() override;
};

// A statement-template finding: the template page of the account that leads the reference.
class CBrRrCheck : public CCheck
{
public:
    CBrRrCheck(CheckSeverity severity, CheckCode code, const CString& text, const CString& reference, int helpId,
               int group, int target);
    void GoTo() override;
};

class CFuncRRCheck : public CCheck
{
public:
    CFuncRRCheck(const CString& text, const CString& reference, int helpId, int group, int target);
    void GoTo() override;
};

class CRrFunkCheck : public CCheck
{
public:
    CRrFunkCheck(const CString& text, const CString& reference, int helpId, int group);
    void GoTo() override;
};

class CBrBalansCheck : public CCheck
{
public:
    CBrBalansCheck(CheckCode code, const CString& text, const CString& reference, int helpId, int group);
    void GoTo() override;
};

// The closing transactions, at a transaction when one is given.
class CTransDlgCheck : public CCheck
{
public:
    CTransDlgCheck(CheckSeverity severity, CheckCode code, const CString& text, const CString& reference, int helpId,
                   int group, int target, int transactionId);
    void GoTo() override;

    int transactionId = kNoTransaction;
};

// The leading decimal digits of a text as a number; 0 when it begins with none.
int LeadingAccountNumber(const char* text);

// The findings of one run: headings and group heads in the order added, members behind their
// heads. Adding costs the same however long the list or a group is. The list owns what it is
// given and deletes it when emptied or destroyed.
class CCheckList
{
public:
    CCheckList() = default;
    ~CCheckList();
    CCheckList(const CCheckList&) = delete;
    CCheckList& operator=(const CCheckList&) = delete;

    // Appends the finding, or links it behind its group's last member when a finding of its
    // group (other than -1) is in the list already. A null finding is ignored.
    void AddCheck(CCheck* finding);
    // True when every entry is a heading (an empty list too).
    bool HasNoFindings() const;
    // The findings that are not ready-marked, headings left out: errors and warnings, and the
    // total.
    int CountFindings(int& errors, int& warnings) const;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CCheck* GetAt(int index) const { return m_entries[static_cast<size_t>(index)]; }
    bool IsEmpty() const { return m_entries.empty(); }
    // Deletes every finding (each head with its group) and empties the list.
    void DeleteAll();

private:
    std::vector<CCheck*> m_entries;
    // Per group: its head, and the member added last (a hint: members linked to the group
    // behind the list's back are walked over from there).
    std::unordered_map<int, CCheck*> m_heads;
    std::unordered_map<int, CCheck*> m_tails;
};
