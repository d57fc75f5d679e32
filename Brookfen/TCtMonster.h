#pragma once
// A monster's avatar in the world.
#include "Brookfen/TCtCreature.h"
#include "Brookfen/TMbMonster.h"

class TCtMonster : public TMbMonster, public TCtCreature
{
  public:
    explicit TCtMonster(int iOID) : TMbMonster(iOID) {}
    int IsAttackable() override { return 1; }
};
