#!/usr/bin/env python3
"""Reference R250 sequences for GUtR250Test, written separately from the C++ generator.

Run it once and paste its output into tests/KLib/Utility/GUtR250Test.cpp:
    python3 tests/support/r250_reference.py
"""

MASK32 = 0xFFFFFFFF


def seeding_word(state):
    """32 steps of the seeding shift register; returns the new state (also the word)."""
    x = state
    for _ in range(32):
        fb = (x ^ (x >> 1) ^ (x >> 2) ^ (x >> 3) ^ (x >> 5) ^ (x >> 7)) & 1
        x = ((x >> 1) | ((x & 1) << 31)) & MASK32
        x = (x & ~1 & MASK32) | fb
    return x


def r250(seed, count):
    state = seed & MASK32
    table = [0] * 250
    for k in range(249, -1, -1):
        state = seeding_word(state)
        table[k] = state
    mask, bit, k = MASK32, 0x80000000, 3
    while bit:
        table[k] = (table[k] & mask) | bit
        mask >>= 1
        bit >>= 1
        k += 7
    i, j = 0, 103
    out = []
    for _ in range(count):
        table[i] ^= table[j]
        out.append(table[i])
        i = (i + 1) % 250
        j = (j + 1) % 250
    return out


def emit(name, seed, count, skip=0):
    values = r250(seed, skip + count)[skip:]
    print(f"// seed 0x{seed:08X}, values {skip} to {skip + count - 1}")
    print(f"const uint32_t {name}[] = {{")
    for n in range(0, len(values), 6):
        print("    " + ", ".join(f"0x{v:08X}u" for v in values[n:n + 6]) + ",")
    print("};")


def emit_fold(name, seed, count):
    acc = 0
    for v in r250(seed, count):
        acc = ((acc << 1 | acc >> 31) & MASK32) ^ v
    print(f"// seed 0x{seed:08X}: rotate-left-by-one-and-XOR fold of values 0 to {count - 1}")
    print(f"const uint32_t {name} = 0x{acc:08X}u;")


if __name__ == "__main__":
    emit("kSeed1First", 1, 24)
    emit("kSeed12345678First", 0x12345678, 30)
    emit("kSeed12345678From990", 0x12345678, 10, skip=990)
    emit("kSeedFFFFFFFFFirst", 0xFFFFFFFF, 12)
    emit("kSeed0From250", 0, 12, skip=250)
    emit_fold("kSeed12345678Fold1000", 0x12345678, 1000)
