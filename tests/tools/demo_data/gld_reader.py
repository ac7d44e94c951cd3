#!/usr/bin/python3
"""A reader of GLD level files of its own: unpacks the stream after the
13-byte prefix and prints what the level holds, one fact a line:

    magic <hex>
    counts <blocks> <sides> <groups> <effects> <materials> <kinds> <objects>
    grid <sum of the block index times (cell index + 1), modulo 2^32>
    material <name>
    kind <name>
    object <kind> <x> <z> <heading> <extra1> <extra2>
"""
import struct
import sys


def unpack(data):
    out = bytearray()
    window = bytearray(4096)
    p = 0
    at = 0
    while at < len(data):
        flags = data[at]
        at += 1
        for bit in range(8):
            if flags & (0x80 >> bit):
                b1 = data[at]
                if b1 == 0:
                    return bytes(out)
                b2 = data[at + 1]
                at += 2
                distance = (b1 >> 4) * 256 + b2
                for _ in range((b1 & 15) + 2):
                    c = window[(p - distance) % 4096]
                    out.append(c)
                    window[p] = c
                    p = (p + 1) % 4096
            else:
                c = data[at]
                at += 1
                out.append(c)
                window[p] = c
                p = (p + 1) % 4096
    raise ValueError("the packed stream has no end marker")


def name_of(raw):
    text = raw.split(b"\0", 1)[0].decode("latin-1")
    head = text.split(" ", 1)[0]
    return head if head else text


def main(path):
    with open(path, "rb") as f:
        data = unpack(f.read()[13:])
    at = 0

    def take(fmt):
        nonlocal at
        values = struct.unpack_from(">" + fmt, data, at)
        at += struct.calcsize(">" + fmt)
        return values

    (magic,) = take("I")
    print("magic %08X" % magic)
    take("HIBI")
    (blocks,) = take("I")
    at += 32 * blocks
    (sides,) = take("I")
    at += 16 * sides
    groups = 0
    effects = 0
    while True:
        (head,) = take("i")
        if head < 0:
            break
        groups += 1
        while head != 0:
            effects += 1
            take("IH")
            (head,) = take("i")
    grid = take("128h" * 128)
    checksum = 0
    for index, value in enumerate(grid):
        checksum = (checksum + abs(value) * (index + 1)) % (1 << 32)
    (material_count,) = take("I")
    materials = [name_of(take("8s")[0]) for _ in range(material_count)]
    (kind_count,) = take("I")
    kinds = [take("4s")[0].decode("latin-1") for _ in range(kind_count)]
    (object_count,) = take("I")
    objects = [take("HHHHBB") for _ in range(object_count)]
    print("counts %d %d %d %d %d %d %d" % (blocks, sides, groups, effects, material_count, kind_count, object_count))
    print("grid %d" % checksum)
    for name in materials:
        print("material " + name)
    for name in kinds:
        print("kind " + name)
    for o in objects:
        print("object %d %d %d %d %d %d" % o)


if __name__ == "__main__":
    main(sys.argv[1])
