/*
 * Keeps one login for the whole process, handed out by reference so that writers and readers share
 * it.
 */
#include "integration/quistra/QuistraLogin.h"

#include <cstring>

CQuistraLogin& GetQuistraLogin()
{
    static CQuistraLogin login;
    return login;
}

void ClearQuistraLogin()
{
    CQuistraLogin& login = GetQuistraLogin();
    const int length = login.password.GetLength();
    if (length > 0) {
        char* buffer = login.password.GetBuffer(length);
        std::memset(buffer, 0, static_cast<size_t>(length));
        // Sets the length to 0 after the zeroing.
        login.password.ReleaseBuffer(0);
    }
    login.password.Empty();
    login.user.Empty();
}
