// Reader of ASCII DXF drawings: header facts, layers, blocks with their base points and the
// entities the programs work with (lines, arcs, circles, polylines, ellipses, splines, inserts,
// texts). Every other entity is kept with its raw group pairs so that a writer can pass it on
// unchanged. Entities of paper space (the sheet border, title block and viewports of a layout) are
// left out: the programs read the model, and a sheet would join the section.
// Text (layer, block and entity names, texts) is returned as UTF-8, whatever the file used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dxf {

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// One group code and its value line as it stood in the file (line end removed, bytes untouched).
struct Pair {
    int code = 0;
    std::string value;
};

enum class EntityKind { Line, Arc, Circle, LwPolyline, Polyline, Ellipse, Spline, Insert, Text, MText, Attrib, Other };

constexpr int kColorByBlock = 0;
constexpr int kColorByLayer = 256;

struct Vertex {
    Vec3 point;
    double bulge = 0.0; // tan(included angle / 4) of the arc to the next vertex; 0 straight
    int flags = 0;      // code 70 of a VERTEX
};

struct Entity {
    std::string type; // the DXF name as written, upper-cased ("LINE", "HATCH", ...)
    EntityKind kind = EntityKind::Other;
    std::string layer = "0";
    std::string handle;
    int color = kColorByLayer;         // ACI 1..255, 0 by block, 256 by layer; negative: layer off
    std::optional<uint32_t> trueColor; // 0xRRGGBB of code 420
    Vec3 extrusion{0.0, 0.0, 1.0};
    double thickness = 0.0;
    bool paperSpace = false; // code 67 = 1; such entities are left out of the drawing

    // LINE: p0 to p1 (world). ARC, CIRCLE: centre p0 (object coordinates), radius, angles in degrees.
    // INSERT, TEXT: position p0.
    Vec3 p0;
    Vec3 p1;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 360.0;

    // LWPOLYLINE and POLYLINE: vertices in order; closed from flag 70 bit 1.
    std::vector<Vertex> vertices;
    bool closed = false;
    int polylineFlags = 0;
    double elevation = 0.0; // LWPOLYLINE code 38, POLYLINE z of its code 10 point

    // ELLIPSE: centre p0 and the end of the major axis p1 relative to it (world), the minor axis
    // as a share of the major one, the part drawn as parameters in radians.
    double axisRatio = 1.0;
    double startParam = 0.0;
    double endParam = 6.283185307179586;

    // SPLINE: control points in vertices (world), their weights (empty or not one per point: all
    // 1), the knot vector, and the fit points a spline without control points is drawn through.
    // Flags 70 in polylineFlags; closed from bit 1.
    int degree = 3;
    std::vector<double> knots;
    std::vector<double> weights;
    std::vector<Vec3> fitPoints;

    // INSERT
    std::string blockName;
    Vec3 scale{1.0, 1.0, 1.0};
    double rotation = 0.0; // degrees
    int columnCount = 1;
    int rowCount = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
    std::vector<struct Entity> attribs; // ATTRIBs that followed an INSERT

    // TEXT, MTEXT, ATTRIB
    std::string text;

    // Every pair of the entity itself, code 0 first; VERTEX and SEQEND records of a POLYLINE are
    // reflected in vertices, not here.
    std::vector<Pair> pairs;
};

struct Layer {
    std::string name;
    int color = 7; // absolute ACI
    bool off = false;
    std::optional<uint32_t> trueColor;
    int flags = 0;
    std::string linetype;
    bool inTable = true; // false: only named by an entity (byte for byte), not in the layer table
};

struct Block {
    std::string name;
    std::string layer = "0";
    Vec3 basePoint;
    int flags = 0;
    std::vector<Entity> entities;
};

struct Drawing {
    std::string version;  // $ACADVER, empty without header
    std::string codePage; // $DWGCODEPAGE as written, empty without
    int insUnits = -1;    // $INSUNITS, -1 when absent
    int measurement = -1; // $MEASUREMENT, -1 when absent
    std::size_t paperSpaceEntities = 0; // left out, see above
    std::vector<Layer> layers;
    std::vector<Block> blocks;
    std::vector<Entity> entities;
    // Damage the reader got over (missing EOF, section without end, unreadable numbers, ...).
    std::vector<std::string> warnings;

    // Names compare as the CAD programs do: exactly first, then without regard to ASCII case.
    const Layer* findLayer(std::string_view name) const;
    const Block* findBlock(std::string_view name) const;
};

struct ReadResult {
    std::optional<Drawing> drawing; // empty when the bytes are no readable DXF drawing
    std::string error;              // why it was refused
    bool ok() const { return drawing.has_value(); }
};

// Reads a drawing held in memory. Never reads outside the given bytes.
ReadResult readDrawing(std::string_view bytes);

// Reads a drawing file; a file that cannot be opened is refused with a message naming it.
ReadResult readDrawingFile(const std::string& path);

// Decodes a text value of the file into UTF-8: the file's code page (or UTF-8 from AC1021 on, or a
// guess when the file tells neither) and the \U+XXXX escapes.
std::string decodeText(std::string_view raw, const Drawing& drawing);

// Absolute ACI of an entity: by layer takes the layer's, by block the enclosing insert's
// (insertColor; 7 at the top level).
int resolveColor(const Entity& entity, const Drawing& drawing, int insertColor = 7);

// Millimetres per drawing unit for the imperial units of $INSUNITS (1 inches, 2 feet); 1 for every
// other value, also for metric units, which real files declare unreliably (the programs take
// their coordinates as millimetres).
double millimetresPerUnit(const Drawing& drawing);
// The name of the declared $INSUNITS unit ("Meter", "Zentimeter", "Zoll", ...); empty when absent
// or unitless.
std::string unitName(int insUnits);

// The x and y axes of the object coordinate system of an extrusion direction (arbitrary axis
// rule); the z axis is the normalised direction itself.
void objectAxes(const Vec3& extrusion, Vec3& ax, Vec3& ay, Vec3& az);

} // namespace dxf
