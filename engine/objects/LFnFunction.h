#pragma once
// The base of every engine handle class: nothing but a 32-bit engine object id (type code in the top
// byte, table slot in the low 24 bits; 0 names no object). A handle never owns what it names, so copying,
// assigning and destroying handles leaves engine objects alone.
#include <cstdint>

class LFnFunction
{
  public:
    LFnFunction() = default;
    ~LFnFunction() = default;

    void SetObjectID(uint32_t uID) { m_uObjectID = uID; }
    uint32_t GetObjectID() const { return m_uObjectID; }

  protected:
    uint32_t m_uObjectID = 0;
};
