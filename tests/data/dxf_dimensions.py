#!/usr/bin/env python3
"""Reads an exported drawing and the drawings merged into it with ezdxf, an independent DXF
reader, and checks its dimensions as another CAD program would draw them:

  dxf_dimensions.py EXPORT SOURCE...

- every DIMENSION of EXPORT is drawn where it measures: the geometry of its block, placed as
  ezdxf places it (moved by the dimension's insertion point, group 12), holds the dimension's
  definition points (10, 13 and 14 where it has them) within a tenth of that geometry's size;
- EXPORT holds the dimensions of the SOURCE files, in the order given (the order they were
  merged in), each with every point and angle its source carried: the definition points 10, 11,
  13, 14, 15 and 16 moved as the merge moved the drawing (found from two of them), the
  insertion point turned and scaled with it, the angle 50 turned with it.

Prints each problem; exits 0 when there is none, 1 otherwise, 77 (skip) without ezdxf."""
import cmath
import sys

try:
    import ezdxf
    from ezdxf import bbox
except ImportError:
    print("ezdxf is not installed (Debian package python3-ezdxf)")
    sys.exit(77)

POINTS = ["defpoint", "text_midpoint", "defpoint2", "defpoint3", "defpoint4", "defpoint5"]
MEASURED = ["defpoint", "defpoint2", "defpoint3"]


def dimensions(path):
    return [e for e in ezdxf.readfile(path).modelspace() if e.dxftype() == "DIMENSION"]


def point(dim, name):
    p = dim.dxf.get(name)
    return complex(p.x, p.y)


def drawn_where_it_measures(dim, where):
    problems = []
    box = bbox.extents(dim.virtual_entities())
    if not box.has_data:
        return [f"{where}: draws nothing"]
    slack = max(1.0, 0.1 * max(box.size.x, box.size.y))
    for name in MEASURED:
        if not dim.dxf.hasattr(name):
            continue
        p = point(dim, name)
        inside = (box.extmin.x - slack <= p.real <= box.extmax.x + slack and
                  box.extmin.y - slack <= p.imag <= box.extmax.y + slack)
        if not inside:
            problems.append(
                f"{where}: {name} ({p.real:.1f}, {p.imag:.1f}) outside its drawn geometry "
                f"x {box.extmin.x:.1f}..{box.extmax.x:.1f}, y {box.extmin.y:.1f}..{box.extmax.y:.1f}")
    return problems


def placement(src, out):
    """The map z -> a z + b (a turn and a uniform scale, then a move) that took the source's
    definition points to the export's, from the first two of them that differ."""
    given = [n for n in POINTS if src.dxf.hasattr(n) and out.dxf.hasattr(n)]
    for i, first in enumerate(given):
        for second in given[i + 1:]:
            d = point(src, second) - point(src, first)
            if abs(d) > 1e-6:
                a = (point(out, second) - point(out, first)) / d
                return a, point(out, first) - a * point(src, first)
    return None


def kept(src, out, where):
    problems = []
    for name in POINTS + ["insert", "angle", "leader_length", "oblique_angle", "text_rotation"]:
        if src.dxf.hasattr(name) and not out.dxf.hasattr(name):
            problems.append(f"{where}: {name} (of the source) is lost")
    if problems:
        return problems
    found = placement(src, out)
    if found is None:
        return problems
    a, b = found
    tolerance = 1e-3 * max(1.0, abs(b), abs(a) * max(abs(point(src, n)) for n in POINTS
                                                     if src.dxf.hasattr(n)))
    for name in POINTS:
        if not src.dxf.hasattr(name):
            continue
        want = a * point(src, name) + b
        if abs(point(out, name) - want) > tolerance:
            got = point(out, name)
            problems.append(f"{where}: {name} at ({got.real:.3f}, {got.imag:.3f}), "
                            f"moved with the drawing it would be at ({want.real:.3f}, {want.imag:.3f})")
    if src.dxf.hasattr("insert"):
        want = a * point(src, "insert")
        if abs(point(out, "insert") - want) > tolerance:
            problems.append(f"{where}: insertion point {point(out, 'insert')}, not {want}")
    if src.dxf.hasattr("angle"):
        turn = cmath.phase(a) * 180 / cmath.pi
        diff = (out.dxf.angle - src.dxf.angle - turn) % 180
        if min(diff, 180 - diff) > 1e-3:
            problems.append(f"{where}: angle {out.dxf.angle}, its source's {src.dxf.angle} "
                            f"turned by {turn:.3f}")
    return problems


def main(args):
    if len(args) < 1:
        print(__doc__)
        return 2
    export, sources = args[0], args[1:]
    out = dimensions(export)
    problems = []
    for i, dim in enumerate(out):
        problems += drawn_where_it_measures(dim, f"{export}: dimension {i + 1}")
    merged = [(path, i + 1, dim) for path in sources for i, dim in enumerate(dimensions(path))]
    if sources and len(merged) != len(out):
        problems.append(f"{export}: {len(out)} dimensions, its sources have {len(merged)}")
    else:
        for (path, n, src), dim in zip(merged, out):
            problems += kept(src, dim, f"{export}: dimension {n} of {path}")
    for p in problems[:40]:
        print(p)
    print(f"{export}: {len(out)} dimensions, {len(problems)} problems")
    return 1 if problems or not out else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
