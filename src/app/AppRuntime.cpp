/*
 * Holds the one shared record, built on first use, reset in place.
 */
#include "app/AppRuntime.h"

CAppRuntime& GetAppRuntime()
{
    static CAppRuntime runtime;
    return runtime;
}

void ResetAppRuntime()
{
    GetAppRuntime() = CAppRuntime();
}
