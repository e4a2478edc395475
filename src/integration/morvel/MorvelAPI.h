#pragma once

// The client of Morvel's API library for one task: built (the library loaded from Morvel's
// program folder), used, destroyed (the library freed). It chooses the company, reads its
// organisation number, fetches the two SIE files of a fiscal year, sends the closing postings
// into Morvel and reads the customer and supplier due ledgers. Without the library every
// operation fails quietly. GUI thread only.

#include "integration/ledgers/LedgerInvoices.h"
#include "integration/morvel/MorvelLibrary.h"
#include "integration/pellor/CompanyInfo.h"
#include "platform/text/String.h"
#include "values/Date.h"

#include <memory>

// What the client reads of the start and the open closing.
struct CMorvelStartData
{
    bool clientManagerMode = true;
    CString bookkeepingFolder; // "BokforingDir"
    CString closingOrgNumber;  // the open closing's organisation number
    CPDate closingLastDay;     // the open closing's last fiscal-year day
};
CMorvelStartData GetMorvelStartData();
// Test seam: a copy is answered until null is set.
void SetMorvelStartDataForTesting(const CMorvelStartData* data);

class CMorvelAPI
{
public:
    CMorvelAPI();
    ~CMorvelAPI();
    CMorvelAPI(const CMorvelAPI&) = delete;
    CMorvelAPI& operator=(const CMorvelAPI&) = delete;

    static bool IsMorvelInstalled();
    static CString GetMorvelProgramFolder();

    MorvelDate DateToMorvel(const CPDate& date);
    CPDate DateFromMorvel(MorvelDate date);
    bool OpenDatabase();
    void CloseDatabase();
    void GetMorvelCompanies(CCompanyInfoList& companies);
    bool SelectCompany();
    CString GetOrgNr(const CString& companyKey);
    bool FetchMorvelSieFiles(CString& firstFile, CString& secondFile, const CString& yearStartText);
    bool ExportClosingPostings(const CString& filePath, const CString& dateText, int count);
    bool ReadCustomerLedger(CCustomerInvoiceArray& invoices);
    bool ReadSupplierLedger(CSupplierInvoiceArray& invoices);

    bool IsLoaded() const { return m_library != nullptr; }

    CString CompanyKey;

private:
    bool Has(const char* name) const;
    void SetPathOutsideClientManager();

    std::shared_ptr<IMorvelLibrary> m_library;
};
