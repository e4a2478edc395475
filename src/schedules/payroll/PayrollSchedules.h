#pragma once

// The payroll schedule family. Its registration makes the closing data read its rates from
// the program-wide constants table and registers the family's schedule classes.

// The classes: 109 "070_2009", 115 "070_2009_1".
void RegisterPayrollSchedules();
