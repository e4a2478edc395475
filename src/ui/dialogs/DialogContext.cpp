#include "ui/dialogs/DialogContext.h"

#include "ui/dialogs/CoolControls.h"
#include "ui/dialogs/RButtonMenu.h"

#include "platform/gdi/GdiObject.h"

namespace {

// Never destroyed at exit: its windows must not outlive the window layer's own tables, which
// static destruction may already have taken down.
CDialogLibraryContext*& Slot()
{
    static CDialogLibraryContext* c = new CDialogLibraryContext;
    return c;
}

} // namespace

CDialogLibraryContext::CDialogLibraryContext() = default;
CDialogLibraryContext::~CDialogLibraryContext() = default;

CDialogLibraryContext& DialogLibrary()
{
    return *Slot();
}

void ResetDialogLibrary()
{
    // The old values go first: their windows and hooks must be gone before new ones come.
    Slot()->coolManager.reset();
    Slot()->rbuttonMenu.reset();
    delete Slot();
    Slot() = new CDialogLibraryContext;
}
