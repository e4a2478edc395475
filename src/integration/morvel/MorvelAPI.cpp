#include "integration/morvel/MorvelAPI.h"

#include "app/ProgramSession.h"
#include "app/ProductLocator.h"
#include "app/ToolDialogServices.h"
#include "platform/os/TraceLog.h"
#include "system/FileStatus.h"
#include "system/MessageBox.h"
#include "values/OrgNo.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

IMorvelLibraryLoader* g_loader = nullptr;
std::unique_ptr<CMorvelStartData> g_testStart;

class CNoMorvelLoader : public IMorvelLibraryLoader
{
public:
    std::shared_ptr<IMorvelLibrary> Load(const CString&) override { return nullptr; }
};

constexpr unsigned kLoadFailed = 35040;
constexpr unsigned kAlreadyOpen = 35041;
constexpr unsigned kNotConverted = 35042;
constexpr unsigned kLocked = 35043;
constexpr unsigned kOpenFailed = 35044;
constexpr unsigned kNoOrgNumber = 35045;
constexpr unsigned kNoFiscalYear = 35046;
constexpr unsigned kYearLocked = 35047;
constexpr unsigned kHyphen = 35048;
constexpr unsigned kOutsideYear = 35049;
constexpr unsigned kYearMismatch = 35050;
constexpr unsigned kOrgMismatch = 35051;
constexpr unsigned kExportError = 35052;
constexpr unsigned kCounts = 35053;

const char* const kFunctions[] = {"DatabaseOpen",  "ExportSieFile",    "ImportSieFile", "IsDateLocked",
                                  "YMDToDate",     "Year",             "Month",         "Day",
                                  "DueLedgerInit", "DueLedgerNext",    "DatabaseClose", "FieldValueString",
                                  "RecordFind",    "FieldAssignString", "RecordField",  "KeyField",
                                  "RecordKey",     "DatabaseSetPath",  "ClientListInit", "ClientListNext"};

// The text of a field: up to its zero, never past the field's end.
CString FieldText(const uint8_t* data, size_t size)
{
    size_t length = 0;
    while (length < size && data[length] != 0)
        ++length;
    return CString(reinterpret_cast<const char*>(data), static_cast<int>(length));
}

double ReadDouble(const uint8_t* at)
{
    double value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

CNum2 Amount(double value)
{
    CNum2 amount;
    amount.AssignDouble(value);
    return amount;
}

// "yyyymmdd" or "yyyy-mm-dd".
CPDate ParseDateText(const CString& text)
{
    int year = 0, month = 0, day = 0;
    if (text.GetLength() == 8 && std::sscanf(text, "%4d%2d%2d", &year, &month, &day) == 3)
        return CPDate(year, month, day);
    if (std::sscanf(text, "%d-%d-%d", &year, &month, &day) == 3)
        return CPDate(year, month, day);
    return CPDate();
}

} // namespace

void SetMorvelLibraryLoader(IMorvelLibraryLoader* loader) { g_loader = loader; }

IMorvelLibraryLoader& GetMorvelLibraryLoader()
{
    static CNoMorvelLoader defaultLoader;
    return g_loader ? *g_loader : defaultLoader;
}

CMorvelStartData GetMorvelStartData()
{
    if (g_testStart)
        return *g_testStart;
    CMorvelStartData data;
    CProgramSession* app = GetProgramSession();
    data.clientManagerMode = !app || app->m_standalone;
    if (app) {
        data.bookkeepingFolder = app->m_activeData.bookkeepingFolder;
        data.closingOrgNumber = app->m_activeData.orgNumber;
    }
    return data;
}

void SetMorvelStartDataForTesting(const CMorvelStartData* data)
{
    g_testStart = data ? std::make_unique<CMorvelStartData>(*data) : nullptr;
}

CMorvelAPI::CMorvelAPI()
{
    const CString folder = GetMorvelProgramFolder();
    if (folder.IsEmpty())
        return;
    m_library = GetMorvelLibraryLoader().Load(folder);
    if (!m_library) {
        WarningBox(StrFormat(LoadResString(kLoadFailed), folder));
        TraceLog(StrFormat("Error loading Halvex5.dll from %s. Can't use Morvel API.", folder));
        return;
    }
    SetPathOutsideClientManager();
}

