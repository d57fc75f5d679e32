#pragma once
// A pet's avatar in the world.
#include "Brookfen/TCtCreature.h"
#include "Brookfen/TMbPet.h"

class TCtPet : public TMbPet, public TCtCreature
{
  public:
    explicit TCtPet(int iOID) : TMbPet(iOID) {}
};
