#!/usr/bin/env python3
"""Draws the settings dialog's two option marks, 12 x 12 pixels, and the same
marks redrawn at 15 and 18 pixels for 120 and 144 dots per inch.

mark_off.bmp, the not-selected mark: a square with a grey bevelled frame,
sunken like a check box's (dark grey and black along the top and left,
light grey and white along the bottom and right) and a white inside.
mark_on.bmp, the selected mark: the same frame with a blue filled centre.
mark_off_15.bmp, mark_on_15.bmp, mark_off_18.bmp, mark_on_18.bmp: the same
at the larger sizes, the frame still one pixel per ring.

All are 24-bit bitmap files, which the saver embeds as resources.
Run again after changing a colour: python3 draw_marks.py
"""

import os
import struct

SIZES = (12, 15, 18)
WHITE = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (64, 64, 64)
LIGHT = (212, 208, 200)
BLUE = (0, 64, 224)
BLUE_EDGE = (96, 140, 240)


def frame(size):
    pixels = [[WHITE] * size for _ in range(size)]
    last = size - 1
    for i in range(size):
        # Outer ring: shadow on the top and left, white on the bottom and right.
        pixels[0][i] = SHADOW
        pixels[i][0] = SHADOW
        pixels[last][i] = WHITE
        pixels[i][last] = WHITE
    for i in range(1, last):
        # Inner ring: dark on the top and left, light on the bottom and right.
        pixels[1][i] = DARK
        pixels[i][1] = DARK
        pixels[last - 1][i] = LIGHT
        pixels[i][last - 1] = LIGHT
    pixels[last - 1][1] = LIGHT
    pixels[1][last - 1] = LIGHT
    pixels[last][0] = WHITE
    pixels[0][last] = WHITE
    return pixels


def selected(size):
    pixels = frame(size)
    # A blue centre with white around it inside the frame (6 x 6 in the
    # 12-pixel mark), corners softened.
    first, last = size // 4, size - 1 - size // 4
    for y in range(first, last + 1):
        for x in range(first, last + 1):
            corner = x in (first, last) and y in (first, last)
            pixels[y][x] = BLUE_EDGE if corner else BLUE
    return pixels


def bitmap_file(pixels):
    size = len(pixels)
    row_size = (size * 3 + 3) // 4 * 4
    image_size = row_size * size
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + image_size, 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 24, 0, image_size, 3780, 3780, 0, 0)
    rows = bytearray()
    for y in reversed(range(size)):  # bottom-up
        row = bytearray()
        for r, g, b in pixels[y]:
            row += bytes((b, g, r))
        rows += row + bytes(row_size - len(row))
    return header + info + bytes(rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        suffix = '' if size == 12 else '_%d' % size
        for name, pixels in (('mark_off', frame(size)), ('mark_on', selected(size))):
            with open(os.path.join(here, name + suffix + '.bmp'), 'wb') as out:
                out.write(bitmap_file(pixels))


if __name__ == '__main__':
    main()
