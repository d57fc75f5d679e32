/*
 * Checks that messages serialize alike by the pass and field by field. Each message of a factory
 * is filled from a seeded random stream, written both ways over the same junk, and the written
 * bytes are read back both ways. Buffers, bit positions and error states are compared as a whole,
 * so no knowledge of a message's fields is needed. A FieldByField object alive during the call
 * selects the second way.
 */
#include "support/FieldPassFixtures.h"

#include "KLib/Utility/GUtMsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

// The seed alone decides the values, so two streams with one seed fill two clones alike.
RandomFieldStream::RandomFieldStream(uint32_t uSeed) : GUtStream(kStringStream + 2), m_Random(uSeed) {}

// Only integer reads of a valid width count towards the limit: 20000 succeed and the next one
// fails, which stops a list whose count came out as INT_MAX.
BOOL RandomFieldStream::ReadInt(int& iValue, int iBits)
{
    // A list whose reader takes any count ends here.
    if (iBits < 0 || iBits > 32 || ++m_iReads > 20000)
        return FALSE;
    // Shifting a 32-bit value by 32 is undefined, so the full width has its own case; width 3
    // gives mask 7 and width 0 gives 0.
    const uint32_t uMask = iBits == 32 ? 0xFFFFFFFFu : (1u << iBits) - 1u;
    switch (m_Random() % 10)
    {
    case 0: iValue = 0; break;
    case 1: iValue = 1 & (int)uMask; break;
    case 2:
    // The remainder is taken before the mask, giving 0 to 3, or 0 to 1 at width 1. Small values
    // keep list counts short often enough for the fields after them to be reached.
    case 3: iValue = (int)(m_Random() % 4 & uMask); break;
    // The widest value of the width: INT_MAX for a full int.
    case 4: iValue = iBits == 32 ? INT_MAX : (int)uMask; break;
    // The most negative int (past a narrower width, a refused write both ways).
    case 5: iValue = INT_MIN; break;
    case 6: iValue = -1; break;
    // Any value that fits the width.
    default: iValue = (int)(m_Random() & uMask); break;
    }
    return TRUE;
}

BOOL RandomFieldStream::ReadFloat(float& fValue, int)
{
    static const float kKinds[] = {0.0f,  -0.0f,    1.5f,      -77.25f,  FLT_MAX,  -FLT_MAX,  FLT_MIN,
                                   FLT_MIN / 8, 1e-40f, INFINITY, -INFINITY, NAN,      3.0e38f, -1024.5f};
    // The two numbers past the end of the list stand for raw random bits: 14 kinds give k from 0
    // to 15, and 14 and 15 take the other branch.
    const uint32_t k = m_Random() % (sizeof kKinds / sizeof kKinds[0] + 2);
    if (k < sizeof kKinds / sizeof kKinds[0])
        fValue = kKinds[k];
    else
    {
        const uint32_t u = m_Random();
        // Copying the bits, not converting the number, lets every float pattern occur, NaNs with
        // odd payloads included.
        std::memcpy(&fValue, &u, sizeof fValue);
    }
    return TRUE;
}

BOOL RandomFieldStream::ReadString(GUtString& text, int)
{
    // One string in eight is empty and one has 1100 characters; the others stay below 40 or below
    // 12.
    const uint32_t k = m_Random() % 8;
    const int n = k == 0 ? 0 : k == 1 ? 1100 : k == 2 ? (int)(m_Random() % 40) : (int)(m_Random() % 12);
    std::string s((size_t)n, 'a');
    for (char& c : s)
        c = (char)(1 + m_Random() % 255);
    text = s.c_str();
    return TRUE;
}

BOOL RandomFieldStream::ReadData(char* pBytes, int iCount)
{
    for (int i = 0; i < iCount; ++i)
        pBytes[i] = (char)m_Random();
    return TRUE;
}

