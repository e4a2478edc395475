#pragma once

// What the special payroll tax schedules on pension costs share: the period texts, the tests
// by instance count that decide which rule year's schedule is in force, reading a field of
// another schedule through its field map, the export by tax-return field code, and a base
// class whose fields are declared from a table.

#include "platform/text/String.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/BlkFields.h"
#include "values/Date.h"
#include "values/Num.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class CBlkCollection;
class CTaxComputationDelivery;

// Type indexes of the family and of the schedules it reads.
enum : int {
    TYPE_021NH_2010 = 117,
    TYPE_021NB_2010 = 119,
    TYPE_121 = 121,
    TYPE_021NH_2011 = 122,
    TYPE_021NB_2011 = 123,
    TYPE_FORA_NH_2010 = 116,
    TYPE_FORA_NB_2010 = 118,
    TYPE_FORA_NH_2011 = 124,
    TYPE_FORA_NB_2011 = 125,
};

// Constants of the constants table that the family reads.
enum : int {
    K_LONESKATTSPP = 0,
    K_LONESKATTSPPBAS = 1,
    K_LONESKATTTGL = 2,
    K_LONESKATTAVKASTNING = 3,
    K_SCHABLONINTAKTPFOND = 4,
    K_LONESKATTAVKASTNING2 = 5,
    K_AVKASTNINGSSKATT = 6,
    K_LONESKATT = 7,
    K_LONESKATTAMFELDRE = 14,
    K_LONESKATTAMFYNGRE = 15,
    K_LONESKATTAMFPENSION = 16,
    K_AVTALSPENSIONUNDER = 17,
    K_AVTALSPENSIONOVER = 18,
    K_AVTALSPENSIONPREMIEBEF = 19,
    K_EXTRAPENSIONMALARE = 38,
};

// from, " - " and to; from alone when to is empty.
CString JoinPeriodText(const CString& from, const CString& to);
// The older forms' period text: from, "-" and to without blanks; from alone when to is empty.
CString FormatPeriodText(const CString& from, const CString& to);
// A date as year-month-day with a four-digit year ("" when it is not set).
CString DateText(const CPDate& date);

// Schedules of a type in the collection (the closing's when null); 0 above 133.
int CountSchedules(int type, const CBlkCollection* collection = nullptr);

struct VariantPresence
{
    bool onlyA = false;
    bool singleB = false;
};
// Only A: A present and no B; single B: exactly one B and no A.
VariantPresence CheckScheduleVariantPresence(int typeA, int typeB, const CBlkCollection* collection = nullptr);

struct YieldTaxSource
{
    bool yieldTaxSchedule = false;
    bool calendarYear2010 = false;
    bool brokenYear2010 = false;
};
// Which schedule carries the closing's yield tax: 121, 117 or 119; at most one flag is set.
YieldTaxSource SelectYieldTaxSchedule(const CBlkCollection* collection = nullptr);

// A field of the first schedule of a type, read through its field map. A schedule without the
// field (or without a field map) reads as empty, as does a missing schedule.
CNum0 ReadScheduleAmount(int type, int fieldId, const CBlkCollection* collection = nullptr);
bool ReadScheduleYesNo(int type, int fieldId, const CBlkCollection* collection = nullptr);

// The export to the tax product: amounts by tax-return field code.
class CPensionTaxExport
{
public:
    virtual ~CPensionTaxExport() = default;
    // count codes and amounts (value and state), the vectors resized to exactly count.
    virtual void ExportTaxFields(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts) = 0;
};

// The closing's company form: 1 to 4, anything else 0.
int CompanyFormCode();

// A schedule of the family: its fields are declared from a table and found by id.
class CPensionTaxSchedule : public CBlkData2, public CPensionTaxExport
{
public:
    // Field kinds of the declaration tables.
    enum FieldKind : char {
        F_TEXT = 'T',     // text, 50 characters
        F_TEXT200 = 'W',  // text, 200 characters
        F_TEXT5 = 'Y',    // text, 5 characters
        F_TEXT20 = 'Z',   // text, 20 characters
        F_DATE = 'D',
        F_INT = 'I',      // integer (kind 2), bound 100
        F_ACCOUNT = 'L',  // editable long integer, bound 9999
        F_LONG = 'R',     // read-only long integer, bound 9999
        F_NUM0 = '0',
        F_NUM2 = '2',
        F_NUM3 = '3',
        F_NUM4 = '4',
        F_YESNO = 'B',
    };
    struct FieldSpec
    {
        int id;
        char kind;
    };

    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    // A change of the header, the schedule number or the status is copied to the later pages.
    bool SetFieldText(int id, const char* text, int notify) override;
    void SetScheduleNumber(const char* text) override;
    void ShowStatusText() override;
    void OnFieldFocused(int id) override;
    // The header copies of the later pages; none by default.
    virtual void SyncHeaderCopies() {}

