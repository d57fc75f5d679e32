/*
 * Checks packet framing and ciphering against bytes written by hand, then against the rules for
 * sequence numbers, CRC, keystream, reassembly, cipher settings and buffer ownership. Outgoing
 * bytes are built in a fixed order: length, type and piece fields, sequence number, Encrypt,
 * SetCheckSum; incoming ones go through CheckCheckSum and then Decrypt. Sender and receiver each
 * hold a GNwEncryptor, and the two have to stand at the same step for a packet to decipher. The
 * caller keeps the last accepted sequence number, which is -1 before the first packet.
 */
#include "KLib/Network/GNwPacket.h"

#include "Platform/PfSettings.h"
#include "support/DebugLogFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
// Test-only cipher set (see tests/support/packet_reference.py).
const GNwCipherConstants kTestSet = {{0x12345678u, 0x9ABCDEF1u, 0x0F1E2D3Cu, 0x4B5A6978u}};

// Pasted from the output of tests/support/packet_reference.py: the first three packets of a stream,
// written from the header table and the cipher description, independently of the C++ encoder.
const std::vector<BYTE> kFixture[3] = {
    // seq 0, type 1, message 0, payload 01 02 .. 0a
    {0x20, 0x00, 0xa9, 0x88, 0x88, 0x88, 0x63, 0xa1, 0xff, 0xca, 0xa9, 0x88, 0x45, 0x44, 0x44, 0x44,
     0x41, 0x38, 0x7d, 0x45, 0x53, 0x61, 0x05, 0x54, 0x8a, 0xb8, 0x4c, 0x06, 0x16, 0x07, 0x97, 0x2f},
    // seq 1, type 1, message 1, no payload
    {0x16, 0x00, 0x01, 0xbf, 0xe6, 0x01, 0xd9, 0x68, 0x45, 0x44, 0x00,
     0xbf, 0x41, 0x38, 0x76, 0x45, 0x52, 0x61, 0x04, 0x56, 0x89, 0xbc},
    // seq 2, type 1, message 2, payload of 37 bytes (7 i + 3)
    {0x3b, 0x00, 0x8b, 0x4d, 0x2f, 0x73, 0x12, 0xd8, 0x14, 0x22, 0x89, 0x4d, 0x52, 0x61, 0x06,
     0x56, 0x88, 0xbc, 0x6c, 0x00, 0x11, 0x0f, 0x9d, 0x2f, 0x90, 0xac, 0xd1, 0x30, 0x35, 0x38,
     0xec, 0x50, 0x1d, 0xe6, 0x6b, 0x0b, 0x87, 0x02, 0xd9, 0x6f, 0xa4, 0x57, 0x12, 0xf3, 0x2a,
     0xfd, 0xb3, 0xb4, 0xbd, 0x2f, 0xdc, 0x97, 0xfa, 0x5c, 0x04, 0xd2, 0x82, 0xc1, 0x2c},
};

// Gives the plain payload that belongs to kFixture[k]; for k = 1 neither branch runs and the
// packet is a bare header.
std::vector<BYTE> FixturePayload(int k)
{
    std::vector<BYTE> p;
    if (k == 0)
        for (int i = 1; i <= 10; ++i)
            p.push_back(BYTE(i));
    if (k == 2)
        for (int i = 0; i < 37; ++i)
            p.push_back(BYTE(7 * i + 3));
    return p;
}

// A packet that owns a copy of the bytes.
struct Owned
{
    // Capacity is what remains after the 22-byte header, so 32 fixture bytes give room for 10
    // payload bytes. The input has to hold at least a whole header.
    explicit Owned(const std::vector<BYTE>& bytes) : packet(int(bytes.size()) - GNW_HEADER_SIZE)
    {
        std::memcpy(packet.Header(), bytes.data(), bytes.size());
    }
    GNwPacket packet;
};

// A plain packet of the given sequence number and payload, as the send side has it before enciphering.
std::vector<BYTE> Enciphered(GNwEncryptor& enc, int iSeq, const std::vector<BYTE>& payload)
{
    GNwPacket p(int(payload.size()));
    if (!payload.empty())
        std::memcpy(p.Payload(), payload.data(), payload.size());
    p.SetLength(int(payload.size()));
    p.SetPacketType(PT_GUARANTEED_ORDERED);
    p.SetPieceSize(int(payload.size()));
    // The number goes in before Encrypt because the field is masked along with the rest of the
    // packet. It must match the steps that enc has made, or the receiver can't decipher the
    // packet.
    p.SetSeqField(iSeq);
    p.Encrypt(enc);
    // Taken last since it covers the enciphered bytes; a receiver checks it before it deciphers
    // anything.
    p.SetCheckSum();
    return std::vector<BYTE>(p.Header(), p.Header() + p.TotalLength());
}
} // namespace

