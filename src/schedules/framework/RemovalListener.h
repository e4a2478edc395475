#pragma once

// A schedule that must act once it has been taken out of the closing by a single removal (the
// user deletes it), while the other schedules no longer see it and before it is destroyed.
// Emptying the whole collection (closing the closing, reset, program end) never calls it.
class CBlkCollection;

class CRemovalListener
{
public:
    virtual ~CRemovalListener() = default;
    virtual void OnTakenOut(CBlkCollection& collection) = 0;
};
