// One packet through the send and receive work of a connection: number, encipher, checksum, check and
// decipher, for 64 B, 1 KiB and 32 KiB payloads; beside zlib's crc32 alone over the same bytes.
#include "KLib/Network/GNwPacket.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <zlib.h>

namespace
{
// One sender, one receiver and one packet serve the whole run, so each iteration goes on from the
// cipher and sequence state the last one left. Both encryptors are built from the same constants,
// which the receiver needs to undo the sender's work.
void BM_PacketEncipherChecksumDecipher(benchmark::State& state)
{
    const int iPayload = int(state.range(0));
    GNwEncryptor sender(GNwGetCipherConstants(0)), receiver(GNwGetCipherConstants(0));
    GNwPacket packet(iPayload);
    for (int i = 0; i < iPayload; ++i)
        packet.Payload()[i] = BYTE(i * 31);
    int iSeq = 0, iLast = -1;
    for (auto _ : state)
    {
        packet.SetLength(iPayload);
        packet.SetSeqField(iSeq);
        // The number wraps to 0 on reaching GNW_SEQ_RANGE, so SetSeqField gets values from 0 to
        // GNW_SEQ_RANGE - 1.
        iSeq = iSeq + 1 >= GNW_SEQ_RANGE ? 0 : iSeq + 1;
        packet.Encrypt(sender);
        // The checksum is taken after Encrypt and tested before Decrypt, so it covers the
        // enciphered bytes; swapping either pair would break the match.
        packet.SetCheckSum();
        bool bOK = packet.CheckCheckSum() && packet.Decrypt(receiver, iLast, TRUE);
        benchmark::DoNotOptimize(bOK);
        if (!bOK)
            state.SkipWithError("packet did not come back");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * (GNW_HEADER_SIZE + iPayload));
}
BENCHMARK(BM_PacketEncipherChecksumDecipher)->Arg(64)->Arg(1024)->Arg(32768);

void BM_ZlibCrc32SameBytes(benchmark::State& state)
{
    const int iPayload = int(state.range(0));
    GNwPacket packet(iPayload);
    for (int i = 0; i < iPayload; ++i)
        packet.Payload()[i] = BYTE(i * 31);
    const int iLength = GNW_HEADER_SIZE + iPayload;
    for (auto _ : state)
    {
        // The inner call with Z_NULL yields zlib's starting value. The outer one runs on from the
        // header into the payload as one block.
        uLong c = crc32(crc32(0L, Z_NULL, 0), packet.Header(), uInt(iLength));
        benchmark::DoNotOptimize(c);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * iLength);
}
BENCHMARK(BM_ZlibCrc32SameBytes)->Arg(64)->Arg(1024)->Arg(32768);
} // namespace