TEST(GNwPacketTest, HandBuiltPacketsPassChecksumAndDecipherInOrder)
{
    GNwEncryptor receiver(kTestSet);
    int iLast = -1;
    for (int k = 0; k < 3; ++k)
    {
        Owned o(kFixture[k]);
        ASSERT_TRUE(o.packet.CheckCheckSum()) << k;
        EXPECT_EQ(o.packet.CheckSumField(), 0u);
        ASSERT_TRUE(o.packet.Decrypt(receiver, iLast, TRUE)) << k;
        EXPECT_EQ(iLast, k);
        EXPECT_EQ(o.packet.SeqField(), k);
        EXPECT_EQ(o.packet.PacketType(), PT_GUARANTEED_ORDERED);
        EXPECT_EQ(o.packet.MessageNo(), k);
        EXPECT_EQ(o.packet.PieceCount(), 1);
        EXPECT_EQ(o.packet.PieceIndex(), 0);
        std::vector<BYTE> payload = FixturePayload(k);
        EXPECT_EQ(o.packet.PieceSize(), int(payload.size()));
        ASSERT_EQ(o.packet.PayloadLength(), int(payload.size()));
        EXPECT_TRUE(std::equal(payload.begin(), payload.end(), o.packet.Payload())) << k;
    }
}

TEST(GNwPacketTest, EncipherAndChecksumGiveTheHandBuiltBytes)
{
    GNwEncryptor sender(kTestSet);
    for (int k = 0; k < 3; ++k)
    {
        std::vector<BYTE> payload = FixturePayload(k);
        // The capacity is far above the 37 bytes needed at most. SetLength then decides how many
        // bytes are enciphered and summed, so unused room must not show in the result.
        GNwPacket p(1024);
        if (!payload.empty())
            std::memcpy(p.Payload(), payload.data(), payload.size());
        p.SetLength(int(payload.size()));
        p.SetPacketType(PT_GUARANTEED_ORDERED);
        p.SetMessageNo(k);
        p.SetPieceSize(int(payload.size()));
        p.SetSeqField(k);
        ASSERT_TRUE(p.Encrypt(sender));
        p.SetCheckSum();
        EXPECT_EQ(std::vector<BYTE>(p.Header(), p.Header() + p.TotalLength()), kFixture[k]) << k;
    }
}

TEST(GNwPacketTest, AnyOneBitChangeFailsTheChecksum)
{
    DebugLogFile log;
    for (size_t iBit = 0; iBit < kFixture[0].size() * 8; ++iBit)
    {
        std::vector<BYTE> bytes = kFixture[0];
        // Bit 9, for example, is bit 1 of byte 1: the claimed length 32 becomes 544 while 32 bytes
        // are held. All 256 variants have to be refused, whichever field the flipped bit falls in.
        bytes[iBit / 8] ^= BYTE(1 << (iBit % 8));
        Owned o(bytes);
        EXPECT_FALSE(o.packet.CheckCheckSum()) << "bit " << iBit;
    }
    EXPECT_NE(log.Text().find("GNwPacket::CheckCheckSum(), checksum fail\n"), std::string::npos);
}

TEST(GNwPacketTest, NewPacketHoldsCapacityTypeDummyAndGuardByte)
{
    GNwPacket p(1024);
    EXPECT_EQ(p.TotalLength(), 22 + 1024);
    EXPECT_EQ(p.PacketType(), PT_DUMMY);
    EXPECT_EQ(p.PieceCount(), 1);
    EXPECT_EQ(p.Header()[1046], 0xFF);
    p.SetLength(10);
    EXPECT_EQ(p.TotalLength(), 32);
    EXPECT_EQ(p.PayloadLength(), 10);
}

TEST(GNwPacketTest, TypeKeepsTheCompressedFlagBit)
{
    GNwPacket p(16);
    // Byte 12 holds the type in its lower bits and the compressed flag in bit 7: 0x85 reads as
    // type 5, and storing 2 must give 0x82, not 0x02.
    p.Header()[12] = 0x80 | 5;
    EXPECT_EQ(p.PacketType(), 5);
    p.SetPacketType(2);
    EXPECT_EQ(p.Header()[12], 0x82);
}

