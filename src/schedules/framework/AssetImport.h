#pragma once

// The records of an import from the fixed-asset register ("Tovra Dorrin") as the receiving
// schedules see them: one record per asset with the register's texts and accounts, the
// tax-depreciation reports, the object that stands for one schedule to be made, and the group
// lists a receiving schedule reads its rows from. The register's file is read above the
// schedule families, which fills these records; the schedules only read them.
//
// The register's texts are outside input: CheckImportValues and CheckImportTaxReport decide
// whether a record may be written into a schedule at all, so that a damaged file imports
// nothing rather than half a schedule.

#include "platform/text/String.h"
#include "values/Int.h"

#include <array>
#include <vector>

class CBlk2Create;

// The twenty texts of an asset, by register tag.
enum ImportText : int {
    IMP_ASSET_NUMBER,        // TILLGÅNGSNUMMER
    IMP_NAME,                // BENÄMNING
    IMP_GROUP,               // GRUPP
    IMP_DEPRECIATION_TYPE,   // AVSKRIVNINGSTYP (or AVSKRIVNINGSTYP2006)
    IMP_ACQUISITION_DATE,    // ANSKAFFNINGSDATUM
    IMP_ACQUISITION_PRICE,   // ANSKAFFNINGSPRIS
    IMP_LIFE_MONTHS,         // LIVSLÄNGDMÅNADER
    IMP_VOUCHER_NUMBER,      // VERIFIKATIONSNUMMER
    IMP_STATUS,              // TILLGÅNGSTATUS
    IMP_DISPOSAL_DATE,       // AVYTTRINGSDATUM
    IMP_SALE_PRICE,          // FÖRSÄLJNINGSPRIS
    IMP_SCHEDULE_CODE,       // BOKSLUTSBILAGA
    IMP_OPENING_BASE,        // IBAVSKRIVNINGSUNDERLAG
    IMP_YEAR_BASE,           // ÅRETSAVSKRIVNINGSUNDERLAG
    IMP_OPENING_DECREASE,    // IBVÄRDEMINSKNING
    IMP_YEAR_DECREASE,       // ÅRETSVÄRDEMINSKNING
    IMP_YEAR_DEPRECIATION,   // ÅRETSAVSKRIVNING
    IMP_RESIDUAL_VALUE,      // RESTVÄRDE
    IMP_WRITTEN_DOWN,        // SKRIVAVTILLRESTVÄRDE
    IMP_TAX_BASE,            // SKATTEMÄSSIGTAVSKRIVNINGSUNDERLAG
    IMP_TEXT_COUNT
};

// The ten accounts of an asset, by role.
enum ImportAccount : int {
    IMP_ACC_ASSET,               // Tillgångskonto
    IMP_ACC_VALUE_DECREASE,      // Värdeminskningskonto
    IMP_ACC_DEPRECIATION,        // Avskrivningskonto
    IMP_ACC_EXCESS_ACCUMULATED,  // Ack Överavskrivningar
    IMP_ACC_EXCESS_RESULT,       // Överavskrivning resultaträkning
    IMP_ACC_GAIN,                // Reavinstkonto
    IMP_ACC_LOSS,                // Reaförlustkonto
    IMP_ACC_REVALUATION,         // Uppskrivningsfond
    IMP_ACC_WRITE_DOWN,          // Nedskrivningskonto
    IMP_ACC_REVERSAL,            // Återföringskonto
    IMP_ACCOUNT_COUNT
};

// The register tag of a text ("TILLGÅNGSNUMMER" ...), as the messages name it.
const char* ImportTextTag(int text);

// One asset of the register.
class CImportValues
{
public:
    CImportValues();

    // True when the status text is "AKTIV" (Swedish case-insensitive).
    bool IsActive() const;
    const CString& Text(int which) const { return m_texts[static_cast<size_t>(which)]; }
    int Account(int role) const { return m_accounts[static_cast<size_t>(role)].GetValue(); }

    // The schedule this asset goes to; not owned.
    const CBlk2Create* m_creator = nullptr;
    std::array<CString, IMP_TEXT_COUNT> m_texts;
    std::array<CInt, IMP_ACCOUNT_COUNT> m_accounts;
};