CMorvelAPI::~CMorvelAPI() = default;

bool CMorvelAPI::IsMorvelInstalled() { return !GetMorvelProgramFolder().IsEmpty(); }

CString CMorvelAPI::GetMorvelProgramFolder() { return CProductLocator().GetMorvelPath().Left(260); }

bool CMorvelAPI::Has(const char* name) const { return m_library && m_library->HasFunction(name); }

void CMorvelAPI::SetPathOutsideClientManager()
{
    const CMorvelStartData start = GetMorvelStartData();
    if (Has("DatabaseSetPath") && !start.clientManagerMode)
        m_library->DatabaseSetPath(start.bookkeepingFolder);
}

MorvelDate CMorvelAPI::DateToMorvel(const CPDate& date)
{
    if (!Has("YMDToDate"))
        return 0;
    return m_library->YMDToDate(date.GetYear(), date.GetMonth(), date.GetDay(), 1);
}

CPDate CMorvelAPI::DateFromMorvel(MorvelDate date)
{
    if (date == 0 || !Has("Year") || !Has("Month") || !Has("Day"))
        return CPDate();
    CPDate result;
    result.SetDate(m_library->Year(date), m_library->Month(date), m_library->Day(date));
    return result;
}

bool CMorvelAPI::OpenDatabase()
{
    TraceLog("Öppna DB Tovra Morvel");
    if (CompanyKey.IsEmpty() || !Has("ExportSieFile") || !Has("DatabaseOpen"))
        return false;
    SetPathOutsideClientManager();
    const int code = m_library->DatabaseOpen(CompanyKey);
    switch (code) {
    case 0:
        return true;
    case -5:
        WarningBox(LoadResString(kAlreadyOpen));
        break;
    case -3:
        WarningBox(StrFormat(LoadResString(kNotConverted), CompanyKey));
        break;
    case -2:
        WarningBox(StrFormat(LoadResString(kLocked), CompanyKey));
        break;
    default:
        WarningBox(StrFormat(LoadResString(kOpenFailed), code));
        break;
    }
    return false;
}

void CMorvelAPI::CloseDatabase()
{
    TraceLog("Stäng DB Tovra Morvel");
    if (Has("DatabaseClose"))
        m_library->DatabaseClose();
}

void CMorvelAPI::GetMorvelCompanies(CCompanyInfoList& companies)
{
    if (!Has("ClientListInit") || !Has("ClientListNext"))
        return;
    SetPathOutsideClientManager();
    uint8_t buffer[kMorvelCompanyBuffer] = {};
    for (int rc = m_library->ClientListInit(buffer); rc > 0; rc = m_library->ClientListNext(buffer)) {
        CCompanyInfoPellin entry;
        entry.kind = kCompanyKindMorvel;
        entry.key = FieldText(buffer, 16);
        entry.name = FieldText(buffer + 16, kMorvelCompanyBuffer - 16);
        entry.folder = entry.key;
        // The organisation number's lookup uses the library too: the buffer is read first.
        entry.orgNumber = GetOrgNr(entry.key);
        companies.push_back(entry);
        std::memset(buffer, 0, sizeof buffer);
    }
}

bool CMorvelAPI::SelectCompany()
{
    TraceLog("Välj företag Tovra Morvel");
    const CMorvelStartData start = GetMorvelStartData();
    if (!start.clientManagerMode) {
        CCompanyInfoList companies;
        GetMorvelCompanies(companies);
        if (companies.size() == 1) {
            CompanyKey = companies[0].key;
            return !CompanyKey.IsEmpty();
        }
    }
    CompanyKey.Empty();
    CString chosen;
    if (!GetAccountingLinkServices().ChooseCompany(2, CString(), CString(), CString(), chosen))
        return false;
    CompanyKey = chosen;
    TraceLog(StrFormat("Företag '%s' valdes i SelectCompany", CompanyKey));
    return !CompanyKey.IsEmpty();
}

