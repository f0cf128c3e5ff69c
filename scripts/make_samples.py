#!/usr/bin/env python3
"""Writes the sample graph and data files of the distribution into data/samples/.

The graph files follow the program's graph-file layout line by line (numbers with 15
significant digits and a four-digit exponent, CR LF line ends); the fits are stored as
models only, since the program fits them again from the data when a file is opened.
Run it again after changing a sample; the files are kept in the repository.
"""
import math
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "samples")
EMPTY = None


def num(x):
    if x is None:
        return " 1.00000000000000E+4932"
    if x == 0:
        return " 0.00000000000000E+0000"
    mant, exp = f"{abs(x):.14E}".split("E")
    e = int(exp)
    return ("-" if x < 0 else " ") + mant + "E" + ("-" if e < 0 else "+") + f"{abs(e):04d}"


class Noise:
    """A small deterministic generator, so the files never change between runs."""

    def __init__(self, seed):
        self.s = seed

    def __call__(self, amplitude):
        self.s = (self.s * 1103515245 + 12345) % 2**31
        return amplitude * (2.0 * self.s / 2**31 - 1.0)


class Graph:
    def __init__(self):
        self.series = []
        self.x = (0, 0)
        self.yl = (0, 0)
        self.yr = (0, 0)
        self.multi = (False, False, False)
        self.log_x = False
        self.log_y = False
        self.bar_width = 1
        self.grids = (1, 1, 1, 1)
        self.ticks = (1, 1, 1)
        self.decimals = (2, 2, 2)
        self.main = ["", "", ""]
        self.xtitle = ["", "", ""]
        self.yltitle = ""
        self.yrtitle = ""
        self.floats = []

    def add(self, rows, title, graph_type=1, points=True, left=True, fit=0, number=None, print_color=2):
        self.series.append(dict(rows=rows, title=title, type=graph_type, points=points, left=left, fit=fit,
                                number=number or len(self.series) + 1, print_color=print_color))

    def text(self):
        lines = []
        flag = lambda b: "0" if b else "1"
        lines.append(str(len(self.series)))
        for s in self.series:
            lines.append(str(len(s["rows"])))
            lines.append(str(s["number"]))
            for x, y in s["rows"]:
                lines.append(num(x) + " " + num(y))
            lines += [flag(s["left"]), flag(s["points"]), str(s["type"]), s["title"], flag(s["fit"] != 0),
                      str(s["fit"])]
            lines += [num(0)] * 7
            lines += [str(s["print_color"] + 2), "2"]
        for v in (self.x[1], self.x[0], self.yl[1], self.yl[0], self.yr[1], self.yr[0]):
            lines.append(num(v))
        lines += [flag(m) for m in self.multi]
        lines.append(num(0))
        lines.append(str((0 if self.log_x else 1) + 0))
        lines.append(flag(self.log_y))
        lines += ["10", str(self.bar_width)]
        lines += [str(v) for v in self.grids + self.ticks + self.decimals]
        lines += self.main + self.xtitle + [self.yltitle, self.yrtitle]
        floats = self.floats + [("", 0, 0)] * (10 - len(self.floats))
        for t, x, y in floats:
            lines += [t, num(x), num(y)]
        return "\r\n".join(lines) + "\r\n"


def write(name, text):
    with open(os.path.join(OUT, name), "w", newline="") as f:
        f.write(text)


def math_p1():
    """Polynomial fits: a thrown ball and a cooling curve, with their fitted curves."""
    n = Noise(7)
    g = Graph()
    ball = [(t / 4, 1.5 + 14.0 * (t / 4) - 4.905 * (t / 4) ** 2 + n(0.35)) for t in range(0, 12)]
    g.add(ball, "Height of a thrown ball (order 2)", graph_type=3, fit=2)
    cubic = [(x / 2, 6 + 3.2 * (x / 2) - 1.9 * (x / 2) ** 2 + 0.27 * (x / 2) ** 3 + n(0.25)) for x in range(0, 12)]
    g.add(cubic, "A cubic trend (order 3)", graph_type=6, fit=3)
    g.x = (0, 6)
    g.yl = (0, 12)
    g.grids = (6, 2, 6, 2)
    g.ticks = (6, 6, 1)
    g.decimals = (1, 0, 2)
    g.main = ["Polynomial Regression", "least-squares fits of order 2 and 3", ""]
    g.xtitle = ["Time [s]", "", ""]
    g.yltitle = "Height [m]"
    g.floats = [("fitted curves are drawn through the points", 0.3, 0.8)]
    return g


