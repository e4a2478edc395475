#pragma once

// The rules that changed for fiscal years ending on 31 January 2013 or later are chosen
// through this one test on the open closing's fiscal-year end date. False for a blank or
// invalid end date.
bool IsDateFrom20130131();
