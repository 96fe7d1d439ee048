import struct, zlib, sys, math
def png(path, w, h, pix):
    raw = b''.join(b'\x00' + b''.join(bytes(pix(x, y)) for x in range(w)) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
T = (0, 0, 0, 0)
BLUE = (0, 84, 150, 255); LIGHT = (120, 170, 215, 255); WHITE = (255, 255, 255, 255)
png('bitmaps/dummy.png', 12, 12, lambda x, y: T)
def marker(x, y):
    # a right-pointing triangle
    cy = 5.5
    return BLUE if x >= 2 and x <= 9 and abs(y - cy) <= (9 - x) * 0.6 else T
png('bitmaps/dir_marker.png', 12, 12, marker)
def vlogo(w, h, band):
    def p(x, y):
        # a stylised "V" made of two bands on a white tile with a blue frame
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2: return BLUE
        cx = w / 2.0; top = 6; bottom = h - 6
        if y < top or y > bottom: return WHITE
        t = (y - top) / float(bottom - top)
        half = (w / 2.0 - 8) * (1 - t)
        for side in (-1, 1):
            if abs(x - (cx + side * half)) <= band: return BLUE if side < 0 else LIGHT
        return WHITE
    return p
png('bitmaps/vdologo.png', 48, 48, vlogo(48, 48, 3))
def wordmark(x, y):
    w, h = 150, 44
    if y >= h - 4: return BLUE
    if x < 44: return vlogo(44, 40, 3)(x, min(y, 39))
    # bars that suggest a word mark
    bars = [(50, 16), (70, 10), (84, 22), (110, 14), (128, 16)]
    for bx, bw in bars:
        if bx <= x < bx + bw and 14 <= y <= 28: return BLUE
    return T
png('bitmaps/valdorin_de.png', 150, 44, wordmark)
def flag_de(x, y):
    return [(0, 0, 0, 255), (221, 0, 0, 255), (255, 206, 0, 255)][min(2, y * 3 // 11)]
png('bitmaps/flag_de.png', 16, 11, flag_de)
def flag_us(x, y):
    if x < 7 and y < 6: return (60, 59, 110, 255) if (x + y) % 2 else WHITE
    return (178, 34, 52, 255) if y % 2 == 0 else WHITE
png('bitmaps/flag_usa.png', 16, 11, flag_us)
png('icons/setup.png', 32, 32, vlogo(32, 32, 2))
png('bitmaps/waiting.png', 32, 32, lambda x, y: BLUE if 10 <= math.hypot(x - 15.5, y - 15.5) <= 14 and math.atan2(y - 15.5, x - 15.5) > -1.5 else T)