namespace
{
const int kBufferBytes = 1 << 14;

// Bytes that are neither 0 nor the bits the message writes, so every kept bit shows.
void Junk(GUtMemoryStream& s, uint32_t uSeed, int iBytes)
{
    uint64_t u = uSeed * 0x9E3779B97F4A7C15ull + 1;
    for (int i = 0; i < iBytes; ++i)
    {
        // The top byte is used since the low bits of such a sequence repeat quickly; the lowest
        // one merely alternates.
        u = u * 6364136223846793005ull + 1442695040888963407ull;
        s.GetBuffer()[i] = (char)(u >> 56);
    }
}
} // namespace

FieldPassWrite WriteMessageWay(GUtSerializable& msg, bool bPass, uint32_t uSeed, int iBytes, int iLeadBits,
                               BOOL bChecked)
{
    GUtMemoryStream s(iBytes, TRUE);
    Junk(s, uSeed, iBytes);
    s.SetRefuseOverflow(TRUE);
    // Starting inside a byte makes the fields straddle byte boundaries.
    s.SetBitPosition(iLeadBits, TRUE);
    if (bChecked)
        s.EnableTypeCheck();
    else
        s.DisableTypeCheck();
    if (bPass)
        msg.SerializeTo(&s);
    else
    {
        // Must stay in this block: its lifetime has to cover the call and end before anything else
        // is serialized.
        FieldByField byField;
        msg.SerializeTo(&s);
    }
    FieldPassWrite w;
    // The whole buffer is kept, not just the written part, so a bit changed before the lead or
    // after the end shows up as a difference from the other way.
    w.buffer.assign(s.GetBuffer(), s.GetBuffer() + iBytes);
    w.iPosition = s.GetBitPosition();
    w.iBitSize = s.GetBitSize();
    w.bWriteError = s.GetWriteError();
    w.iErrorCode = s.GetErrorCode();
    return w;
}

FieldPassRead ReadMessageWay(GUtSerializableFactoryEntry& entry, bool bPass, const FieldPassWrite& from,
                             int iBytes, int iLeadBits, BOOL bChecked)
{
    // A fresh clone keeps values of an earlier read out of this one.
    std::unique_ptr<GUtSerializableFactoryEntry> fresh(entry.Clone());
    GUtSerializable& msg = *fresh->GetPrototype();
    std::vector<char> bytes(from.buffer.begin(), from.buffer.begin() + iBytes);
    GUtMemoryStream s(bytes.data(), iBytes);
    s.MarkFull();
    s.SetBitPosition(iLeadBits, FALSE);
    if (bChecked)
        s.EnableTypeCheck();
    else
        s.DisableTypeCheck();
    FieldPassRead r;
    if (bPass)
        r.bOk = msg.SerializeFrom(&s);
    else
    {
        FieldByField byField;
        r.bOk = msg.SerializeFrom(&s);
    }
    r.iPosition = s.GetBitPosition();
    r.iErrorCode = s.GetErrorCode();
    // Writing the message out again turns what was read into comparable bytes. Seed, size and lead
    // are fixed, so a difference comes from the values read; this is done after a failed read too,
    // to compare what it left behind.
    r.again = WriteMessageWay(msg, true, 0, kBufferBytes, 0, bChecked);
    return r;
}