def math_p2():
    """Exponential, power and logarithmic models side by side."""
    n = Noise(11)
    g = Graph()
    xs = [1 + 0.75 * i for i in range(13)]
    g.add([(x, 9.5 * math.exp(-0.22 * x) * (1 + n(0.05))) for x in xs], "Decay: y = A exp(Bx)", 3, fit=7)
    g.add([(x, 0.55 * x ** 1.25 * (1 + n(0.05))) for x in xs], "Growth: y = A x^B", 3, fit=6)
    g.add([(x, 1.0 + 2.3 * math.log(x) + n(0.15)) for x in xs], "Saturation: y = A + B ln x", 3, fit=8)
    g.x = (0, 10)
    g.yl = (0, 10)
    g.grids = (10, 1, 10, 1)
    g.ticks = (5, 5, 1)
    g.decimals = (0, 0, 2)
    g.main = ["Exponential, Power and Logarithmic Fits", "", ""]
    g.xtitle = ["x", "", ""]
    g.yltitle = "y"
    g.floats = [("exponential", 7.6, 2.6), ("power", 6.2, 7.6), ("logarithmic", 8.6, 5.0)]
    return g


def logbar():
    """Log-log with bars: metabolic rate grows with body mass as a power law (exponent near 3/4)."""
    n = Noise(5)
    g = Graph()
    animals = [("mouse", 0.02), ("rat", 0.3), ("rabbit", 2.5), ("dog", 15), ("human", 70), ("cow", 500),
               ("elephant", 4000)]
    g.add([(m, 3.4 * m ** 0.75 * (1 + n(0.2))) for _, m in animals], "Resting metabolic rate [W]", graph_type=7,
          points=False, fit=6)
    g.x = (0.01, 10000)
    g.yl = (0.1, 10000)
    g.log_x = True
    g.log_y = True
    g.bar_width = 4
    g.grids = (6, 9, 5, 9)
    g.ticks = (6, 5, 1)
    g.decimals = (0, 0, 0)
    g.main = ["Body Mass and Metabolic Rate", "bars on log-log axes with a power-law fit", ""]
    g.xtitle = ["Body mass [kg]", "", ""]
    g.yltitle = "Watt"
    g.floats = [("mouse", 0.012, 0.5), ("rabbit", 1.5, 20), ("human", 40, 220), ("elephant", 1800, 4000),
                ("power law: y = A x^B", 0.02, 1500)]
    return g


def demo12():
    """Two axes: temperature on the left, rainfall as bars on the right, months as X."""
    g = Graph()
    temp = [1.2, 2.4, 5.9, 9.8, 14.1, 17.3, 19.4, 19.0, 15.2, 10.4, 5.5, 2.1]
    rain = [52, 41, 47, 45, 58, 70, 74, 68, 55, 57, 60, 58]
    g.add([(m + 1, r) for m, r in enumerate(rain)], "Rainfall [mm]", graph_type=2, points=False, left=False)
    g.add([(m + 1, t) for m, t in enumerate(temp)], "Mean temperature [C]", graph_type=1)
    g.x = (0, 13)
    g.yl = (-5, 25)
    g.yr = (0, 150)
    g.bar_width = 4
    g.grids = (13, 1, 6, 1)
    g.ticks = (13, 6, 6)
    g.decimals = (0, 0, 0)
    g.main = ["A Year of Weather", "left axis: temperature, right axis: rainfall", ""]
    g.xtitle = ["Month", "", ""]
    g.yltitle = "Temperature [C]"
    g.yrtitle = "Rainfall [mm]"
    g.floats = [("winter", 0.6, 22.5), ("summer", 6.3, 22.5), ("winter", 11.3, 22.5)]
    return g


def demo21():
    """All 21 series at once: a wave moving along, one series per moment, each in its own colour."""
    g = Graph()
    for k in range(21):
        rows = [(x / 2, k + 1.2 * math.sin(1.3 * (x / 2) - 0.45 * k)) for x in range(0, 21)]
        g.add(rows, f"t = {0.1 * k:.1f} s", graph_type=1)
    g.x = (0, 10)
    g.yl = (-2, 22)
    g.grids = (10, 2, 12, 1)
    g.ticks = (10, 12, 1)
    g.decimals = (0, 0, 2)
    g.main = ["Twenty-one Series", "a travelling wave: one series per moment, shifted up", ""]
    g.xtitle = ["Position [m]", "", ""]
    g.yltitle = "Displacement + offset"
    return g


def prn(rows):
    return "".join(" ".join(num(v) for v in r) + "\r\n" for r in rows)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in [("math_p1.gra", math_p1), ("math_p2.gra", math_p2), ("logbar.gra", logbar),
                       ("demo12.gra", demo12), ("demo21.gra", demo21)]:
        write(name, make().text())
    # Eight Y columns sharing one X: the first harmonics of a square wave and their sums.
    rows = []
    for i in range(41):
        x = i * math.pi / 20
        ys, total = [], 0.0
        for k in range(8):
            total += 4 / math.pi * math.sin((2 * k + 1) * x) / (2 * k + 1)
            ys.append(total)
        rows.append([x] + ys)
    write("datadem8.prn", prn(rows))
    # One series to try a fit on: noisy readings of a straight line.
    n = Noise(3)
    write("datadem1.prn", prn([[x, 2.5 + 0.8 * x + n(0.6)] for x in range(1, 21)]))
    # A frame of 1000 x 700 on the first start, so the samples have room; a smaller screen cuts it.
    write("Zorb32.cfg", "10\r\n1\r\n0\r\n0\r\n1000\r\n700\r\n")


if __name__ == "__main__":
    sys.exit(main())
