#pragma once
// The base of every engine handle class: nothing but a 32-bit engine object id (type code in the top
// byte, table slot in the low 24 bits; 0 names no object). A handle never owns what it names, so copying,
// assigning and destroying handles leaves engine objects alone.
#include <cstdint>

// The id argument types of the handles: each an engine object id of its type; a material is a plain
// table index (-1 none).
typedef uint32_t NODEid;
typedef uint32_t CHARACTERid;
typedef uint32_t SCENEid;
typedef uint32_t SCENE2Did;
typedef uint32_t VIEWPORTid;
typedef uint32_t SPRITEid;
typedef uint32_t IMAGEid;
typedef int32_t MATERIALid;
typedef uint32_t AUDIOid;
typedef uint32_t MEDIAid;
typedef uint32_t INPUTid;
typedef uint32_t NETSOCKETid;
typedef uint32_t POSESETid;
typedef uint32_t BLENDTREESETid;
typedef uint32_t BLENDNODEid;
typedef uint32_t VERTEXSHADERid;
typedef uint32_t PIXELSHADERid;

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
