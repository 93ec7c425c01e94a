#!/usr/bin/env python3
"""DXF fixtures for the DXF reader's tests, written by ezdxf, an independent
writer, with the geometry ezdxf itself reports for every entity.

  dxfleserfixtur.py OUTDIR           writes r12.dxf, r2018.dxf and, beside each,
                                     NAME.erwartet: one record a line, in the
                                     order the reader hands them on
  dxfleserfixtur.py --pruefen DXF    the lines of a DXF file as "L x1 y1 x2 y2"
  dxfleserfixtur.py --gross DXF N    a drawing of N lines and N arcs (benchmark)
  dxfleserfixtur.py --nichtgelesen DXF
                                     an R2007 drawing that also holds entities of
                                     kinds the reader does not read, in the model
                                     space, in blocks inserted once, twice, nested
                                     and before their definition, in a block never
                                     inserted, on a frozen layer and in paper space

Records: "L x1 y1 x2 y2", "C cx cy r", "T x y height angle hex(utf-8 text)",
"P n x1 y1 ... xn yn". Curves are sampled by the reader's own rule (arcs:
round(span * 60 / 360) segments, 3 to 360; ellipses: 49 equal parameter
steps; splines: min(4999, 16 (n - degree)) equal steps over the knot range);
every point is ezdxf's.
"""
import math
import re
import sys

import ezdxf
from ezdxf.math import Vec3, bulge_to_arc


def segmente(spanne_grad):
    return max(3, min(360, round(spanne_grad * 60 / 360)))


def bogenpunkte(c, r, a1, a2):
    """Points of an arc run counter-clockwise from a1 to a2 (degrees), in its plane."""
    a1 = a1 % 360.0
    a2 = a2 % 360.0
    if a2 <= a1:
        a2 += 360.0
    n = segmente(a2 - a1)
    return [Vec3(c.x + r * math.cos(math.radians(a1 + (a2 - a1) * i / n)),
                 c.y + r * math.sin(math.radians(a1 + (a2 - a1) * i / n))) for i in range(n + 1)]


def linien(pkte):
    return [("L", [p.x, p.y, q.x, q.y]) for p, q in zip(pkte, pkte[1:])]


def satz(e):
    """The records of one entity in its own coordinates (world for model space)."""
    t = e.dxftype()
    if t == "LINE":
        return [("L", [e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y])]
    if t == "POINT":
        p = e.dxf.location
        return [("L", [p.x, p.y, p.x, p.y])]
    if t == "CIRCLE":
        c = e.ocs().to_wcs(e.dxf.center)
        return [("C", [c.x, c.y, e.dxf.radius])]
    if t == "ARC":
        ocs = e.ocs()
        pk = [ocs.to_wcs(p) for p in bogenpunkte(e.dxf.center, e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)]
        return linien(pk)
    if t in ("TEXT", "ATTRIB"):
        p = e.ocs().to_wcs(e.dxf.insert)
        # Characters outside the code page stand as \U+XXXX in the file.
        text = re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), e.plain_text())
        return [("T", [p.x, p.y, e.dxf.height, e.dxf.rotation, text.encode("utf-8").hex()])]
    if t in ("SOLID", "TRACE"):
        v = e.wcs_vertices()
        return [("P", [len(v)] + [k for p in v for k in (p.x, p.y)])]
    if t == "ELLIPSE":
        ct = e.construction_tool()
        s, en = ct.start_param, ct.end_param
        spanne = en - s
        if spanne <= 0:
            spanne += 2 * math.pi
        pk = list(ct.vertices([s + spanne * i / 49 for i in range(50)]))
        return [("P", [len(pk)] + [k for p in pk for k in (p.x, p.y)])]
    if t == "SPLINE":
        bs = e.construction_tool()
        n = len(bs.control_points)
        p = bs.degree
        kn = bs.knots()
        m = min(4999, 16 * (n - p))
        ts = [kn[p] + (kn[n] - kn[p]) * i / m for i in range(m)] + [kn[n]]
        pk = list(bs.points(ts))
        return [("P", [len(pk)] + [k for q in pk for k in (q.x, q.y)])]
    if t in ("LWPOLYLINE", "POLYLINE"):
        if t == "LWPOLYLINE":
            pts = [(Vec3(x, y), b) for x, y, s, e_, b in e.get_points("xyseb")]
            ocs = e.ocs()
        else:
            pts = [(Vec3(v.dxf.location), v.dxf.bulge) for v in e.vertices]
            ocs = e.ocs()
        if (e.closed if t == "LWPOLYLINE" else e.is_closed):
            pts.append((pts[0][0], 0))
        r = []
        for (p, b), (q, _) in zip(pts, pts[1:]):
            if abs(b) <= 1e-6:
                a, z = ocs.to_wcs(p), ocs.to_wcs(q)
                r.append(("L", [a.x, a.y, z.x, z.y]))
            else:
                c, a1, a2, rad = bulge_to_arc(p, q, b)
                r += linien([ocs.to_wcs(k) for k in bogenpunkte(c, rad, math.degrees(a1), math.degrees(a2))])
        return r
    return []


