#include "schedules/balances/BalanceSchedules.h"

void RegisterBalanceSchedules() {}