namespace
{
// A receiver that has deciphered sequence numbers 0 .. iLast, and the packet numbered iSeq of a sender.
struct SeqCase
{
    const char* pName;
    int iLast;
    int iSeq;
    bool bAccepted;
    const char* pLogText;
};
} // namespace

TEST(GNwPacketTest, SequenceNumbersFollowTheDuplicateOutOfOrderGapAndWrapRules)
{
    // The counter runs from 0 to 65529, so 0 after 65529 is the next packet and not an old one. A
    // jump from 10 to 13 is accepted: the receiver skips the steps of 11 and 12. The same or a
    // lower number is refused, as the states for it have already been passed.
    const SeqCase kCases[] = {
        {"next", 10, 11, true, nullptr},
        {"duplicate", 10, 10, false, "GNwPacket::Decrypt(), duplicated packet received\n"},
        {"older", 10, 5, false, "GNwPacket::Encounter an out-of-order packet, undecryptable\n"},
        {"two lost", 10, 13, true, nullptr},
        {"wrap", 65529, 0, true, nullptr},
        {"first", -1, 0, true, nullptr},
    };
    for (const SeqCase& c : kCases)
    {
        DebugLogFile log;
        // Stepping counts: the k-th packet uses the states after k steps, and the counter wraps at 65530.
        int iSenderSteps = c.iSeq == 0 && c.iLast == 65529 ? 65530 : c.iSeq;
        GNwEncryptor sender(kTestSet);
        sender.StepBoth(iSenderSteps);
        std::vector<BYTE> bytes = Enciphered(sender, c.iSeq, {1, 2, 3, 4, 5});
        GNwEncryptor receiver(kTestSet);
        receiver.StepBoth(c.iLast + 1);
        // Kept to prove that a refused packet moves neither generator, which would spoil the
        // packets that follow.
        DWORD dwWord = receiver.GetState(0), dwBody = receiver.GetState(1);
        int iLast = c.iLast;
        Owned o(bytes);
        EXPECT_EQ(bool(o.packet.Decrypt(receiver, iLast, TRUE)), c.bAccepted) << c.pName;
        if (c.bAccepted)
        {
            EXPECT_EQ(iLast, c.iSeq) << c.pName;
            EXPECT_EQ(o.packet.Payload()[4], 5) << c.pName;
            EXPECT_EQ(o.packet.PacketType(), PT_GUARANTEED_ORDERED) << c.pName;
        }
        else
        {
            EXPECT_EQ(iLast, c.iLast) << c.pName;
            EXPECT_EQ(receiver.GetState(0), dwWord) << c.pName;
            EXPECT_EQ(receiver.GetState(1), dwBody) << c.pName;
            EXPECT_NE(log.Text().find(c.pLogText), std::string::npos) << c.pName;
        }
    }
}

TEST(GNwPacketTest, DecipherWithoutCommitLeavesTheStreamUnchanged)
{
    GNwEncryptor receiver(kTestSet);
    int iLast = -1;
    Owned o(kFixture[0]);
    ASSERT_TRUE(o.packet.Decrypt(receiver, iLast, FALSE));
    EXPECT_EQ(iLast, -1);
    EXPECT_EQ(o.packet.Payload()[0], 1);
    // A fresh copy is needed because Decrypt works in place and has already turned the first one
    // into plain text.
    Owned again(kFixture[0]);
    EXPECT_TRUE(again.packet.Decrypt(receiver, iLast, TRUE));
}

TEST(GNwPacketTest, AlteredLengthWithMatchingChecksumFailsTheSizeCheck)
{
    DebugLogFile log;
    std::vector<BYTE> bytes = kFixture[2];
    // The total length goes from 0x3b = 59 to 58 and the last byte goes with it, so the length
    // agrees with the bytes held. The new checksum matches as well, which leaves it to Decrypt to
    // notice the change.
    bytes[0] = BYTE(bytes[0] - 1);
    bytes.pop_back();
    Owned o(bytes);
    o.packet.SetCheckSum();
    ASSERT_TRUE(o.packet.CheckCheckSum());
    GNwEncryptor receiver(kTestSet);
    // Two steps and iLast = 1 put the receiver where packet 2 is the next one, so the sequence
    // rules can't be the cause of the refusal.
    receiver.StepBoth(2);
    int iLast = 1;
    EXPECT_FALSE(o.packet.Decrypt(receiver, iLast, TRUE));
    EXPECT_EQ(iLast, 1);
    EXPECT_NE(log.Text().find("GNwPacket::Decrypt(), size check fail\n"), std::string::npos);
}

