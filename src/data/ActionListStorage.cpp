/*
 * Keeps one pointer to the registered storage and passes the roll-forward to it; a storage must be
 * unregistered before it is destroyed.
 */
#include "data/ActionListStorage.h"

#include "data/NewClosing.h"

namespace {
CActionListStorage* g_storage = nullptr;
}

CActionListStorage* SetActionListStorage(CActionListStorage* storage)
{
    CActionListStorage* previous = g_storage;
    g_storage = storage;
    return previous;
}

CActionListStorage* GetActionListStorage()
{
    return g_storage;
}

void RollForwardActionLists()
{
    if (g_storage)
        g_storage->RollForward();
}