def einfuegung(doc, ins):
    """The records of an INSERT: per block entity, per column, per row."""
    block = doc.blocks[ins.dxf.name]
    teile = [satz(e) for e in block]
    spalten, zeilen = ins.dxf.get("column_count", 1), ins.dxf.get("row_count", 1)
    virtuell = list(ins.multi_insert()) if ins.mcount > 1 else [ins]
    r = []
    for saetze, e in zip(teile, block):
        for s in saetze:
            for c in range(spalten):
                for z in range(zeilen):
                    m = virtuell[z * spalten + c].matrix44()
                    art, w = s
                    if art == "L":
                        a = m.transform(Vec3(w[0], w[1])); b = m.transform(Vec3(w[2], w[3]))
                        r.append(("L", [a.x, a.y, b.x, b.y]))
                    elif art == "T":
                        a = m.transform(Vec3(w[0], w[1]))
                        f = virtuell[0].dxf.xscale
                        r.append(("T", [a.x, a.y, w[2] * f, w[3] + ins.dxf.rotation, w[4]]))
                    elif art == "P":
                        pk = [m.transform(Vec3(w[1 + 2 * i], w[2 + 2 * i])) for i in range(w[0])]
                        r.append(("P", [w[0]] + [k for p in pk for k in (p.x, p.y)]))
    return r


def ausgabe(saetze, pfad):
    with open(pfad, "w") as f:
        for art, w in saetze:
            f.write(art + " " + " ".join(x if isinstance(x, str) else repr(float(x)) if art != "P" or i else str(x)
                                         for i, x in enumerate(w)) + "\n")


