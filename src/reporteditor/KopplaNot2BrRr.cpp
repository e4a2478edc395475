#include "reporteditor/KopplaNot2BrRr.h"

bool EditNoteRowLinks(CArRubMan&, bool)
{
    return false;
}
