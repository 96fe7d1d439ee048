# Draws the button icons of the setup-type page (run from resources/).
import struct, zlib, math
def png(path, w, h, pix):
    raw = b''.join(b'\x00' + b''.join(bytes(pix(x, y)) for x in range(w)) for y in range(h))
    def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    open(path, 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))
T = (0, 0, 0, 0)
BLUE = (0, 84, 150, 255); LIGHT = (120, 170, 215, 255); WHITE = (255, 255, 255, 255); ORANGE = (230, 140, 20, 255)
S = 40
def disc(x, y, r=18):
    return math.hypot(x - 19.5, y - 19.5) <= r
def full(x, y):
    # a full disc with a white check mark
    if not disc(x, y): return T
    u, v = x - 19.5, y - 19.5
    if abs(v - (5 - 1.2 * (u + 1))) <= 2.4 and -1.5 <= u <= 9: return WHITE   # long stroke
    if abs(v - (0.75 * (u + 9) - 1)) <= 2.4 and -9 <= u <= -0.5: return WHITE  # short stroke
    return BLUE
png('bitmaps/full_install.png', S, S, full)
def demo(x, y):
    # a ring with a "play" triangle: try it out
    d = math.hypot(x - 19.5, y - 19.5)
    if 15 <= d <= 18: return LIGHT
    u, v = x - 19.5, y - 19.5
    if -6 <= u <= 9 and abs(v) <= (9 - u) * 0.6: return ORANGE
    return T
png('bitmaps/demo_install.png', S, S, demo)
def upgrade(x, y):
    # a disc with an upward arrow
    if not disc(x, y): return T
    u, v = x - 19.5, y - 19.5
    if -10 <= v <= -1 and abs(u) <= (v + 10) * 0.9: return WHITE        # head
    if -1 < v <= 10 and abs(u) <= 3: return WHITE                         # shaft
    return BLUE
png('bitmaps/custom_install.png', S, S, upgrade)
