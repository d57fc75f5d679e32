#pragma once
// A message's wire form as a table row: what our writer gives for the filled message, what a read and a
// second write give back, and the bits laid out by hand from the field tables.
#include "support/SyncFixtures.h"
#include "support/TestMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qmtest
{
struct WireCase
{
    typedef std::vector<unsigned char> Bytes;
    std::string sName;
    std::function<Bytes()> write;
    std::function<bool(const Bytes&, Bytes&)> readAndWrite;
    Bytes expected;
};

template <class M>
WireCase MakeWireCase(const char* pName, std::function<void(M&)> fill, std::function<void(BitPacker&)> pack)
{
    BitPacker p;
    p.PutTypeID(M::GetStaticTypeID());
    pack(p);
    return {pName,
            [fill]
            {
                M m;
                fill(m);
                return WriteLinkPayload(m);
            },
            [](const WireCase::Bytes& in, WireCase::Bytes& out)
            {
                M back;
                if (!ReadLinkPayload(back, in))
                    return false;
                out = WriteLinkPayload(back);
                return true;
            },
            p.LinkPayload()};
}

// Every row writes its hand-packed bits and reads back to the same bits.
inline void ExpectWireCases(const std::vector<WireCase>& cases)
{
    for (const WireCase& c : cases)
    {
        SCOPED_TRACE(c.sName);
        EXPECT_EQ(c.write(), c.expected);
        WireCase::Bytes back;
        ASSERT_TRUE(c.readAndWrite(c.expected, back));
        EXPECT_EQ(back, c.expected);
    }
}
} // namespace qmtest
