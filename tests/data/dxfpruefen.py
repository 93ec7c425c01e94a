#!/usr/bin/python3
"""Reads a DXF file with ezdxf, an independent reader, and checks it.

Usage: dxfpruefen.py [--codepage NAME] [--text TEXT]... file.dxf [picture.png]

Exit status 0 when the file loads, its audit finds no error and the checks
below hold; otherwise the reasons go to stderr. With a picture name the
drawing is rendered with ezdxf's drawing add-on (when matplotlib is there).
--codepage: the $DWGCODEPAGE the file must name (ANSI_1252 when not given);
--text: a TEXT entity must read as this text (with its \\U+XXXX escapes
decoded, as the recovering reader does).
"""
import sys

import ezdxf
from ezdxf import recover


def argumente(args):
    codepage, texte, rest = "ANSI_1252", [], []
    i = 0
    while i < len(args):
        if args[i] == "--codepage":
            codepage = args[i + 1]
            i += 2
        elif args[i] == "--text":
            texte.append(args[i + 1])
            i += 2
        else:
            rest.append(args[i])
            i += 1
    return codepage, texte, rest


def main():
    codepage, gesucht, args = argumente(sys.argv[1:])
    name = args[0]
    fehler = []
    try:
        doc, auditor = recover.readfile(name)
    except (IOError, ezdxf.DXFStructureError) as e:
        print("cannot read:", e, file=sys.stderr)
        return 1
    # This ezdxf takes the bytes of any page but the ANSI ones for
    # Windows-1252, and finds the five bytes that page leaves undefined.
    fremd = not codepage.startswith("ANSI_")
    if auditor.has_errors:
        for e in auditor.errors:
            if not (fremd and e.message.startswith("Fixed unicode decoding error")):
                fehler.append("audit: %s" % e.message)
    # A strict read as well: recover may mend what a plain reader refuses.
    try:
        ezdxf.readfile(name)
    except Exception as e:  # noqa: BLE001 - any failure is a finding
        fehler.append("strict read: %s" % e)

    if doc.header.get("$DWGCODEPAGE") != codepage:
        fehler.append("code page %r" % doc.header.get("$DWGCODEPAGE"))
    msp = doc.modelspace()
    arten = {}
    for e in msp:
        arten[e.dxftype()] = arten.get(e.dxftype(), 0) + 1
    print("entities:", dict(sorted(arten.items())))
    if not arten.get("LINE") and not arten.get("POLYLINE"):
        fehler.append("no line")
    for art in ("TEXT", "SOLID"):
        if not arten.get(art):
            fehler.append("no %s entity" % art)
    # The kernel cuts dashed lines into dashes: no entity dashes them again.
    for e in msp:
        lt = e.dxf.get("linetype", "BYLAYER")
        if lt not in ("BYLAYER", "DURCHGEZOGEN"):
            fehler.append("%s with line type %s" % (e.dxftype(), lt))
            break
    farben = {e.dxf.color for e in msp if e.dxf.hasattr("color")}
    print("entity colours:", sorted(farben))
    if not farben:
        fehler.append("no entity carries its own colour")
    for e in msp.query("TEXT"):
        if "\n" in e.dxf.text or "\r" in e.dxf.text:
            fehler.append("text with a line break")
    if not fremd:
        umlaute = [e.dxf.text for e in msp.query("TEXT") if any(c in e.dxf.text for c in "äöüÄÖÜß")]
        print("texts with umlauts:", len(umlaute), umlaute[:3])
        if not umlaute:
            fehler.append("no text with an umlaut")
    texte = {e.dxf.text for e in msp.query("TEXT")}
    for t in gesucht:
        if t not in texte:
            naechste = [x for x in texte if x[:4] == t[:4]]
            fehler.append("no text %r (similar: %r)" % (t, naechste[:3]))

    if len(args) > 1:
        try:
            import matplotlib

            matplotlib.use("Agg")
            from ezdxf.addons.drawing import matplotlib as zeichnen
            from ezdxf.tools import fonts
            from matplotlib import font_manager

            # ezdxf draws a stroke font such as "romans" with a TrueType copy
            # that only a CAD installation brings; a style whose face this
            # machine lacks is drawn in the default face (in this copy of the
            # drawing only) rather than asking matplotlib for a missing one.
            vorhanden = {f.name for f in font_manager.fontManager.ttflist}
            for stil in doc.styles:
                if stil.dxf.font and fonts.get_font_face(stil.dxf.font).family not in vorhanden:
                    stil.dxf.font = ""
            zeichnen.qsave(msp, args[1], bg="#FFFFFF", dpi=150)
            print("picture:", args[1])
        except ImportError as e:
            print("no picture (%s)" % e)

    for f in fehler:
        print(f, file=sys.stderr)
    return 1 if fehler else 0


if __name__ == "__main__":
    sys.exit(main())