CString CMorvelAPI::GetOrgNr(const CString& companyKey)
{
    SetPathOutsideClientManager();
    for (const char* name : {"DatabaseOpen", "RecordKey", "KeyField", "RecordField", "FieldAssignString",
                             "FieldValueString", "DatabaseClose"})
        if (!Has(name))
            return CString();
    const int code = m_library->DatabaseOpen(companyKey);
    if (code != 0) {
        TraceLog(StrFormat("GetOrgNr::Företag '%s' kunde inte öppnas.Felkod: % d", companyKey, code));
        return CString();
    }
    const MorvelHandle key = m_library->RecordKey(0, 1);
    const MorvelHandle idField = m_library->KeyField(key, "ID");
    const MorvelHandle orgField = m_library->RecordField(0, "ORGNO");
    m_library->FieldAssignString(idField, companyKey);
    CString orgNumber;
    if (Has("RecordFind") && m_library->RecordFind(key) != 0) {
        char buffer[kMorvelFieldBuffer] = {};
        m_library->FieldValueString(orgField, buffer, static_cast<int>(kMorvelFieldBuffer));
        orgNumber = FieldText(reinterpret_cast<const uint8_t*>(buffer), kMorvelFieldBuffer);
    } else {
        TraceLog(StrFormat("Gick inte att hämta orgnr för företag '%s'", companyKey));
    }
    m_library->DatabaseClose();
    return orgNumber;
}

bool CMorvelAPI::FetchMorvelSieFiles(CString& firstFile, CString& secondFile, const CString& yearStartText)
{
    TraceLog("Hämta sifile från Tovra Morvel");
    if (!SelectCompany() || !OpenDatabase())
        return false;
    bool ok = false;
    if (Has("ExportSieFile")) {
        const MorvelDate date = DateToMorvel(ParseDateText(yearStartText));
        firstFile = GetAccountingLinkServices().NewSieFileName();
        int rc = m_library->ExportSieFile(firstFile, 2, date);
        if (rc >= 0) {
            secondFile = GetAccountingLinkServices().NewSieFileName();
            rc = m_library->ExportSieFile(secondFile, 4, date);
        }
        if (rc >= 0) {
            ok = true;
        } else {
            DeleteFileEx(firstFile, true);
            DeleteFileEx(secondFile, true);
            TraceLog(StrFormat("Hämta siefile från Tovra Morvel misslyckades felkod:%d", rc));
            if (rc == -9)
                WarningBox(LoadResString(kNoOrgNumber));
            else if (rc == -3)
                WarningBox(LoadResString(kNoFiscalYear));
            else
                WarningBox(StrFormat(LoadResString(kOpenFailed), rc));
        }
    }
    CloseDatabase();
    return ok;
}

bool CMorvelAPI::ExportClosingPostings(const CString& filePath, const CString& dateText, int count)
{
    TraceLog("Export bokföringsorder till Tovra Morvel");
    if (!SelectCompany())
        return false;
    const CString morvelNumber = GetOrgNr(CompanyKey);
    CPOrgNo closingNumber;
    closingNumber.ParseText(GetMorvelStartData().closingOrgNumber, true);
    const CString digitsOnly = closingNumber.FormatText(2);
    if (!Has("IsDateLocked") || !Has("ImportSieFile") || !OpenDatabase())
        return false;
    const MorvelDate date = DateToMorvel(ParseDateText(dateText));
    if (m_library->IsDateLocked(date) != 0) {
        TraceLog(StrFormat("Räkenskapsåret med datum %s var låst i Morvel", dateText));
        WarningBox(LoadResString(kYearLocked));
        CloseDatabase();
        DeleteFileEx(filePath, true);
        return false;
    }
    const int read = m_library->ImportSieFile(filePath);
    if (read == count) {
        // Everything arrived.
    } else if (read == 0 && morvelNumber.CompareNoCase(digitsOnly) == 0) {
        TraceLog(StrFormat("Ardeno och Tovra Morvel har inte samma orgnr, det saknas troligen ett bindestreck i Tovra "
                           "Morvel (%s).",
                           morvelNumber));
        WarningBox(LoadResString(kHyphen));
    } else if (read < 0) {
        TraceLog(StrFormat("Ardeno försökte exportera %d bokslutstransaktioner.\r\nFelkod %d.", count, read));
        switch (read) {
        case -17:
            WarningBox(LoadResString(kOutsideYear));
            break;
        case -13:
            WarningBox(LoadResString(kYearMismatch));
            break;
        case -9:
            WarningBox(LoadResString(kOrgMismatch));
            break;
        default: {
            const CString text = StrFormat(LoadResString(kExportError), read);
            TraceLog(text);
            WarningBox(text);
            break;
        }
        }
    } else {
        const CString text = StrFormat(LoadResString(kCounts), count, read);
        TraceLog(text);
        WarningBox(text);
    }
    CloseDatabase();
    DeleteFileEx(filePath, true);
    // Only a complete import is a success: the caller marks every posting as sent.
    return read == count;
}

