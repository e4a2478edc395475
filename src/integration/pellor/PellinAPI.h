#pragma once

// The client of Pellor's development kit: finds the kit through the product locator, loads it
// through the kit port (PellorKit.h), opens the company, reads its tables record by record and
// turns the kit's status blocks into the program's messages. Only opening a company throws
// (CPellinAPIConnectionException); every other failure is shown by CheckError and answered
// false.
//
// The kit's tables and fields are reached through two lists: TableIds turns the client's
// logical table numbers into kit table ids, FieldIds (loaded per table) turns logical field
// indices into kit field ids.

#include "integration/ledgers/LedgerInvoices.h"
#include "integration/pellor/PellorKit.h"
#include "platform/text/String.h"
#include "values/Date.h"
#include "values/Num.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

// The kit's exports the client looks up, by their decorated names.
enum PlkExport : int {
    PLK_OPEN_EX,
    PLK_CLOSE,
    PLK_GET_VARIANT,
    PLK_GET_ERROR_TEXT,
    PLK_CREATE_DATA,
    PLK_DELETE_STRUCT,
    PLK_FIRST,
    PLK_NEXT,
    PLK_FIND,
    PLK_ADD,
    PLK_UPDATE,
    PLK_DELETE,
    PLK_SET_SORT_ORDER,
    PLK_GET_STR,
    PLK_GET_BOOL,
    PLK_GET_DOUBLE,
    PLK_GET_DATE,
    PLK_GET_LENGTH,
    PLK_SET_STR,
    PLK_SET_BOOL,
    PLK_SET_DATE,
    PLK_SET_DOUBLE,
    PLK_GET_DATA,
    PLK_GET_SIE,
    PLK_GET_VERSION,
    PLK_EXPORT_COUNT
};

// "_PlkOpenEx@12" ... by PlkExport.
const char* GetPlkExportName(int plkExport);

// The status a call of an export that the kit lacks answers: the client never calls a missing
// export, and the status carries its own text (GetLastErrorInfo).
constexpr std::int32_t kPlkMissingExport = -1000;

// An error as the program shows it.
struct CPellinError
{
    CString Text;
    std::int32_t Code = 0;
};

// Thrown by Connect when the company cannot be opened; the error is empty when there is nothing
// (more) to show.
class CPellinAPIConnectionException : public std::exception
{
public:
    CPellinAPIConnectionException() = default;
    explicit CPellinAPIConnectionException(CPellinError error) : m_error(std::move(error)) {}
    const char* what() const noexcept override { return "CPellinAPIConnectionException"; }
    const CPellinError& GetError() const { return m_error; }
    CPellinError& GetError() { return m_error; }

private:
    CPellinError m_error;
};

// An index outside a table or field list.
class CPellinInvalidArgument : public std::invalid_argument
{
public:
    using std::invalid_argument::invalid_argument;
};

// What all clients share: the caller's display name and whether the kit was found unusable by
// the last load of any client.
struct PellinApiContext
{
    CString CallerName;
    bool KitUnusable = false;
};
PellinApiContext& GetPellinApiContext();
void ResetPellinApiContext();

// The 32-bit access code passed to _PlkOpenEx@12: the program setting "PellorOppningskod" of the
// program section (0 when none); read anew for every open.
std::int32_t GetPellorOpenCode();

// Logical tables of TableIds the readers connect to.
enum : int {
    PELLIN_TABLE_SUPPLIER_INVOICES = 9,
    PELLIN_TABLE_CUSTOMER_INVOICES = 12,
    PELLIN_TABLE_FISCAL_YEARS = 13,
};

// Kit tables.
enum : std::int32_t {
    PLK_TABLE_CUSTOMER_INVOICES = 6,
    PLK_TABLE_SUPPLIER_INVOICES = 8,
    PLK_TABLE_CUSTOMER_PAYMENTS = 62,
    PLK_TABLE_SUPPLIER_PAYMENTS = 64,
    PLK_TABLE_FISCAL_YEARS = 67,
};

// The kit field of sub-records (an invoice's rows).
constexpr std::int32_t kPlkSubRecordField = 36;

