#pragma once

// The checks and the writing of the create-or-change account dialog's OK, on the texts of its
// fields: number, name, the base account of each side and the field codes. The dialog shows the
// answer by moving the focus to the field concerned.

#include "pages/accounts/KontoSelectDlg.h"
#include "platform/text/String.h"

#include <functional>
#include <vector>

class CKonto;

// The value a change of an account starts from.
struct CKontoLinkRecord
{
    int number = 0;
    CString name;
    int baseAccount = 0;
    int fieldCode1 = 0;
    int fieldCode2 = 0;
    int creditBaseAccount = 0;
    int creditFieldCode1 = 0;
    int creditFieldCode2 = 0;
    bool dependsOnSign = false;

    static CKontoLinkRecord FromAccount(const CKonto& account);
    bool operator==(const CKontoLinkRecord& other) const;
};

struct CKontoSkapaFields
{
    CString number, name, baseAccount, fieldCode1, fieldCode2;
    CString creditBaseAccount, creditFieldCode1, creditFieldCode2;
    bool dependsOnSign = false;
    bool createMode = true;
    bool doNotWrite = false;
    bool changed = false;
    // Numbers that count as taken when the dialog does not write.
    const std::vector<CKontoListRecord>* callersList = nullptr;
    // The statement-placement step before the account is written (the valid base accounts of
    // both sides, 0 for none); false keeps the dialog open. Empty: no placement step.
    std::function<bool(int base, int creditBase)> placeBaseAccounts;
};

// Where OK leaves the dialog.
enum class EKontoOk {
    Closed,          // IDOK
    StayOpen,        // nothing written, no field named
    FocusNumber,
    FocusName,
    FocusBaseAccount,
    FocusCreditBaseAccount,
};

// The leading decimal integer of a text (blanks and a sign allowed before it); 0 without one.
int LeadingInteger(const CString& text);
// The base account a combo's text names: its leading digits when there are at least four and
// the base chart knows the account, else 0.
int ValidBaseAccount(const CString& comboText);
// An account of classes 1-2 belongs to a base account of classes 1-2, one of 3-8 to one of 3-8;
// any other account matches every base account.
bool BaseAccountClassMatches(int account, int baseAccount);
// Steps of OK, the statement-placement step through the fields' hook.
EKontoOk RunKontoSkapaOk(const CKontoSkapaFields& fields);

// What a new account of the number takes from the base chart and its mapping, as the create
// dialog proposes it for a typed number: the base chart's name (empty without one), the mapped
// base account with its field codes, or the debit and credit base accounts of one that splits
// by the balance's sign. No base account when the mapping knows none.
CKontoSkapaFields ProposeAccountFields(int number);

// The statement-placement step of OK through the pages' context: a base account that no
// statement row holds is placed by the placement dialog; false when it stays unplaced.
bool PlaceBaseAccountsInStatements(int base, const CString& baseText, int creditBase, const CString& creditText);

// Creates the account of the number as the create dialog's OK does with the proposal untouched
// (a base account the mapping does not know is the number's own base-chart account); false when
// a check refused it or the base chart has nothing to give.
bool CreateAccountFromBaseChart(int number);
