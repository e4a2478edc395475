#pragma once

// The report kind of a closing that has none yet (-1): an annual report, or an annual-accounts
// statement for a sole trader or a partnership, when the period is a year (or not chosen); an interim report for
// an interim period. Another period type leaves the kind unchosen. A chosen kind stays.
void EnsureReportKindDefault();

// Whether the company form (3 partnership, 4 sole trader) closes with an annual-accounts
// statement under the bookkeeping act, on its templates, rather than with an annual report.
bool ClosesWithAnnualAccounts(int companyForm);