namespace {

// The fields a due-ledger record holds alike for customers and suppliers: the invoice and
// ledger number, the two dates, the total, the currency rate (1 without a currency code) and
// the account text.
template <class Invoice>
void ReadCommonLedgerFields(CMorvelAPI& api, const uint8_t* record, Invoice& invoice)
{
    int32_t number = 0;
    std::memcpy(&number, record + 48, sizeof number);
    uint16_t issued = 0, settled = 0;
    std::memcpy(&issued, record + 52, 2);
    std::memcpy(&settled, record + 54, 2);
    invoice.Issued = true;
    invoice.InvoiceNumber = CNum0(number);
    invoice.LedgerNumber = CNum0(number);
    invoice.InvoiceDate = api.DateFromMorvel(issued);
    invoice.SettledDate = api.DateFromMorvel(settled);
    invoice.TotalAmount = Amount(ReadDouble(record + 56));
    const CString currency = FieldText(record + 88, 4);
    invoice.CurrencyRate.AssignDouble(currency.IsEmpty() ? 1.0 : ReadDouble(record + 92));
    invoice.AccountText = FieldText(record + 100, 16);
}

} // namespace

bool CMorvelAPI::ReadCustomerLedger(CCustomerInvoiceArray& invoices)
{
    TraceLog("Hämta kund reskontra från Tovra Morvel");
    invoices.clear();
    if (CompanyKey.IsEmpty() && !SelectCompany())
        return false;
    if (!OpenDatabase())
        return false;
    if (!Has("DueLedgerInit") || !Has("DueLedgerNext")) {
        CloseDatabase();
        return false;
    }
    uint8_t record[kMorvelLedgerRecord] = {};
    const MorvelDate date = DateToMorvel(GetMorvelStartData().closingLastDay);
    for (int rc = m_library->DueLedgerInit(1, date, record); rc != 0; rc = m_library->DueLedgerNext(record)) {
        CCustomerInvoice& invoice = invoices.emplace_back();
        ReadCommonLedgerFields(*this, record, invoice);
        invoice.CustomerText = FieldText(record, 48);
        invoice.NetAmount = Amount(ReadDouble(record + 64));
        invoice.VatAmount = Amount(ReadDouble(record + 72));
        invoice.RoundingAmount = Amount(ReadDouble(record + 80));
        std::memset(record, 0, sizeof record);
    }
    CloseDatabase();
    return true;
}

bool CMorvelAPI::ReadSupplierLedger(CSupplierInvoiceArray& invoices)
{
    TraceLog("Hämta lev. reskontra från Tovra Morvel");
    if (!Has("DueLedgerInit") || !Has("DueLedgerNext"))
        return false;
    invoices.clear();
    if (CompanyKey.IsEmpty() && !SelectCompany())
        return false;
    if (!OpenDatabase())
        return false;
    uint8_t record[kMorvelLedgerRecord] = {};
    const MorvelDate date = DateToMorvel(GetMorvelStartData().closingLastDay);
    for (int rc = m_library->DueLedgerInit(2, date, record); rc != 0; rc = m_library->DueLedgerNext(record)) {
        CSupplierInvoice& invoice = invoices.emplace_back();
        ReadCommonLedgerFields(*this, record, invoice);
        invoice.SupplierText = FieldText(record, 48);
        CSupplierInvoiceRow net;
        net.RowAccount = invoice.AccountText;
        net.Amount = Amount(ReadDouble(record + 64));
        CSupplierInvoiceRow vat;
        vat.RowType = 'M';
        vat.RowAccount = invoice.AccountText;
        vat.Amount = Amount(ReadDouble(record + 72));
        invoice.Rows = {net, vat};
        std::memset(record, 0, sizeof record);
    }
    CloseDatabase();
    return true;
}