TEST(GNwPacketTest, HeaderClaimingMoreThanTheWindowIsRefusedWithoutReading)
{
    std::vector<BYTE> bytes = kFixture[0];
    GNwPacket window(-1);
    window.AttachBuffer(bytes.data(), 31);
    EXPECT_FALSE(window.CheckCheckSum());
    GNwEncryptor receiver(kTestSet);
    int iLast = -1;
    EXPECT_FALSE(window.Decrypt(receiver, iLast, TRUE));
    // Gives the memory back, since it belongs to the vector and not to the packet.
    window.DetachBuffer();
}

// One step per packet, whatever its size, is what lets a receiver pass over lost packets: it knows
// how many are missing but not how long they were.
TEST(GNwPacketTest, EveryPacketAdvancesBothGeneratorsByOneStep)
{
    GNwEncryptor a(kTestSet), b(kTestSet);
    GNwPacket big(32768);
    big.SetSeqField(0);
    big.Encrypt(a);
    b.StepBoth(1);
    EXPECT_EQ(a.GetState(0), b.GetState(0));
    EXPECT_EQ(a.GetState(1), b.GetState(1));
}

// The body state is the seed shifted left by one with the carry dropped: 0x80000003 gives
// 0x100000006, of which 32 bits keep 6.
TEST(GNwPacketTest, ReseedSetsWordAndShiftedBodyStates)
{
    GNwEncryptor e(kTestSet);
    e.Reseed(0x80000003u);
    EXPECT_EQ(e.GetState(0), 0x80000003u);
    EXPECT_EQ(e.GetState(1), 0x00000006u);
}

TEST(GNwPacketTest, Crc32IsTheIeeeChecksum)
{
    const BYTE kText[] = "123456789";
    EXPECT_EQ(GNwCrc32(kText, 9), 0xCBF43926u);
}

TEST(GNwPacketTest, Crc32EqualsZlibForEveryLengthAndAlignment)
{
    // Lengths around the widths the fast paths fold at, at every start offset within 16 bytes.
    std::vector<BYTE> data(4096 + 16);
    // The i >> 7 term keeps the pattern from repeating every 256 bytes, so that a block read out
    // of place shows in the sum.
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = BYTE(i * 131 + (i >> 7));
    std::vector<int> lengths;
    for (int n = 1; n <= 300; ++n)
        lengths.push_back(n);
    for (int n : {511, 512, 513, 1023, 1024, 1025, 1046, 2048, 4095, 4096})
        lengths.push_back(n);
    for (int iOffset = 0; iOffset < 16; ++iOffset)
        for (int n : lengths)
        {
            const BYTE* p = data.data() + iOffset;
            ASSERT_EQ(GNwCrc32(p, n), DWORD(crc32(crc32(0L, Z_NULL, 0), p, uInt(n))))
                << "offset " << iOffset << " length " << n;
        }
}

TEST(GNwPacketTest, XorStreamEnciphersEachByteWithItsKeystreamWordByte)
{
    // Byte k takes byte k % 4 of keystream word k / 4 (low byte first); a short tail still steps once.
    for (int n = 0; n <= 13; ++n)
    {
        GNwEncryptor e(kTestSet);
        GNwKeyStream reference(kTestSet.dwaValue[2], kTestSet.dwaValue[3]);
        // The extra byte at index n must stay 0x5A, which shows that a short tail isn't written
        // past its end.
        std::vector<BYTE> data(size_t(n) + 1, 0x5A);
        e.XorStream(1, data.data(), n);
        DWORD dwWord = 0;
        for (int k = 0; k < n; ++k)
        {
            if (k % 4 == 0)
            {
                // The word is the state before the step. With n = 5, bytes 0 to 3 use the first
                // word, byte 4 the low byte of the second, and two steps are made.
                dwWord = reference.m_dwState;
                reference.Step();
            }
            ASSERT_EQ(data[size_t(k)], BYTE(0x5A ^ (dwWord >> (8 * (k % 4)))))
                << "length " << n << " byte " << k;
        }
        EXPECT_EQ(data[size_t(n)], 0x5A) << "length " << n;
        EXPECT_EQ(e.GetState(1), reference.m_dwState) << "length " << n;
    }
}

