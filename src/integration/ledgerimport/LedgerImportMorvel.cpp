/*
 * Feeds the ledger import from Morvel: Open lets the client select a company, and both reads then
 * go through that same client, so Open has to succeed first.
 */
#include "integration/ledgerimport/LedgerImportMorvel.h"

#include "integration/morvel/MorvelAPI.h"
#include "values/StrUtil.h"

namespace {

constexpr unsigned kProgramName = 35060;
constexpr unsigned kImportCancelled = 35061;

} // namespace

CGetInvoicesFromMorvel::CGetInvoicesFromMorvel(bool customers, bool suppliers)
    : CGetInvoicesFromAccounting(customers, suppliers), m_api(std::make_unique<CMorvelAPI>())
{
}

// Defined where CMorvelAPI is complete, as unique_ptr needs for deletion.
CGetInvoicesFromMorvel::~CGetInvoicesFromMorvel() = default;

bool CGetInvoicesFromMorvel::GetCustomerInvoices(CCustomerInvoiceArray& invoices)
{
    return m_api->ReadCustomerLedger(invoices);
}

bool CGetInvoicesFromMorvel::GetSupplierInvoices(CSupplierInvoiceArray& invoices)
{
    return m_api->ReadSupplierLedger(invoices);
}

bool CGetInvoicesFromMorvel::Open(CString& errorText)
{
    if (m_api->SelectCompany())
        return true;
    // ImportLedgers shows this text instead of its general failure message.
    errorText = LoadResString(kImportCancelled);
    return false;
}

CString CGetInvoicesFromMorvel::GetProgramName() { return LoadResString(kProgramName); }
