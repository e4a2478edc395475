#pragma once

// The schedule framework reads its schedule tree and statement templates as node lists of the
// tree library.

#include "ui/controls/trees/TreeNodeList.h"