    // ---- fields by id (a missing id answers a detached spare, never a crash) ----
    CNum& N(int id);
    CBlkString& S(int id);
    CBlkDate& Dt(int id);
    CBlkInt& I(int id);
    CBlkLong& L(int id);
    CBlkBoolF& B(int id);
    bool HasField(int id) const { return m_fields.count(id) != 0; }
    // The account number of a long field, 0 when it has none.
    int Account(int id);

protected:
    // Registers every field of the table in this order.
    void DeclareFields(std::initializer_list<FieldSpec> table, int option = 0);
    // option: the calculation group with which an edit of the field recalculates.
    void DeclareField(int id, char kind, int option = 0);

    // ---- setting values (each redraws the field) ----
    void Set(int id, const CNum& value);
    void SetEmpty(int id);
    void SetText(int id, const CString& text);
    void SetDate(int id, const CPDate& date);
    void SetInt(int id, int value);
    void SetLong(int id, int value);
    // The long field takes the other's value and state.
    void CopyLong(int to, int from);
    // Empties any field.
    void Clear(int id);
    void Clear(std::initializer_list<int> ids);

    // ---- arithmetic ----
    // A field's value in units as a double; empty and error count 0.
    double D(int id);
    static double D(const CNum& n);
    // Sum of fields; a negative id is subtracted. Exact, an error operand gives an error.
    CNum0 Sum(std::initializer_list<int> ids);
    // Stores a product cut to whole kronor (and then to whole hundreds).
    void SetCut(int id, double product, bool hundreds = false);
    void SetRounded(int id, double product);
    void SetCutHundredths(int id, double product);
    // A field that is below 0 becomes the value 0.
    void NotBelowZero(int id);
    // The rate: 100 x the constant of the year, 2 or 3 decimals.
    static CNum2 Rate(int constant, int year);
    static CNum3 Rate3(int constant, int year);

    // ---- the closing ----
    static const CPDate& Start();
    static const CPDate& End();
    static const CPDate& FiscalYearEnd();
    static bool IsLocked();
    // Start or end missing, or the start after the end.
    static bool DatesMissingOrInverted();
    // The number of days from the start to the date when the date lies in the period, else
    // the days of the whole period.
    static int DaysTo(const CPDate& date);
    // The year whose rates a calendar-year schedule fills, 0 for none: nothing while the
    // closing is locked or the period spans two years; a missing or inverted period empties
    // the period fields (clearPeriod) first.
    template <class Clear>
    static int CalendarRateYear(Clear clearPeriod)
    {
        return IsLocked() ? 0 : CalendarRateYearEvenLocked(clearPeriod);
    }
    // The same without the lock test.
    template <class Clear>
    static int CalendarRateYearEvenLocked(Clear clearPeriod)
    {
        if (!RatePeriodReadyEvenLocked(clearPeriod))
            return 0;
        const int y = Start().GetYear();
        return End().GetYear() == y ? y : 0;
    }
    // The period's rates may be filled: false while the closing is locked, and for a missing
    // or inverted period after emptying the period fields (clearPeriod).
    template <class Clear>
    static bool RatePeriodReady(Clear clearPeriod)
    {
        return !IsLocked() && RatePeriodReadyEvenLocked(clearPeriod);
    }
    template <class Clear>
    static bool RatePeriodReadyEvenLocked(Clear clearPeriod)
    {
        if (DatesMissingOrInverted()) {
            clearPeriod();
            return false;
        }
        return true;
    }
    // The year length of a calendar-year schedule's factors: Computed with the length, Clear
    // for missing or inverted dates, Keep for a period over two years.
    enum class FactorDates { Computed, Clear, Keep };
    static FactorDates CalendarFactorYear(int& yearDays);
    // The period contains 29 February.
    static bool PeriodHasLeapDay();

