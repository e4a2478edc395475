#pragma once

// The payroll schedule family. Its registration makes the closing data read its rates from
// the program-wide constants table and registers the family's schedule classes.

// The classes: 9 "008", 20 "049", 22 "014", 42 "033", 50 "102", 77 "066", 81 "070", 83 "013Gml",
// 85 "008Gml", 97 "070Gml", 99 "070Ny", 103 "070_2007", 105 "070_2008", 109 "070_2009", 115 "070_2009_1".
void RegisterPayrollSchedules();
