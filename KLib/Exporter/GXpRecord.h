#pragma once
// Little-endian fields of the exported records over a binary GUtFile. The reader remembers the first
// short read; nothing is allocated for a field before its bytes have been read.
#include "KLib/Utility/GUtFile.h"
#include "KLib/Utility/GUtString.h"

#include <cstdint>

class GXpRecordReader
{
  public:
    explicit GXpRecordReader(GUtFile& file) : m_File(file) {}
    bool Bytes(void* pOut, unsigned int uSize);
    int32_t I32();
    float F32();
    GUtString Str();
    bool OK() const { return m_bOK; }

  private:
    GUtFile& m_File;
    bool m_bOK = true;
};

class GXpRecordWriter
{
  public:
    explicit GXpRecordWriter(GUtFile& file) : m_File(file) {}
    void Bytes(const void* p, unsigned int uSize) { m_File.Write(p, uSize); }
    void I32(int32_t i) { Bytes(&i, 4); }
    void F32(float f) { Bytes(&f, 4); }
    void Str(const GUtString& s);

  private:
    GUtFile& m_File;
};
