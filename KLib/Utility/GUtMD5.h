#pragma once
// MD5 message digest (RFC 1321): any byte sequence to a 16-byte digest.
#include <cstddef>
#include <cstdint>

struct MD5_CTX
{
    uint32_t state[4];  // chaining words A to D
    uint32_t count[2];  // message length in bits, low word first
    unsigned char buffer[64]; // partial block not yet compressed
};

void MD5Init(MD5_CTX* pContext);
void MD5Update(MD5_CTX* pContext, const unsigned char* pInput, uint32_t uInputLen);
// Writes the 16 raw digest bytes; the context must be initialised again before reuse.
void MD5Final(unsigned char digest[16], MD5_CTX* pContext);
void MD5Transform(uint32_t state[4], const unsigned char block[64]);

// The digest as 32 lowercase hexadecimal characters, two per digest byte in digest order; no terminating
// zero is written.
void GUtMD5Hex(const void* pData, size_t uLen, char szHex[32]);
