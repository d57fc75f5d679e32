#!/usr/bin/env python3
"""Reference packets for GNwPacketTest, written separately from the C++ packet code.

Run it once and paste its output into tests/KLib/Network/GNwPacketTest.cpp:
    python3 tests/support/packet_reference.py
With --seeds DIR it writes the packet fuzz target's seeds (built-in TCP cipher set) into DIR.
"""
import os
import sys
import struct
import zlib

MASK32 = 0xFFFFFFFF
# Test-only cipher set, unlike the built-in one, so a hard-coded constant shows up.
TEST_SET = (0x12345678, 0x9ABCDEF1, 0x0F1E2D3C, 0x4B5A6978)
BUILT_IN_TCP_SET = (0x3C6EF372, 0x0019660D, 0x6C078965, 0x41C64E6D)
BUILT_IN_UDP_SET = (0x9E3779B9, 0x2545F491, 0x7F4A7C15, 0x5851F42D)


def step(state, addend, mult):
    t = (((~state) & MASK32) + addend) * mult & MASK32
    shifted = (t >> 16) | (0xFFFF0000 if t & 0x80000000 else 0)
    return (t ^ shifted) & MASK32


class Gen:
    def __init__(self, addend, mult):
        self.a, self.m = addend, mult
        self.s = (addend ^ mult) & MASK32

    def step(self):
        self.s = step(self.s, self.a, self.m)


def encipher(word, body, header_and_payload):
    """The k-th packet: word and body generators already stepped k times."""
    b = bytearray(header_and_payload)
    length = struct.unpack_from("<H", b, 0)[0]
    cw = (length ^ word.s) & MASK32
    struct.pack_into("<I", b, 2, cw)
    seq = struct.unpack_from("<H", b, 10)[0] ^ (cw & 0xFFFF)
    struct.pack_into("<H", b, 10, seq)
    s = body.s
    for i in range(12, length):
        j = i - 12
        if j % 4 == 0:
            cur = s
            s = step(s, body.a, body.m)
        b[i] ^= (cur >> (8 * (j % 4))) & 0xFF
    struct.pack_into("<I", b, 6, 0)
    struct.pack_into("<I", b, 6, zlib.crc32(bytes(b)) & MASK32)
    return bytes(b)


def plain(seq, ptype, msgno, payload):
    n = len(payload)
    return struct.pack("<HIIHBBHBBHH", 22 + n, 0, 0, seq, ptype, 0, msgno, 1, 0, n, 0) + payload


def main():
    word, body = Gen(TEST_SET[0], TEST_SET[1]), Gen(TEST_SET[2], TEST_SET[3])
    payloads = [bytes(range(1, 11)), b"", bytes((7 * i + 3) & 0xFF for i in range(37))]
    for seq, p in enumerate(payloads):
        pkt = encipher(word, body, plain(seq, 1, seq, p))
        print(f"// seq {seq}, type 1, message {seq}, payload {len(p)} bytes")
        print(", ".join(f"0x{x:02x}" for x in pkt))
        word.step()
        body.step()


def seeds(folder):
    """Each seed: a mode byte, a chunk byte, then a stream of consecutive packets."""
    os.makedirs(folder, exist_ok=True)
    streams = {
        "one_packet": [(1, bytes(range(1, 11)))],
        "three_types": [(1, b"abc"), (4, b"defg"), (5, b"h" * 40)],
        "time_critical": [(3, b"tc" * 20), (0, b"")],
        "large": [(1, bytes(i & 0xFF for i in range(2000)))],
    }
    for name, packets in streams.items():
        word = Gen(BUILT_IN_TCP_SET[0], BUILT_IN_TCP_SET[1])
        body = Gen(BUILT_IN_TCP_SET[2], BUILT_IN_TCP_SET[3])
        out = bytearray([0, 13])
        for seq, (ptype, payload) in enumerate(packets):
            out += encipher(word, body, plain(seq, ptype, seq, payload))
            word.step()
            body.step()
        with open(os.path.join(folder, name), "wb") as f:
            f.write(out)
    # Mode 4: datagrams; chunk byte 3 cuts the first 22 bytes, one empty type-4 packet (no checksum).
    word = Gen(BUILT_IN_UDP_SET[0], BUILT_IN_UDP_SET[1])
    body = Gen(BUILT_IN_UDP_SET[2], BUILT_IN_UDP_SET[3])
    pkt = bytearray(encipher(word, body, plain(0, 4, 0, b"")))
    struct.pack_into("<I", pkt, 6, 0)
    with open(os.path.join(folder, "datagram"), "wb") as f:
        f.write(bytes([4, 3]) + bytes(pkt))


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--seeds":
        seeds(sys.argv[2])
    else:
        main()
