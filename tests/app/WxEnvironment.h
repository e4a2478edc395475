#pragma once

// One wx application for the whole test program: wx cannot be started twice in a process.

#include "platform/gui/DialogTestDriver.h"

#include <gtest/gtest.h>

inline bool WxStarted()
{
    return StartGuiForTests();
}
