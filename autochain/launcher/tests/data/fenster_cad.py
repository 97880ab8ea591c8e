#!/usr/bin/python3
"""Writes fenster_cad.dxf: a window section as a CAD user draws it, for the chain's test.

The planner's assignment beside it, fenster_cad.ini, is written by hand as the editor writes it.

A softwood frame (an open polyline with a rounded corner as a polyline arc and the other as an
ARC entity), an insulation panel in the frame's rebate, two gaskets inserted from one block (one
mirrored), a hatch, a dimension and a label in model space, and a title block on the paper-space
layout. Everything lies far from the origin, in millimetres, on layers with their own colours.
Run it with Debian's python3-ezdxf; the DXF it writes is the fixture.
"""
import os
import sys

import ezdxf

OX, OY = 2500.0, 1200.0  # where the section lies in the drawing
QUARTER = 0.41421356     # bulge of a quarter circle


def p(x, y):
    return (OX + x, OY + y)


def main(target):
    doc = ezdxf.new("R2010", setup=True)
    doc.header["$INSUNITS"] = 4  # millimetres
    for name, colour in (("FENSTERRAHMEN", 30), ("DAEMMPANEEL", 4), ("DICHTUNG", 8), ("SCHRAFFUR", 9),
                         ("BEMASSUNG", 1), ("TEXT", 7), ("SCHRIFTFELD", 7)):
        doc.layers.add(name, color=colour)
    msp = doc.modelspace()

    # frame outline: 78 x 90 with a rebate 28 wide and 15 deep for the panel
    msp.add_lwpolyline([(*p(5, 0), 0, 0, 0), (*p(73, 0), 0, 0, QUARTER), (*p(78, 5), 0, 0, 0), (*p(78, 90), 0, 0, 0),
                        (*p(53, 90), 0, 0, 0), (*p(53, 75), 0, 0, 0), (*p(25, 75), 0, 0, 0), (*p(25, 90), 0, 0, 0),
                        (*p(0, 90), 0, 0, 0), (*p(0, 5), 0, 0, 0)],
                       format="xyseb", dxfattribs={"layer": "FENSTERRAHMEN"})
    msp.add_arc(p(5, 5), 5, 180, 270, dxfattribs={"layer": "FENSTERRAHMEN"})

    # insulation panel, 28 thick, standing 190 in the rebate
    panel = [p(25, 75), p(53, 75), p(53, 265), p(25, 265)]
    msp.add_lwpolyline(panel, close=True, dxfattribs={"layer": "DAEMMPANEEL"})
    hatch = msp.add_hatch(color=256, dxfattribs={"layer": "SCHRAFFUR"})
    hatch.set_pattern_fill("ANSI37", scale=0.5)
    hatch.paths.add_polyline_path(panel, is_closed=True)

    # gasket block, drawn on layer 0 so that each insert gives it its layer
    gasket = doc.blocks.new("DICHTUNG_5x5")
    gasket.add_lwpolyline([(0, 0), (5, 0), (5, 5), (0, 5)], close=True, dxfattribs={"layer": "0"})
    msp.add_blockref("DICHTUNG_5x5", p(20, 90), dxfattribs={"layer": "DICHTUNG"})
    msp.add_blockref("DICHTUNG_5x5", p(58, 90), dxfattribs={"layer": "DICHTUNG", "xscale": -1})

    # dimension of the frame depth and a label
    dim = msp.add_linear_dim(base=p(0, -25), p1=p(0, 0), p2=p(78, 0), dimstyle="EZDXF",
                             dxfattribs={"layer": "BEMASSUNG"})
    dim.render()
    msp.add_text("Schnitt A-A  Holzfenster IV 78", height=5,
                 dxfattribs={"layer": "TEXT"}).set_placement(p(0, -45))

    # title block on the paper-space layout
    psp = doc.layout("Layout1")
    for a, b in (((10, 10), (190, 10)), ((190, 10), (190, 50)), ((190, 50), (10, 50)), ((10, 50), (10, 10)),
                 ((10, 30), (190, 30)), ((120, 10), (120, 50))):
        psp.add_line(a, b, dxfattribs={"layer": "SCHRIFTFELD"})
    psp.add_text("Fensterbau Muster GmbH", height=4, dxfattribs={"layer": "SCHRIFTFELD"}).set_placement((15, 38))
    psp.add_text("Anschluss unten, M 1:1", height=3, dxfattribs={"layer": "SCHRIFTFELD"}).set_placement((15, 18))
    psp.add_text("Blatt 1", height=3, dxfattribs={"layer": "SCHRIFTFELD"}).set_placement((125, 18))
    psp.add_viewport(center=(100, 150), size=(180, 180), view_center_point=p(39, 130), view_height=300)

    doc.saveas(target)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "fenster_cad.dxf"))
