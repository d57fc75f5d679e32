#pragma once
// The engine side of a creature node. Its shade and shadow calls come with the creature's sounds and
// real-time shadow.
class GxIMSnCreature
{
  public:
    virtual ~GxIMSnCreature() {}
};
