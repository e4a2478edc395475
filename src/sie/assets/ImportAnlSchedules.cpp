#include "sie/assets/ImportAnl.h"

bool CImportAnl::ChooseSchedules() { return false; }

void CImportAnl::CreateSchedules() {}
