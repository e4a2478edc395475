#pragma once

// The entries of the mapping store's lists: a base-chart or chart account, and one of the
// company's accounts with its base accounts.

#include "platform/text/String.h"

class CKopplingsKontoInfo
{
public:
    int m_Number = -1;
    CString m_Name;
    int m_FieldCode1 = 0;
    int m_FieldCode2 = 0;
};

class CKoppladeKonto
{
public:
    int m_Account = -1;
    // -1 when the server gave none.
    int m_BaseAccount = 0;
    int m_CreditBaseAccount = 0;
    CString m_Name;
};
