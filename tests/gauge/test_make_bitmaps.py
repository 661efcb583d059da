"""The gauge panel's buttons carry their captions: every button shows lit
pixels of its own, and no two buttons look alike."""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', '..', 'gauge', 'win32', 'make_bitmaps.py')
# Request, Connect, ATIS, the page buttons and the row buttons (x, y, w, h).
BUTTONS = [(203, 430, 70, 22), (308, 430, 70, 22), (120, 430, 45, 20), (10, 455, 50, 20),
           (68, 455, 50, 20), (40, 430, 50, 20), (40, 475, 50, 20)]


def read_bmp(path):
    with open(path, 'rb') as f:
        data = f.read()
    offset = struct.unpack_from('<I', data, 10)[0]
    width, height = struct.unpack_from('<ii', data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        line = data[offset + (height - 1 - y) * stride:][:width * 3]
        rows.append([tuple(line[3 * x:3 * x + 3]) for x in range(width)])
    return rows


class GaugeBitmaps(unittest.TestCase):
    def test_every_button_shows_a_caption_of_its_own(self):
        with tempfile.TemporaryDirectory() as folder:
            subprocess.run([sys.executable, SCRIPT, folder], check=True)
            panel = read_bmp(os.path.join(folder, 'list.bmp'))
        faces = []
        for x, y, w, h in BUTTONS:
            # The inside of the button, without its edge.
            face = tuple(tuple(min(panel[y + j][x + i]) > 200 for i in range(1, w - 1)) for j in range(1, h - 1))
            self.assertGreater(sum(map(sum, face)), 5, (x, y))
            faces.append(face)
        self.assertEqual(len(set(faces)), len(faces))


if __name__ == '__main__':
    unittest.main()
