#pragma once

// The payroll schedule family. Its registration makes the closing data read its rates from
// the program-wide constants table and registers the family's schedule classes.

void RegisterPayrollSchedules();
