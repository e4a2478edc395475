#pragma once

// Where the closing data reads the constants table's rates from. The table lives in the
// schedule framework, above this library; the framework installs its reader here. Without a
// reader every constant reads 0.

// The constant of an id and a year, as the table holds it (a fraction for a rate).
using ConstantRateSource = double (*)(int id, int year);

// Installs the reader (null removes it); returns the previous one.
ConstantRateSource SetConstantRateSource(ConstantRateSource source);
// The constant through the installed reader; 0.0 without one.
double ReadConstantRate(int id, int year);
