#pragma once

// The tax computation schedules. Their registration puts the classes into their slots:
// 28 "015", 71 "060", 93 "074", 96 "075".
void RegisterTaxSchedules();
