#pragma once

// The receivables, liabilities, equity and cash schedules. Their registration puts the
// family's classes into their registry slots; the family has none built yet, so it only
// keeps the place that the program's start-up and the tests call.
void RegisterBalanceSchedules();
