#pragma once

// The special payroll tax schedules on pension costs. Their registration makes the closing
// data read its rates from the program-wide constants table and puts the classes into their
// slots: 117 "117", 119 "119", 121 "121", 122 "122" and 123 "123".
void RegisterPensionTaxSchedules();
