#include "schedules/payroll/PayrollSchedules.h"

#include "schedules/framework/ConstantHandler.h"

void RegisterPayrollSchedules()
{
    InstallConstantRateSource();
}
