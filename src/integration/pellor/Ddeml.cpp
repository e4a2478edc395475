#include "integration/pellor/Ddeml.h"

namespace {

IDdeml* g_ddeml = nullptr;

} // namespace

uint32_t CUnavailableDdeml::DdeInitialize(uint32_t* instanceId, DdeCallback, uint32_t)
{
    *instanceId = m_nextInstance++;
    return DMLERR_NO_ERROR;
}

DDE_HSZ CUnavailableDdeml::DdeCreateStringHandle(uint32_t, const char*, int) { return m_nextHandle++; }

bool CUnavailableDdeml::DdeFreeStringHandle(uint32_t, DDE_HSZ) { return true; }

DDE_HCONV CUnavailableDdeml::DdeConnect(uint32_t, DDE_HSZ, DDE_HSZ)
{
    m_lastError = DMLERR_NO_CONV_ESTABLISHED;
    return 0;
}

DDE_HDDEDATA CUnavailableDdeml::DdeClientTransaction(const uint8_t*, uint32_t, DDE_HCONV, DDE_HSZ, unsigned, uint32_t,
                                                     uint32_t, uint32_t* result)
{
    if (result)
        *result = 0;
    m_lastError = DMLERR_NO_CONV_ESTABLISHED;
    return 0;
}

uint32_t CUnavailableDdeml::DdeGetData(DDE_HDDEDATA, uint8_t*, uint32_t, uint32_t) { return 0; }

bool CUnavailableDdeml::DdeFreeDataHandle(DDE_HDDEDATA) { return true; }

bool CUnavailableDdeml::DdeDisconnect(DDE_HCONV) { return true; }

bool CUnavailableDdeml::DdeUninitialize(uint32_t) { return true; }

uint32_t CUnavailableDdeml::DdeGetLastError(uint32_t)
{
    const uint32_t error = m_lastError;
    m_lastError = DMLERR_NO_ERROR;
    return error;
}

void SetDdeml(IDdeml* ddeml) { g_ddeml = ddeml; }

IDdeml& GetDdeml()
{
    static CUnavailableDdeml defaultDdeml;
    return g_ddeml ? *g_ddeml : defaultDdeml;
}
