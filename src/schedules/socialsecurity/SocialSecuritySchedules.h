#pragma once

// The accrued social-fee schedule family: registers its classes in the schedule registry.

// 124 "CBlkUpplupnaSocAvg_2011" and 125 "CBlkUpplupnaSocAvg_2011b", and the older forms that
// closings may hold: 100 "CBlkUpplupnaSocAvg", 111 "CBlkUpplupnaSocAvg_2", 116
// "CBlkUpplupnaSocAvg_2010" and 118 "CBlkUpplupnaSocAvg_2010b".
void RegisterSocialSecuritySchedules();