namespace
{
// Builds piece iIndex of a message of iCount pieces. iSize is the common piece size, which sets
// the place of each piece, while iPayload is what this piece carries and may be less in the last
// one. The caller owns the result.
GNwPacket* Piece(int iCount, int iIndex, int iSize, int iPayload, BYTE bFill)
{
    GNwPacket* p = new GNwPacket(iPayload);
    p->SetLength(iPayload);
    p->SetPacketType(PT_GUARANTEED_ORDERED);
    p->SetMessageNo(77);
    p->SetPieceCount(iCount);
    p->SetPieceIndex(iIndex);
    p->SetPieceSize(iSize);
    std::memset(p->Payload(), bFill, size_t(iPayload));
    return p;
}
} // namespace

TEST(GNwPacketTest, SinglePieceReassemblesIntoAnEqualPacket)
{
    std::unique_ptr<GNwPacket> piece(Piece(1, 0, 300, 300, 0xAB));
    GNwPacket whole(300);
    // The header comes first: it gives the count and piece size that AddPiece measures each piece
    // against.
    whole.CopyHeaderFrom(*piece);
    EXPECT_TRUE(whole.AddPiece(*piece));
    EXPECT_TRUE(whole.AllPiecesReceived());
    EXPECT_EQ(whole.PacketType(), PT_GUARANTEED_ORDERED);
    EXPECT_EQ(whole.MessageNo(), 77);
    EXPECT_EQ(whole.PayloadLength(), 300);
    EXPECT_EQ(whole.Payload()[299], 0xAB);
}

// The last piece arrives first, so its place must come from index * piece size = 200 and not from
// arrival order. The final length is 200 + 40 = 240, below the capacity of 300.
TEST(GNwPacketTest, PiecesAssembleWithAShortLastPiece)
{
    std::unique_ptr<GNwPacket> last(Piece(3, 2, 100, 40, 3)), first(Piece(3, 0, 100, 100, 1)),
        middle(Piece(3, 1, 100, 100, 2));
    GNwPacket whole(300);
    whole.CopyHeaderFrom(*last);
    EXPECT_FALSE(whole.AddPiece(*last));
    EXPECT_FALSE(whole.AddPiece(*first));
    EXPECT_TRUE(whole.AddPiece(*middle));
    EXPECT_EQ(whole.PayloadLength(), 240);
    EXPECT_EQ(whole.Payload()[0], 1);
    EXPECT_EQ(whole.Payload()[100], 2);
    EXPECT_EQ(whole.Payload()[239], 3);
}

TEST(GNwPacketTest, PiecesThatDoNotFitAreRefusedAndChangeNothing)
{
    struct Case
    {
        const char* pName;
        int iIndex, iSize, iPayload;
    };
    // Index 2 would start at byte 200, the end of the buffer; 101 bytes from byte 100 would run
    // one byte past it; a piece size of 50 disagrees with the 100 taken from the header.
    const Case kCases[] = {
        {"index equals count", 2, 100, 100},
        {"payload above piece size", 1, 100, 101},
        {"other piece size", 0, 50, 50},
    };
    for (const Case& c : kCases)
    {
        std::unique_ptr<GNwPacket> head(Piece(2, 0, 100, 100, 1));
        GNwPacket whole(200);
        whole.CopyHeaderFrom(*head);
        std::unique_ptr<GNwPacket> bad(Piece(2, c.iIndex, c.iSize, c.iPayload, 9));
        EXPECT_FALSE(whole.AddPiece(*bad)) << c.pName;
        EXPECT_EQ(whole.PayloadLength(), 200) << c.pName;
        EXPECT_EQ(whole.Payload()[0], 0) << c.pName;
    }
    std::unique_ptr<GNwPacket> head(Piece(2, 0, 100, 100, 1));
    GNwPacket whole(200);
    whole.CopyHeaderFrom(*head);
    EXPECT_FALSE(whole.AddPiece(*head));
    EXPECT_FALSE(whole.AddPiece(*head)) << "an index already received";
}

