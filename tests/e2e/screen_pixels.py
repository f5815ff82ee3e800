"""Pixels of the X display read from a screenshot (ImageMagick's import, as a
binary PPM), and the WCAG contrast of two colours."""
import subprocess
from collections import Counter


class Shot:
    def __init__(self, window="root"):
        data = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
        fields, at = [], 0
        while len(fields) < 4:  # P6, width, height, maximum
            while data[at:at + 1].isspace():
                at += 1
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[at + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def colours(self, box):
        """How often each colour occurs in the box (x, y, width, height)."""
        x0, y0, w, h = box
        counts = Counter()
        for y in range(max(0, y0), min(self.height, y0 + h)):
            for x in range(max(0, x0), min(self.width, x0 + w)):
                counts[self.at(x, y)] += 1
        return counts

    def ink_rows(self, box, background):
        """The rows of the box that hold anything but the background."""
        x0, y0, w, h = box
        return [y for y in range(y0, y0 + h)
                if any(self.at(x, y) != background for x in range(x0, x0 + w))]


def luminance(colour):
    def linear(c):
        c = c / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)