def zeichnung(version):
    doc = ezdxf.new(version, setup=True)
    doc.layers.add("ROT", color=1)
    doc.layers.add("GRUEN", color=3)
    msp = doc.modelspace()
    a = {"layer": "ROT"}
    msp.add_line((1.5, 2.25), (10.125, -3.5), dxfattribs=a)
    msp.add_point((4, 5), dxfattribs=a)
    msp.add_circle((3, 4), 2.5, dxfattribs=a)
    msp.add_circle((3, 4), 1.5, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_arc((1, 1), 5, 350, 10, dxfattribs=a)
    msp.add_arc((-2, 7), 3.25, 30, 250, dxfattribs=a)
    msp.add_arc((6, 2), 2, 10, 100, dxfattribs={"extrusion": (0, 0, -1)})
    msp.add_text("Maß %%c12 %%p0.5 Grüße ∑", dxfattribs={"insert": (2, 3), "height": 2.5, "rotation": 15})
    msp.add_solid([(0, 0), (4, 0), (0, 3), (4, 3)])
    msp.add_trace([(10, 0), (14, 0), (10, 3), (14, 3)])
    msp.add_polyline2d([(0, 0, 0, 0, 0.5), (10, 0, 0, 0, -1), (10, 10), (0, 10)], format="xyseb",
                       close=True, dxfattribs=a)
    if version != "R12":
        msp.add_lwpolyline([(0, 0, 0, 0, 1), (10, 0, 0, 0, 0), (10, 5, 0, 0, -0.25), (0, 5, 0, 0, 0)],
                           format="xyseb", close=True, dxfattribs=a)
        msp.add_lwpolyline([(0, 0, 0, 0, 1), (4, 3, 0, 0, 0), (8, 0, 0, 0, 0)], format="xyseb",
                           dxfattribs={"extrusion": (0, 0, -1)})
        msp.add_ellipse((5, 5), major_axis=(6, 2), ratio=0.4, start_param=0.3, end_param=2.5)
        msp.add_ellipse((-5, 5), major_axis=(0, 3), ratio=0.5)
        msp.add_ellipse((1, -5), major_axis=(4, 0), ratio=0.5, dxfattribs={"extrusion": (0, 0, -1)})
        msp.add_spline_control_frame([(0, 0), (3, 5), (6, -1), (9, 4), (12, 0)], degree=3)
        sp = msp.add_rational_spline([(0, 0), (2, 4), (5, 4), (7, 0), (9, 2)], [1, 2, 0.5, 1, 3], degree=2)
        msp.add_text("UTF-8: Grüße – 漢字 ∑", dxfattribs={"insert": (-3, -8), "height": 1.75})
    blk = doc.blocks.new("ZEILE", base_point=(1, 1))
    blk.add_line((1, 1), (3, 1))
    blk.add_arc((2, 2), 1, 0, 90)
    blk.add_text("B", dxfattribs={"insert": (1, 2), "height": 0.5})
    blk.add_solid([(0, 0), (1, 0), (0, 1)])
    ins = msp.add_blockref("ZEILE", (20, 10), dxfattribs={"rotation": 30, "xscale": 2, "yscale": 2})
    ins.grid(size=(2, 3), spacing=(4, 5))
    ref = msp.add_blockref("ZEILE", (40, -10), dxfattribs={"rotation": 0, "xscale": 1.5, "yscale": 1.5})
    ref.add_attrib("NR", "A-17", insert=(41, -12), dxfattribs={"height": 0.8})
    msp.add_linear_dim(base=(3, 2), p1=(0, 0), p2=(10, 0), dimstyle="EZDXF").render()
    return doc


def fixturen(ordner):
    for version, name in (("R12", "r12"), ("R2018", "r2018")):
        doc = zeichnung(version)
        pfad = f"{ordner}/{name}.dxf"
        doc.saveas(pfad)
        doc = ezdxf.readfile(pfad)
        saetze = []
        for e in doc.modelspace():
            if e.dxftype() == "INSERT":
                saetze += [k for a in e.attribs for k in satz(a)] + einfuegung(doc, e)
            elif e.dxftype() == "DIMENSION":
                # Its block where its entities lie, blocks inside it placed.
                for x in doc.blocks[e.dxf.geometry]:
                    saetze += einfuegung(doc, x) if x.dxftype() == "INSERT" else satz(x)
            else:
                saetze += satz(e)
        ausgabe(saetze, f"{ordner}/{name}.erwartet")


def gross(pfad, n):
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    for i in range(n):
        x = (i % 1000) * 1.5
        y = (i // 1000) * 1.5
        msp.add_line((x, y), (x + 1.25, y + 0.75))
        msp.add_arc((x, y), 0.6, (i * 7) % 360, (i * 13 + 90) % 360)
    doc.saveas(pfad)


def nichtgelesen(pfad):
    """Drawn, the reader must report 5 MTEXT, 2 HATCH, 1 LEADER, 1 IMAGE and
    2 3DFACE it did not read; it reads the texts, lines and the polyline."""
    doc = ezdxf.new("R2007")
    doc.layers.add("EIS").freeze()
    msp = doc.modelspace()
    for i in range(3):
        msp.add_text("Text %d" % i, dxfattribs={"insert": (0, 5 * i), "height": 2})
    msp.add_mtext("Mehrzeilig", dxfattribs={"insert": (20, 0), "char_height": 2})
    msp.add_line((0, 0), (10, 10))
    for x in (0, 20):
        h = msp.add_hatch(color=2)
        h.paths.add_polyline_path([(x, 0), (x + 10, 0), (x + 10, 10)], is_closed=True)
    msp.add_leader([(0, 0), (5, 5), (10, 5)])
    bild = doc.add_image_def(filename="plan.png", size_in_pixel=(640, 480))
    msp.add_image(bild, insert=(30, 30), size_in_units=(6.4, 4.8))
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0)])
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)])
    msp.add_mtext("Gefroren", dxfattribs={"layer": "EIS"})
    doc.layouts.get("Layout1").add_mtext("Papier")
    # A block that uses one defined after it.
    vorn = doc.blocks.new("VORN")
    vorn.add_blockref("HINTEN", (0, 0))
    hinten = doc.blocks.new("HINTEN")
    hinten.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 0)])
    notiz = doc.blocks.new("NOTIZ")
    notiz.add_mtext("Notiz")
    notiz.add_line((0, 0), (1, 0))
    notiz.add_attdef("NR", (0, 0))
    aussen = doc.blocks.new("AUSSEN")
    aussen.add_blockref("NOTIZ", (0, 0))
    unbenutzt = doc.blocks.new("UNBENUTZT")
    unbenutzt.add_hatch().paths.add_polyline_path([(0, 0), (1, 0), (1, 1)], is_closed=True)
    msp.add_blockref("NOTIZ", (50, 0)).add_attrib("NR", "7", (50, 0))
    msp.add_blockref("NOTIZ", (60, 0))
    msp.add_blockref("AUSSEN", (70, 0)).grid(size=(1, 2), spacing=(5, 5))
    msp.add_blockref("VORN", (80, 0))
    doc.saveas(pfad)


if __name__ == "__main__":
    if sys.argv[1] == "--pruefen":
        doc = ezdxf.readfile(sys.argv[2])
        for e in doc.modelspace():
            if e.dxftype() == "LINE":
                print("L", e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
            elif e.dxftype() == "POLYLINE":
                v = [p.dxf.location for p in e.vertices]
                for a, b in zip(v, v[1:]):
                    print("L", a.x, a.y, b.x, b.y)
    elif sys.argv[1] == "--nichtgelesen":
        nichtgelesen(sys.argv[2])
    elif sys.argv[1] == "--gross":
        gross(sys.argv[2], int(sys.argv[3]))
    else:
        fixturen(sys.argv[1])