TEST(GNwPacketTest, CipherConstantsComeFromTheSettingWhenItHoldsFourNumbers)
{
    GNwCipherConstants builtIn = GNwGetCipherConstants(0);
    // Hexadecimal and decimal numbers may be mixed, and a comma is accepted between them;
    // 2596069105 is 0x9ABCDEF1.
    Pf::SetSetting("PACKET_CIPHER_TCP", "0x12345678 2596069105, 0x0F1E2D3C 0x4B5A6978");
    GNwCipherConstants c = GNwGetCipherConstants(0);
    EXPECT_EQ(std::memcmp(&c, &kTestSet, sizeof(c)), 0);
    {
        DebugLogFile log;
        Pf::SetSetting("PACKET_CIPHER_TCP", "1 2 3");
        // Three numbers are not enough: the built-in set is used whole, with no mixing, and the
        // log names the setting.
        c = GNwGetCipherConstants(0);
        EXPECT_EQ(std::memcmp(&c, &builtIn, sizeof(c)), 0);
        EXPECT_NE(log.Text().find("PACKET_CIPHER_TCP"), std::string::npos);
    }
    Pf::SetSetting("PACKET_CIPHER_TCP", "");
    GNwCipherConstants udp = GNwGetCipherConstants(1);
    EXPECT_NE(std::memcmp(&udp, &builtIn, sizeof(c)), 0);
}

TEST(GNwPacketTest, SeedStreamsWrittenWithTheBuiltInSetDecipher)
{
    // fuzz/corpus/PacketReceive/three_types: mode and chunk bytes, then packets of types 1, 4 and 5.
    std::string sPath = std::string(QM_SOURCE_DIR) + "/fuzz/corpus/PacketReceive/three_types";
    FILE* f = std::fopen(sPath.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<BYTE> bytes(4096);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    GNwEncryptor receiver(GNwGetCipherConstants(0));
    int iLast = -1;
    size_t iPos = 2;
    const int kTypes[3] = {1, 4, 5};
    for (int k = 0; k < 3; ++k)
    {
        ASSERT_LT(iPos + 2, bytes.size());
        // The length is stored low byte first and counts the header too, so adding it to iPos
        // leads to the next packet.
        int iLength = bytes[iPos] | (bytes[iPos + 1] << 8);
        Owned o(std::vector<BYTE>(bytes.begin() + long(iPos), bytes.begin() + long(iPos) + iLength));
        ASSERT_TRUE(o.packet.CheckCheckSum()) << k;
        ASSERT_TRUE(o.packet.Decrypt(receiver, iLast, TRUE)) << k;
        EXPECT_EQ(o.packet.PacketType(), kTypes[k]);
        iPos += size_t(iLength);
    }
    EXPECT_EQ(iPos, bytes.size());
}

TEST(GNwPacketTest, DetachedBufferLeavesThePacketEmptyAndReadByteWalksThePayload)
{
    GNwPacket packet(4);
    std::memcpy(packet.Payload(), "\x11\x22\x33", 3);
    packet.ResetReadPos();
    EXPECT_EQ(packet.ReadByte(), 0x11);
    EXPECT_EQ(packet.ReadByte(), 0x22);
    packet.ResetReadPos();
    EXPECT_EQ(packet.ReadByte(), 0x11);
    BYTE* pBuffer = packet.DetachBuffer();
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_EQ(packet.Header(), nullptr);
    EXPECT_EQ(pBuffer[GNW_HEADER_SIZE + 4], 0xFF);
    // The packet no longer owns it: freeing stays with the caller.
    delete[] pBuffer;
}

TEST(GNwPacketDeathTest, OversizedCapacityOrAttachingOverABufferEndsTheProgram)
{
    EXPECT_DEATH({ GNwPacket packet(GNW_MAX_PAYLOAD + 1); }, "exp: \"0\"");
    // EXPECT_DEATH runs the statement in a child process, so the test goes on after it. The packet
    // already has its own buffer of 16 bytes, and attaching another over it must stop the program.
    EXPECT_DEATH(
        {
            DebugLogFile log;
            GNwPacket packet(16);
            BYTE ba[64] = {};
            packet.AttachBuffer(ba, sizeof(ba));
        },
        "exp: \"0\"");
    // The second argument lifts the limit that ended the program above.
    GNwPacket large(GNW_MAX_PAYLOAD + 1, TRUE);
    EXPECT_EQ(large.TotalLength(), GNW_HEADER_SIZE + GNW_MAX_PAYLOAD + 1);
}