// Returns how many fills succeeded, at most 12 for each message, and stops at the first
// disagreement between full writes or reads.
int ExpectBothWaysAgree(GUtSerializableFactory& factory, const std::string& catalogue)
{
    int iFilled = 0;
    int iMessages = 0;
    for (int iID = 1; iID <= 0xFFFF; ++iID)
    {
        GUtSerializableFactoryEntry* pEntry = factory.FindEntry(iID);
        if (!pEntry)
            continue;
        GUtSerializable& proto = *pEntry->GetPrototype();
        // A stream message's body is a payload its users write; it has no fields.
        if (GUtMsg* pMsg = dynamic_cast<GUtMsg*>(&proto); pMsg && (pMsg->GetMsgFlags() & GUtMsg::kMsgFlagStream))
            continue;
        ++iMessages;
        for (uint32_t uSeed = 1; uSeed <= 12; ++uSeed)
        {
            const std::string where = catalogue + " message " + std::to_string(iID) + " seed " + std::to_string(uSeed);
            std::unique_ptr<GUtSerializableFactoryEntry> a(pEntry->Clone());
            std::unique_ptr<GUtSerializableFactoryEntry> b(pEntry->Clone());
            // Both copies get the same values (a write may change its message, as a list sent and emptied).
            RandomFieldStream ra(uSeed), rb(uSeed);
            const BOOL bFilled = a->GetPrototype()->SerializeFrom(&ra);
            b->GetPrototype()->SerializeFrom(&rb);
            // A fill that failed part way is not counted but is still compared, as both clones
            // stopped at the same point.
            iFilled += bFilled ? 1 : 0;
            // Seed 1 starts at bit 7 and seed 9 at bit 2 (63 % 61); seeds 3, 6, 9 and 12 run with
            // the type check on.
            const int iLead = (int)(uSeed * 7 % 61);
            const BOOL bChecked = uSeed % 3 == 0;
            const FieldPassWrite byPass = WriteMessageWay(*a->GetPrototype(), true, uSeed, kBufferBytes, iLead, bChecked);
            const FieldPassWrite byField =
                WriteMessageWay(*b->GetPrototype(), false, uSeed, kBufferBytes, iLead, bChecked);
            EXPECT_TRUE(byPass == byField) << where << ": bits " << byPass.iBitSize << " / " << byField.iBitSize
                                           << ", positions " << byPass.iPosition << " / " << byField.iPosition;
            // EXPECT_TRUE does not end the function, so it returns here; reading back bytes
            // already in dispute would tell nothing more.
            if (!(byPass == byField))
                return iFilled;
            // Read back from exactly the bytes written (the last ones near the buffer's end), both ways.
            // (A message that fills the buffer has no byte after its last one.)
            const int iBytes = std::min(byPass.iBitSize / 8 + 1, kBufferBytes);
            // Both reads take the pass's bytes, so a difference can only come from reading.
            const FieldPassRead readPass = ReadMessageWay(*pEntry, true, byPass, iBytes, iLead, bChecked);
            const FieldPassRead readField = ReadMessageWay(*pEntry, false, byPass, iBytes, iLead, bChecked);
            EXPECT_TRUE(readPass == readField) << where << ": read " << readPass.bOk << " / " << readField.bOk
                                               << " to " << readPass.iPosition << " / " << readField.iPosition;
            if (!(readPass == readField))
                return iFilled;
            // Near the buffer's end the pass hands fields to the stream: the same bits with a tight buffer.
            std::unique_ptr<GUtSerializableFactoryEntry> c(pEntry->Clone());
            // New clones filled from the same seed, since the writes above may have changed the
            // first two.
            std::unique_ptr<GUtSerializableFactoryEntry> d(pEntry->Clone());
            RandomFieldStream rc(uSeed), rd(uSeed);
            c->GetPrototype()->SerializeFrom(&rc);
            d->GetPrototype()->SerializeFrom(&rd);
            // Adds 0, 1 or 2 spare bytes: with 20 bytes, seeds 3, 4 and 5 give 20, 21 and 22.
            const int iTight = iBytes + (int)(uSeed % 3);
            EXPECT_TRUE(WriteMessageWay(*c->GetPrototype(), true, uSeed, iTight, iLead, bChecked) ==
                        WriteMessageWay(*d->GetPrototype(), false, uSeed, iTight, iLead, bChecked))
                << where << ", tight buffer of " << iTight << " bytes";
        }
    }
    // Without this, a factory with no messages to compare would pass unnoticed.
    EXPECT_GT(iMessages, 0) << catalogue;
    return iFilled;
}
