#pragma once
// Comparing a message's one-pass field archives with the stream's own single-field calls: a message is
// filled with random field values, written both ways over the same bits and read back both ways.
#include "KLib/Utility/GUtFieldPass.h"
#include "KLib/Utility/GUtSerializable.h"
#include "KLib/Utility/GUtStream.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// While it lives, the field archives hand every field to the stream's own call for it (the way messages
// were written and read before the pass).
class FieldByField
{
  public:
    FieldByField() { GUtFieldPassMode::s_bFieldByField = true; }
    ~FieldByField() { GUtFieldPassMode::s_bFieldByField = false; }
    FieldByField(const FieldByField&) = delete;
    FieldByField& operator=(const FieldByField&) = delete;
};

// Reads random field values: numbers often 0, 1 or small (so counts mostly fit their lists), else the
// widest value of the width, the most negative int, all ones or random bits; floats of every kind
// (signed zeros, the largest, subnormals, infinities, NaN); texts empty, short or past the longest
// length (cut on writing); random bytes.
class RandomFieldStream : public GUtStream
{
  public:
    explicit RandomFieldStream(uint32_t uSeed);
    void Reset() override {}
    BOOL WriteString(const GUtString&, int = 0) override { return TRUE; }
    BOOL WriteInt(int, int) override { return TRUE; }
    BOOL WriteFloat(float, int) override { return TRUE; }
    BOOL ReadString(GUtString& text, int iIgnored = 0) override;
    BOOL ReadInt(int& iValue, int iBits) override;
    BOOL ReadFloat(float& fValue, int iBits) override;
    BOOL WriteData(const char*, int) override { return TRUE; }
    BOOL ReadData(char* pBytes, int iCount) override;

  private:
    std::mt19937 m_Random;
    int m_iReads = 0;
};

// One way of writing a message: the whole buffer afterwards and what the stream reports.
struct FieldPassWrite
{
    std::vector<char> buffer;
    int iPosition = 0;
    int iBitSize = 0;
    BOOL bWriteError = FALSE;
    int iErrorCode = 0;
    bool operator==(const FieldPassWrite&) const = default;
};

// Writes msg into a stream of iBytes bytes filled with junk from uSeed, after iLeadBits junk bits and in
// checked or plain mode as bChecked says: through the pass (bPass) or field by field. Overflows are
// refused, not fatal.
FieldPassWrite WriteMessageWay(GUtSerializable& msg, bool bPass, uint32_t uSeed, int iBytes, int iLeadBits,
                               BOOL bChecked);

// Reads a fresh copy (made by entry) from the bytes of a write, from bit iLeadBits on, then writes that
// copy through the pass into a clean stream: what was read, as bits, with the read's result and end.
struct FieldPassRead
{
    BOOL bOk = FALSE;
    int iPosition = 0;
    int iErrorCode = 0;
    FieldPassWrite again;
    bool operator==(const FieldPassRead&) const = default;
};
FieldPassRead ReadMessageWay(GUtSerializableFactoryEntry& entry, bool bPass, const FieldPassWrite& from,
                             int iBytes, int iLeadBits, BOOL bChecked);

// For every entry of the factory: fills its prototype from several seeds and expects both ways to give
// the same bits and the same reads. Returns how many fills read every field; failures are reported with
// the catalogue's name and the message's id.
int ExpectBothWaysAgree(GUtSerializableFactory& factory, const std::string& catalogue);
