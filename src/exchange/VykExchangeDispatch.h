#pragma once

// The program's driver of the exchange server's object, bound late through IDispatch::Invoke
// with the interface's dispatch ids and argument types. Each call answers the HRESULT; a failed
// one leaves its text ("%x: %s") in LastErrorText. Returned strings are converted and freed.

#include "exchangeserver/VykExchangeContract.h"

class CVykExchangeDispatch : public COleDispatchDriver
{
public:
    // By the ProgID "VykExchange2.VykExchangeObj".
    HRESULT Create() { return CreateDispatch(kVykExchangeProgId); }

    HRESULT SendArdeno(const CString& dataDir, const CString& kundNr, const CString& namn, const CString& orgNr,
                       const CString& companyType, const CString& ardeno, bool sendEmail, const CString& savePathIn,
                       CString& savePathOut, bool ftgVersion);
    struct ReceiveResult
    {
        CString kundNr, namn, orgNr, companyType, ardeno, savePathOut;
    };
    HRESULT ReceiveArdeno(const CString& dataDir, ReceiveResult& result, const CString& savePathIn,
                          const CString& orgNrIn, const CString& kundNrIn, bool ftgVersion);
    HRESULT SetHeaderText(const CString& header);
    HRESULT SendRevisionUtanVyk(const CString& kundNr, const CString& namn, const CString& orgNr, const CString& rakAr,
                                const CString& path, const CString& savePathIn, CString& savePathOut, bool ftgVersion,
                                bool embedded);
};