// Bounds on what a kit may answer, so that a damaged answer cannot allocate or loop without end.
constexpr int kPellinMaxRecords = 10000000;
constexpr int kPellinMaxInvoiceRows = 1000;

class CPellinAPI
{
public:
    // Sets the shared caller name, clears KitUnusable, fills TableIds and loads the kit.
    CPellinAPI(const CString& callerName, const CString& commonFolder, const CString& companyPath, bool keepOpen);
    virtual ~CPellinAPI();
    CPellinAPI(const CPellinAPI&) = delete;
    CPellinAPI& operator=(const CPellinAPI&) = delete;

    // ---- the virtual operations, in slot order ----
    virtual bool Load();
    virtual std::int32_t GetFieldId(int logicalField);
    virtual std::int32_t GetTableId(int logicalTable);

    // ---- the kit and the company ----
    CString FindKitFolder(const CString& hint);
    bool IsAvailable();
    std::int32_t GetVariant();
    void Connect(int logicalTable, bool showPathError);
    void Close();
    void ForceClose();
    CPellinError GetLastErrorInfo();
    bool CheckError();
    void ShowPellinError(const CPellinError& error);
    bool HasKitFunction(int plkExport) const { return m_functions[static_cast<std::size_t>(plkExport)]; }

    // ---- record access ----
    void SelectTable(int logicalTable);
    void LoadCustomerInvoiceFields();
    void LoadSupplierInvoiceFields();
    void LoadFiscalYearFields();
    void LoadCustomerPaymentFields();
    void LoadSupplierPaymentFields();
    bool GetString(int field, CString& target);
    bool GetChar(int field, char& target);
    bool GetDate(int field, CPDate& target);
    bool GetNumber(int field, CNum& target);
    bool GetNumber2(int field, CNum2& target);
    bool GetFlag(int field, bool& target);
    bool GetDouble(int field, double& target);
    bool SetSortOrder(std::int32_t sortOrder);
    bool First();
    bool ReadNext();
    bool FindDouble(double value);
    bool FindNumber(int field, const CNum& value);
    PlkHandle GetSubRecord(std::int32_t index);

    // ---- the readers ----
    bool ReadSupplierInvoices(std::int32_t low, std::int32_t high, CSupplierInvoiceArray& invoices);
    bool ExportSieForDate(std::int32_t sieType, const CPDate& date, const CString& fileName, const CString& folder);

    // ---- the fields, in their order ----
    bool ReportErrors = true;
    PlkHandle Data = nullptr;
    PlkStatus Status;
    std::vector<std::uint32_t> FieldIds;
    std::vector<std::uint32_t> TableIds;
    CString CommonFolder;
    CString CompanyPath;
    std::shared_ptr<IPellorKit> Library;
    bool ShowConnectErrors = true;
    bool KeepOpen = false;
    bool IsOpen = false;
    std::int32_t Variant = -1;

protected:
    // Reads the payments of the current supplier invoice from kit table 64.
    void ReadSupplierPayments(CSupplierInvoice& invoice);
    // Reads the rows of the current supplier invoice through its sub-records.
    void ReadSupplierRows(CSupplierInvoice& invoice);
    // The rate of the current invoice from a rate field and a unit field, read with messages
    // off; once the rate field has failed, rate 1 without a read.
    CNum6 ReadCurrencyRate(int rateField, int unitField, bool& rateFieldFailed);
    // Creates a temporary record buffer of a kit table (not in the table list) and makes it the
    // current one; the kept buffer comes back with EndTemporaryTable.
    PlkHandle BeginTemporaryTable(std::int32_t kitTable);
    void EndTemporaryTable(PlkHandle kept, PlkHandle temporary, void (CPellinAPI::*reloadFields)());

    // The kit when the export was found, else null (and Status says so).
    IPellorKit* Kit(int plkExport);

private:
    // _PlkFind@4 after the key was set: 115 is "not found" without a message.
    bool FindAtKey();
    void SetFieldList(std::size_t length, std::initializer_list<std::uint32_t> identity);
    void ForgetFunctions();

    std::array<bool, PLK_EXPORT_COUNT> m_functions{};
};

// Records a failed open or the error of a failed call in the status block.
PlkStatus MakePlkStatus(std::int32_t code);
