#pragma once
// The engine side of a space: filled when the space builds the engine nodes of its objects.
class GxIMSnSpace
{
  public:
    GxIMSnSpace() {}
    virtual ~GxIMSnSpace() {}
};