    // ---- shared steps ----
    // Presets the account field with the chart's single account of that base account.
    void PresetAccount(int id, int baseAccount);
    // The account fields of the closing transactions, checked and tracked.
    void SetAccountFields(std::initializer_list<int> ids) { m_accountFields = ids; }
    // With changedId 0 every filled account field, else the changed one when it is one.
    void VerifyAccounts(int changedId);
    // The export codes: the first by the sign of the base, by company form 3, 2 or another.
    struct ExportCodes
    {
        const char* form3[2];
        const char* form2[2];
        const char* other[2];
    };
    static CString FirstCode(const ExportCodes& codes, bool negative);
    // The export of the 2010 rules: base A, the yield-tax base and the capital-insurance base.
    void ExportBaseAndYieldBases(int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts,
                                 int baseId = 1210, int yieldId = 2150, int insuranceId = 2210);
    // The export of the 2011 rules: base A alone.
    void ExportBase(int baseId, int& count, std::vector<CString>& codes, std::vector<CNum0>& amounts);
    // A button may change the schedule: the done mark and the lock; false when refused.
    bool MayChangeByButton(int controlId);
    // The declaration item of the single 2010-rules schedule of a type: its stored item of the
    // last year when it has one, else its item of the year; empty with none or several.
    void TakeDeclarationItemOf(int type, int targetId);
    // The previous year's balance of the account, turned and cut to whole kronor.
    void SetTurnedPrevYearBalance(int targetId, int accountId);
    // target = -source when the source is below 0, else empty.
    void CarryNegative(int targetId, int sourceId);
    // Hands the amount, rounded to whole kronor, to the yield-tax line of the tax computation.
    void DeliverYieldTax(int amountId, bool recalc);
    // The texts of the two calendar-year parts of the period, each also into its copy.
    void SetPartTexts(int firstId, int firstCopy, int secondId, int secondCopy);
    // The closing's period runs from 1 January to 31 December of one year.
    static bool IsCalendarYear();
    // The message when the Fora values cannot be taken: two schedules, the other year kind
    // (otherKindText) or none.
    void ShowForaProblem(std::initializer_list<int> sameKind, std::initializer_list<int> otherKind,
                         unsigned otherKindText);
    // The closing transaction of a pair: the credit account first, the amount rounded to
    // hundredths; nothing for an amount that is 0 or an error.
    void AddTransaction(int& count, LedgerDifferences& out, int creditId, int debitId, int amountId);
    // The header copies of a later page: company, status, date, schedule number, title, the
    // captions and the account, and the page number plus pageOffset.
    struct HeaderCopy
    {
        int company, status, date, page, number, title, closingCaption, prevCaption, account;
    };
    void CopyHeader(const HeaderCopy& ids, int pageOffset);
    // The header field 60 is emptied and not used.
    bool EmptyHeaderAccount();
    // The cells hidden when the layouts load: the class's own list (own), or the framework's
    // shared table for a printer while a print run is on.
    const unsigned char* SkipCodesOr(bool printer, const unsigned char* own);

    CTaxComputationDelivery* TaxComputation() const;
    // The header and footer fields whose change is copied to the later pages.
    static bool IsHeaderField(int id);
    // The closing-control findings of the 2010 rules: balance, year kind and, unless the
    // debit account of the declaration item is empty, that account against the item.
    void AddChecks2010(CCheckList* list, int accountId, int amountId);
    // The balance and year-kind findings, then the check against the accrued social fees.
    void AddChecks2011(CCheckList* list);

private:
    std::vector<int> m_accountFields;
    std::map<int, CPTypeInfo*> m_fields;
    std::vector<std::unique_ptr<CPTypeInfo>> m_owned;
};

// The family's texts in the string table.
enum : unsigned {
    IDS_PT_FORA_DEBT = 61300,
    IDS_PT_FORA_DECLARATION_DEBT = 61301,
    IDS_PT_TWO_FORA_SCHEDULES = 61302,
    IDS_PT_FORA_CALENDAR_YEAR = 61303,
    IDS_PT_FORA_BROKEN_YEAR = 61304,
    IDS_PT_NO_FORA_SCHEDULE = 61305,
    IDS_PT_OK = 61306,
};

// One of the messages of the Fora transfer, with the single button "OK".
void ShowForaMessage(unsigned textId);
