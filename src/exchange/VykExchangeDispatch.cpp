/*
 * Packs typed C++ arguments into late-bound calls and unpacks the strings that come back.
 * InvokeHelper takes a variable argument list, so the compiler cannot check it: the VTS entries,
 * the arguments and the server's parameters must agree in number, order and type. Output strings
 * start as null, are taken over and freed whatever the call answered, and reach the caller only on
 * success.
 */
#include "exchange/VykExchangeDispatch.h"

namespace {

// Takes a returned string: converted, freed, the pointer cleared.
CString Take(BSTR& text)
{
    // Converted before it is freed. A pointer the server left null is fine for SysFreeString, and
    // clearing it afterwards prevents a second release.
    CString out = BstrToAnsi(text);
    SysFreeString(text);
    text = nullptr;
    return out;
}

} // namespace

HRESULT CVykExchangeDispatch::SendArdeno(const CString& dataDir, const CString& kundNr, const CString& namn,
                                         const CString& orgNr, const CString& companyType, const CString& ardeno,
                                         bool sendEmail, const CString& savePathIn, CString& savePathOut,
                                         bool ftgVersion)
{
    BSTR out = nullptr;
    // Ten VTS entries for ten arguments. GetString passes plain character pointers, since a
    // CString object must not go through a variable argument list, and the flags go as 1 or 0.
    const HRESULT hr = InvokeHelper(DISPID_SendArdeno, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                    VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BOOL VTS_BSTR VTS_PBSTR VTS_BOOL,
                                    dataDir.GetString(), kundNr.GetString(), namn.GetString(), orgNr.GetString(),
                                    companyType.GetString(), ardeno.GetString(), sendEmail ? 1 : 0,
                                    savePathIn.GetString(), &out, ftgVersion ? 1 : 0);
    // Taken before the result is tested, so a string set by a failing call is freed too;
    // savePathOut then keeps its old value.
    const CString path = Take(out);
    if (SUCCEEDED(hr))
        savePathOut = path;
    return hr;
}

HRESULT CVykExchangeDispatch::ReceiveArdeno(const CString& dataDir, ReceiveResult& result, const CString& savePathIn,
                                            const CString& orgNrIn, const CString& kundNrIn, bool ftgVersion)
{
    BSTR kundNr = nullptr, namn = nullptr, orgNr = nullptr, companyType = nullptr, ardeno = nullptr, out = nullptr;
    const HRESULT hr =
        InvokeHelper(DISPID_ReceiveArdeno, DISPATCH_METHOD, VT_EMPTY, nullptr,
                     VTS_BSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_PBSTR VTS_BSTR VTS_PBSTR VTS_BSTR VTS_BSTR VTS_BOOL,
                     dataDir.GetString(), &kundNr, &namn, &orgNr, &companyType, &ardeno, savePathIn.GetString(), &out,
                     orgNrIn.GetString(), kundNrIn.GetString(), ftgVersion ? 1 : 0);
    ReceiveResult got;
    // All six strings are collected in a local result first, which frees each of them and lets the
    // caller's structure change as a whole or not at all.
    got.kundNr = Take(kundNr);
    got.namn = Take(namn);
    got.orgNr = Take(orgNr);
    got.companyType = Take(companyType);
    got.ardeno = Take(ardeno);
    got.savePathOut = Take(out);
    if (SUCCEEDED(hr))
        result = got;
    return hr;
}

HRESULT CVykExchangeDispatch::SetHeaderText(const CString& header)
{
    return InvokeHelper(DISPID_SetHeaderText, DISPATCH_METHOD, VT_EMPTY, nullptr, VTS_BSTR, header.GetString());
}

HRESULT CVykExchangeDispatch::SendRevisionUtanVyk(const CString& kundNr, const CString& namn, const CString& orgNr,
                                                  const CString& rakAr, const CString& path, const CString& savePathIn,
                                                  CString& savePathOut, bool ftgVersion, bool embedded)
{
    BSTR out = nullptr;
    // The sixth argument, a flag, is fixed at 0 and not open to the caller; the path after it is
    // the suggested save path.
    const HRESULT hr = InvokeHelper(DISPID_SendRevisionUtanVyk, DISPATCH_METHOD, VT_EMPTY, nullptr,
                                    VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BSTR VTS_BOOL VTS_BSTR VTS_PBSTR VTS_BOOL VTS_BOOL,
                                    kundNr.GetString(), namn.GetString(), orgNr.GetString(), rakAr.GetString(),
                                    path.GetString(), 0, savePathIn.GetString(), &out, ftgVersion ? 1 : 0,
                                    embedded ? 1 : 0);
    const CString result = Take(out);
    if (SUCCEEDED(hr))
        savePathOut = result;
    return hr;
}
