/*
 * Every call ignores its arguments and returns kFailed, so callers always take their failure path.
 */
#include "mainwindow/ClientManagerDispatch.h"

int CClientManagerDispatch::Invoke2(const CString&, const CString&, const CString&, const CString&, int&)
{
    return kFailed;
}

int CClientManagerDispatch::Invoke3(const CString&, const CString&, const CString&, const CString&, int,
                                    const CString&)
{
    return kFailed;
}

int CClientManagerDispatch::Invoke4(const CString&, const CString&, const CString&, const CString&, const CString&)
{
    return kFailed;
}

int CClientManagerDispatch::Invoke8(const CString&, const CString&, const CString&, const CString&, CString&)
{
    return kFailed;
}

// Neither flag is written, so a caller must test the status or initialise both before reading
// them.
int CClientManagerDispatch::Invoke10(const CString&, const CString&, const CString&, const CString&,
                                     const CString&, bool&, bool&)
{
    return kFailed;
}