// One year row of the supplementary rule of a tax-depreciation report.
struct CImportTaxYear
{
    enum : int { ACQUISITIONS, ADJUSTMENT, BASIS, PERCENT, RESIDUAL, COUNT };
    std::array<CString, COUNT> texts;
    bool present = false;
};

// One tax-depreciation report of the register.
class CImportTaxReport
{
public:
    enum : int {
        REPORT_NAME,       // RAPPORTNAMN
        LOWEST_RULE,       // REGELMEDLÄGSTARESTVÄRDE
        LOWEST_VALUE,      // LÄGSTARESTVÄRDE
        OPENING_RESIDUAL,  // IBRESTVÄRDE
        ACQUISITIONS,      // ANSKAFFNINGAR
        DISPOSALS,         // AVYTTRINGAR
        ADJUSTMENT,        // JUSTERING
        SUM_ASSETS,        // SUMMATILLGÅNGAR
        PERCENT,           // PROCENT
        RESIDUAL,          // RESTVÄRDE
        SUMMED_RESIDUAL,   // SUMMERINGRESTVÄRDE
        TEXT_COUNT
    };
    // 0 machines and equipment, 1 patents, 2 total.
    explicit CImportTaxReport(int kind = 0) : m_kind(kind) {}

    int m_kind = 0;
    bool m_create = false;
    std::array<CString, TEXT_COUNT> m_texts;
    // 0 the tax year, 1 the year before, 2 to 4 two to four years before.
    std::array<CImportTaxYear, 5> m_years;
    bool m_present = false;
};

// The register tag of a report text ("RAPPORTNAMN" ...) and of a year text ("ANSKAFFNINGAR" ...).
const char* ImportReportTag(int text);
const char* ImportYearTag(int text);

// One schedule to be made from the import.
class CBlk2Create
{
public:
    explicit CBlk2Create(const CImportValues* record) : m_record(record) {}
    virtual ~CBlk2Create() = default;

    virtual bool Matches(int typeIndex, const CImportValues& record) const = 0;
    virtual CString Describe() const;
    virtual CString GetTitle() const = 0;
    virtual int GetTypeIndex() const = 0;
    virtual int GetAccount() const = 0;
    virtual CString GetCode() const = 0;

    // The representative of the group that made this creator; not owned.
    const CImportValues* m_record = nullptr;
    bool m_selected = true;
};

// The group lists of one import, in the importer's order.
enum ImportGroup : int {
    IMPGROUP_ACQUISITIONS,  // 017
    IMPGROUP_DISPOSALS,     // 018
    IMPGROUP_022A,
    IMPGROUP_022B,
    IMPGROUP_022C,
    IMPGROUP_022DPLAN,
    IMPGROUP_022E,
    IMPGROUP_022F,
    IMPGROUP_022PLAN,
    IMPGROUP_COUNT
};

// What a receiving schedule reads of the importer: the records of one group, sorted by
// acquisition date. The records stay owned by the importer.
class CImportGroups
{
public:
    virtual ~CImportGroups() = default;
    virtual const std::vector<const CImportValues*>& GetGroup(int group) const = 0;
};

// Group lists held in memory (the importer's, and those of tests).
class CImportGroupLists : public CImportGroups
{
public:
    const std::vector<const CImportValues*>& GetGroup(int group) const override;
    std::array<std::vector<const CImportValues*>, IMPGROUP_COUNT> m_groups;
};

// The longest name, number or voucher text a schedule takes: what the framework stores.
constexpr int kImportTextMax = 4999;

// The first text of a record that a schedule may not write: its tag and text (the text cut to
// 40 characters); false when every text passes. Amounts are empty or read by the number parser
// with '.' and at most 12 integer digits; integer texts (life in months, the depreciation bases)
// have at most 12 digits before their first non-digit; dates are empty or at most 10
// characters that read as a valid date, and the acquisition date must be one; names, numbers
// and other texts are at most kImportTextMax bytes.
bool CheckImportValues(const CImportValues& record, CString& tag, CString& text);
// The same for every text of a tax-depreciation report and of its five years.
bool CheckImportTaxReport(const CImportTaxReport& report, CString& tag, CString& text);
// The leading decimal integer of a text (an optional sign, digits up to the first non-digit);
// 0 without digits.
long long ImportLeadingInteger(const char* text);
