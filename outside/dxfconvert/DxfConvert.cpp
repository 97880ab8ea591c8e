/*
 * Splits a DXF drawing into one small DXF file for each pair of layer and colour, plus layers.ini,
 * the list of them. convertDrawing reads the file and writes the results; splitDrawing does the
 * work between in memory. There Splitter flattens all entities and nested blocks into straight
 * chords in millimetres, which are shifted to start at zero, rounded by Snapper to whole
 * hundredths of a millimetre and broken by axisSteps into horizontal and vertical pieces. Failures
 * come back as a German message in the result's error, with ok not set; things left out become
 * notes.
 */
#include "outside/dxfconvert/DxfConvert.h"

#include "autochain/common/ChainFiles.h"
#include "outside/dxfreader/curves.h"
#include "thermal/files/dxf_import_limits.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/winpath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace dxfconvert {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The drawing itself is depth 0, so inserts at depths 0 to 7 are expanded and one at depth 8 is an
// error. This also ends a block that inserts itself.
constexpr int kMaxInsertDepth = 8;
// Expanded insert instances and produced chords over the whole drawing; beyond them a drawing
// cannot be a section the thermal program could take anyway.
constexpr std::size_t kMaxInsertInstances = 200000;
// Counted over all layers together, before duplicates are removed and slanted lines become stairs.
constexpr std::size_t kMaxRawSegments = 2000000;
// In characters, not bytes.
constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxEntityLayerBytes = 18; // the import reads lines in pieces of 18

using dxf::Vec3;

Vec3 add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 mul(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }

// world = linear * p + offset
struct Affine {
    Vec3 cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1}; // images of the unit axes
    Vec3 offset{0, 0, 0};
    Vec3 apply(const Vec3& p) const { return add(add(add(mul(cx, p.x), mul(cy, p.y)), mul(cz, p.z)), offset); }
    // Without the offset, for directions and differences; apply is for points.
    Vec3 linear(const Vec3& p) const { return add(add(mul(cx, p.x), mul(cy, p.y)), mul(cz, p.z)); }
    // this after inner
    Affine compose(const Affine& inner) const {
        // The result maps p to this(inner(p)). The inner axes are directions and take only the
        // linear part; the inner offset is a point and must go through apply.
        Affine r;
        r.cx = linear(inner.cx);
        r.cy = linear(inner.cy);
        r.cz = linear(inner.cz);
        r.offset = apply(inner.offset);
        return r;
    }
};

// Only the axes turn; the origin stays, so the offset remains zero.
Affine objectToWorld(const Vec3& extrusion) {
    Affine a;
    dxf::objectAxes(extrusion, a.cx, a.cy, a.cz);
    return a;
}

bool finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Millimetres, not yet shifted or rounded. The z coordinate is dropped, so the drawing is seen
// straight along the z axis.
struct RawSegment {
    double x1, y1, x2, y2;
};

// Lines sharing a layer and a resolved colour; each group that keeps any lines becomes one output
// file.
struct Group {
    std::string layer;
    int color;
    std::vector<RawSegment> segments;
};

// Collects the chords of a drawing by layer and colour. After walk the caller has to ask error()
// first: once it is set, the groups are incomplete.
class Splitter {
public:
    // tolerance: the chord deviation in drawing units
    Splitter(const dxf::Drawing& d, double tolerance) : m_drawing(d), m_tolerance(tolerance) {}

    // m maps the coordinates of these entities to millimetres. Inside a block, depth is above 0,
    // and an entity on layer "0" takes the layer of its insert.
    void walk(const std::vector<dxf::Entity>& entities, const Affine& m, const std::string& insertLayer,
              int insertColor, int depth) {
        for (const dxf::Entity& e : entities) {
            // An error set deep inside a nested block ends the outer loops here as well.
            if (!m_error.empty()) return;
            const std::string layer = (depth > 0 && e.layer == "0") ? insertLayer : e.layer;
            // Uses the resolved layer: a by-layer line on "0" in a block inserted on "Wand" gets
            // the colour of "Wand".
            const int color = colorOf(e, layer, insertColor);
            switch (e.kind) {
            case dxf::EntityKind::Line: addLine(layer, color, m.apply(e.p0), m.apply(e.p1)); break;
            case dxf::EntityKind::Arc:
            case dxf::EntityKind::Circle: addArc(e, layer, color, m); break;
            case dxf::EntityKind::LwPolyline:
            case dxf::EntityKind::Polyline: addPolyline(e, layer, color, m); break;
            case dxf::EntityKind::Ellipse:
            case dxf::EntityKind::Spline: addCurve(e, layer, color, m); break;
            case dxf::EntityKind::Insert: addInsert(e, layer, color, m, depth); break;
            // Kinds that are not converted are counted by type and end up as one note per type.
            default: ++m_skipped[e.type]; break;
            }
        }
    }

    std::string error() const { return m_error; }
    std::vector<Group>& groups() { return m_groups; }
    const std::map<std::string, int>& skipped() const { return m_skipped; }

private:
    // The number never comes back negative. By block means the insert's resolved colour, or 7
    // outside any block; by layer means the layer's colour, or 7 when the layer is not in the
    // table.
    int colorOf(const dxf::Entity& e, const std::string& layer, int insertColor) const {
        int c = e.color < 0 ? -e.color : e.color;
        if (c == dxf::kColorByBlock) return insertColor;
        if (c == dxf::kColorByLayer || c > 256) {
            const dxf::Layer* l = m_drawing.findLayer(layer);
            // DXF marks a layer that is switched off by a negative colour; its lines are converted
            // all the same, under the positive number.
            return l ? std::abs(l->color) : 7;
        }
        return c;
    }

    // The reference holds only until the next new group, since push_back may move the vector. For
    // the same reason the index stores positions and no pointers.
    Group& group(const std::string& layer, int color) {
        auto key = std::make_pair(layer, color);
        auto it = m_index.find(key);
        if (it != m_index.end()) return m_groups[it->second];
        // Must come before the push_back: the size now is the position the new group will get.
        m_index.emplace(key, m_groups.size());
        m_groups.push_back({layer, color, {}});
        return m_groups.back();
    }

    void addLine(const std::string& layer, int color, const Vec3& a, const Vec3& b) {
        // One coordinate that is infinite or not a number would spoil the minimum that shifts the
        // whole drawing.
        if (!finite(a) || !finite(b)) return;
        if (++m_rawCount > kMaxRawSegments) {
            m_error = "Die Zeichnung enthält mehr als " + std::to_string(kMaxRawSegments) + " Linien.";
            return;
        }
        group(layer, color).segments.push_back({a.x, a.y, b.x, b.y});
    }

    // Points of an arc in object coordinates, start and end exact.
    std::vector<Vec3> arcPoints(const Vec3& centre, double radius, double start, double sweep, double z) const {
        // Gives n + 1 points for n chords. A negative sweep runs clockwise, as polyline bulges
        // need. A sweep of 90 degrees in 4 chords gives points 22.5 degrees apart.
        std::vector<Vec3> pts;
        const double r = std::fabs(radius);
        const int n = dxf::arcChordCount(r, sweep, m_tolerance);
        for (int k = 0; k <= n; ++k) {
            const double a = start + sweep * k / n;
            pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a), z});
        }
        return pts;
    }

    void addChain(const std::string& layer, int color, const std::vector<Vec3>& pts, const Affine& m) {
        for (std::size_t i = 1; i < pts.size(); ++i) addLine(layer, color, m.apply(pts[i - 1]), m.apply(pts[i]));
    }

    void addArc(const dxf::Entity& e, const std::string& layer, int color, const Affine& m) {
        // Written as a negation so that a radius that is not a number is left out too.
        if (!(e.radius > 0.0) || !std::isfinite(e.radius)) return;
        double start = 0.0, sweep = 2.0 * kPi;
        if (e.kind == dxf::EntityKind::Arc) {
            double s = std::fmod(e.startAngle, 360.0), t = std::fmod(e.endAngle, 360.0);
            if (!std::isfinite(s) || !std::isfinite(t)) return;
            // Arcs run counterclockwise from start to end. From 350 to 10 degrees the difference
            // is -340, which one turn makes 20; equal angles give 360, a full circle.
            double d = t - s;
            while (d <= 0.0) d += 360.0;
            start = s * kPi / 180.0;
            sweep = d * kPi / 180.0;
        }
        // Centre and angles are in object coordinates, so the extrusion's axes are applied first
        // and the surrounding transform after them.
        const Affine w = m.compose(objectToWorld(e.extrusion));
        addChain(layer, color, arcPoints(e.p0, e.radius, start, sweep, e.p0.z), w);
    }

    // Ellipses and splines come as world points (of their block, inside one).
    void addCurve(const dxf::Entity& e, const std::string& layer, int color, const Affine& m) {
        const std::vector<Vec3> pts = dxf::flattenCurve(e, m_tolerance);
        if (pts.empty()) {
            // Counted apart from the unsupported kinds: the type is known, but flattening gave no
            // points.
            ++m_skipped[e.type + " (unlesbar)"];
            return;
        }
        addChain(layer, color, pts, m);
    }

    void addPolyline(const dxf::Entity& e, const std::string& layer, int color, const Affine& m) {
        // Bits 16 and 64 of the DXF polyline flags mark polygon and polyface meshes, whose
        // vertices do not form one outline.
        if (e.kind == dxf::EntityKind::Polyline && (e.polylineFlags & (16 | 64))) {
            ++m_skipped["POLYLINE (Netz)"];
            return;
        }
        // Bit 8 marks a 3D polyline. Its points are world coordinates already, so neither
        // extrusion, elevation nor bulge applies.
        const bool worldPoints = e.kind == dxf::EntityKind::Polyline && (e.polylineFlags & 8);
        const Affine w = worldPoints ? m : m.compose(objectToWorld(e.extrusion));
        const std::size_t n = e.vertices.size();
        if (n < 2) return;
        // A closed polyline has one span more, from the last vertex back to the first, which the
        // modulo below reaches.
        const std::size_t spans = e.closed ? n : n - 1;
        for (std::size_t i = 0; i < spans; ++i) {
            Vec3 a = e.vertices[i].point, b = e.vertices[(i + 1) % n].point;
            if (!worldPoints) a.z = b.z = e.elevation;
            const double bulge = worldPoints ? 0.0 : e.vertices[i].bulge;
            if (bulge == 0.0 || !std::isfinite(bulge)) {
                addLine(layer, color, w.apply(a), w.apply(b));
                continue;
            }
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double chord = std::hypot(dx, dy);
            // A bulge between two equal points has no direction, and the centre below divides by
            // the chord.
            if (chord == 0.0) continue;
            // The bulge is the tangent of a quarter of the angle, and h is the centre's signed
            // distance from the chord's middle, positive to the left. From (0,0) to (2,0) with
            // bulge 0.4142, theta is 90 degrees and h is 1, so the centre is (1,1), and the arc
            // runs from -135 to -45 degrees. A negative bulge turns both signs.
            const double theta = 4.0 * std::atan(bulge); // signed included angle
            const double h = chord / 2.0 * (1.0 - bulge * bulge) / (2.0 * bulge);
            const Vec3 centre{(a.x + b.x) / 2.0 - dy / chord * h, (a.y + b.y) / 2.0 + dx / chord * h, a.z};
            const double radius = std::hypot(a.x - centre.x, a.y - centre.y);
            const double start = std::atan2(a.y - centre.y, a.x - centre.x);
            std::vector<Vec3> pts = arcPoints(centre, radius, start, theta, a.z);
            pts.front() = a; // the vertices themselves, not their recomputed images
            pts.back() = b;
            addChain(layer, color, pts, w);
        }
    }

    void addInsert(const dxf::Entity& e, const std::string& layer, int color, const Affine& m, int depth) {
        const dxf::Block* block = m_drawing.findBlock(e.blockName);
        if (!block) {
            // A missing block costs only this insert and a note, not the conversion.
            ++m_skipped["INSERT ohne Block"];
            return;
        }
        if (depth >= kMaxInsertDepth) {
            m_error = "Block \"" + e.blockName + "\" ist zu tief verschachtelt.";
            return;
        }
        // A count of zero or less still places the block once.
        const int columns = std::max(1, e.columnCount), rows = std::max(1, e.rowCount);
        const double rot = e.rotation * kPi / 180.0;
        const double c = std::cos(rot), s = std::sin(rot);
        for (int row = 0; row < rows; ++row) {
            for (int col = 0; col < columns; ++col) {
                if (!m_error.empty()) return;
                // Each cell of a row and column grid counts, in nested blocks too, so small blocks
                // with large grids cannot multiply without end.
                if (++m_instances > kMaxInsertInstances) {
                    m_error = "Die Zeichnung enthält mehr als " + std::to_string(kMaxInsertInstances) +
                              " Blockeinfügungen.";
                    return;
                }
                // block -> insert object coordinates: base point off, scale, rotate, move
                Affine local;
                local.cx = {c * e.scale.x, s * e.scale.x, 0};
                local.cy = {-s * e.scale.y, c * e.scale.y, 0};
                local.cz = {0, 0, e.scale.z};
                // The spacing turns with the insert but is not scaled. With 90 degrees of rotation
                // and a column spacing of 10, the second column lies at (0,10) from the first.
                const Vec3 cell{col * e.columnSpacing, row * e.rowSpacing, 0};
                const Vec3 at = add(e.p0, Vec3{c * cell.x - s * cell.y, s * cell.x + c * cell.y, 0});
                // Takes off the scaled and turned base point, so that the block's base point lands
                // exactly on the insert's position.
                local.offset = add(at, mul(local.linear(block->basePoint), -1.0));
                // Read from right to left: block to insert, insert to its surroundings through the
                // extrusion, then on to millimetres.
                const Affine w = m.compose(objectToWorld(e.extrusion)).compose(local);
                // Passes the resolved layer and colour on, so that layer "0" and by-block colours
                // inherit through several levels.
                walk(block->entities, w, layer, color, depth + 1);
            }
        }
    }

    // Held by reference: the drawing has to outlive the splitter.
    const dxf::Drawing& m_drawing;
    double m_tolerance;
    std::vector<Group> m_groups;
    // Position in m_groups by layer and colour; the groups themselves stay in the order of their
    // first line.
    std::map<std::pair<std::string, int>, std::size_t> m_index;
    std::map<std::string, int> m_skipped;
    std::string m_error;
    std::size_t m_rawCount = 0;
    std::size_t m_instances = 0;
};

// Rounds points to 1/100 mm; a point within a hair of one already placed takes its place, so
// that ends which met before rounding still meet after it.
class Snapper {
public:
    std::pair<std::int64_t, std::int64_t> place(double x, double y) {
        const std::int64_t ix = static_cast<std::int64_t>(std::llround(x * 100.0));
        const std::int64_t iy = static_cast<std::int64_t>(std::llround(y * 100.0));
        // Two close points can round into neighbouring cells: 0.0049 mm goes to cell 0 and 0.0051
        // mm to cell 1. Since kSnap is smaller than a cell of 0.01 mm, one cell to each side is
        // enough, and the second point gets 0 like the first.
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                auto it = m_cells.find(cellKey(ix + dx, iy + dy));
                if (it == m_cells.end()) continue;
                for (const Known& k : it->second)
                    if (std::fabs(k.x - x) <= kSnap && std::fabs(k.y - y) <= kSnap) return {k.ix, k.iy};
            }
        // Stored only when nothing was near, with its unrounded position, so later points are
        // compared with the first one and a row of close points does not drift along.
        m_cells[cellKey(ix, iy)].push_back({x, y, ix, iy});
        return {ix, iy};
    }

private:
    static constexpr double kSnap = 0.002; // mm
    struct Known {
        double x, y;
        std::int64_t ix, iy;
    };
    // Different cells may get the same key and then share a list; the distance test in place keeps
    // their points apart.
    static std::uint64_t cellKey(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(y);
    }
    std::unordered_map<std::uint64_t, std::vector<Known>> m_cells;
};

// Control characters and the characters Windows does not allow in file names.
bool forbiddenInName(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
           c == '"' || c == '<' || c == '>' || c == '|';
}

// Whole numbers throughout, so nothing is rounded again: 12305 gives "123.05" and 5 gives "0.05".
std::string fixed2(std::int64_t v) { // v >= 0, in 1/100
    return platform::formatC("%lld.%02lld", static_cast<long long>(v / 100), static_cast<long long>(v % 100));
}

// Cut after the conversion, where one character is one byte, so no character is split.
std::string cutCp1252(const std::string& text, std::size_t bytes) {
    std::string cp = platform::utf8ToCp1252(text);
    if (cp.size() > bytes) cp.resize(bytes);
    return cp;
}

} // namespace

// Gives a name that is usable in a file name and in Windows-1252 and never empty. Different layers
// can end up with the same name; splitDrawing sorts that out.
std::string cleanLayerName(std::string_view layer) {
    std::u32string chars;
    for (std::size_t pos = 0; pos < layer.size();) chars.push_back(platform::decodeUtf8(layer, pos));
    if (chars.size() > kMaxNameLength) chars.resize(kMaxNameLength);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        char32_t& c = chars[i];
        std::string one;
        platform::appendUtf8(one, c);
        if (forbiddenInName(c) || !platform::fitsCp1252(one)) c = '_';
    }
    // The neighbours are read from this copy. In place, the first dot of "a..b" would turn into
    // '_' and the second would then look single; this way the result is "a__b", while "a.b" stays.
    const std::u32string before = chars;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const bool dotRun = before[i] == '.' && ((i > 0 && before[i - 1] == '.') ||
                                                 (i + 1 < before.size() && before[i + 1] == '.'));
        if (dotRun || (i == 0 && before[i] == '.')) chars[i] = '_';
    }
    // A name of nothing but spaces is replaced entirely by this first loop, and the second finds
    // nothing left.
    for (std::size_t i = 0; i < chars.size() && chars[i] == ' '; ++i) chars[i] = '_';
    for (std::size_t i = chars.size(); i > 0 && chars[i - 1] == ' '; --i) chars[i - 1] = '_';
    // a pair of quotes is gone already; so is everything the ini functions would trim
    std::string out;
    for (char32_t c : chars) platform::appendUtf8(out, c);
    return out.empty() ? "_" : out;
}

// Turns a slanted segment into stairs, a horizontal piece and then a vertical one per step, and
// returns a segment along an axis as it is. The number of steps is the longer side divided by
// kStepLength, rounded up and limited.
std::vector<Segment> axisSteps(const Segment& s) {
    const std::int64_t dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    if (dx == 0 || dy == 0) return {s};
    // More steps than the import has grid lines make a drawing it refuses anyway.
    const std::int64_t n = std::clamp<std::int64_t>((std::max(std::llabs(dx), std::llabs(dy)) + kStepLength - 1) / kStepLength,
                                                    1, 2 * tarnix::files::kDxfMaxZellen);
    std::vector<Segment> out;
    std::int64_t x = s.x1, y = s.y1;
    for (std::int64_t i = 1; i <= n; ++i) {
        // rounded to the 1/100 mm grid; the last step ends exactly on the segment's end
        const std::int64_t nx = s.x1 + (dx * i + (dx > 0 ? n / 2 : -n / 2)) / n;
        // Adding half of n with the sign of the distance rounds to the nearest. For 10 by 5 in 3
        // steps, x goes 3, 7, 10 and y goes 2, 3, 5. Each step is reckoned from the start, so no
        // rounding error adds up.
        const std::int64_t ny = s.y1 + (dy * i + (dy > 0 ? n / 2 : -n / 2)) / n;
        // After rounding, a step can be flat in one direction; its piece of length zero is left
        // out.
        if (nx != x) out.push_back({x, y, nx, y});
        if (ny != y) out.push_back({nx, y, nx, ny});
        x = nx, y = ny;
    }
    return out;
}

SplitResult splitDrawing(const dxf::Drawing& drawing) {
    SplitResult result;
    // inches and feet become millimetres; the chords keep their deviation in millimetres
    const double scale = dxf::millimetresPerUnit(drawing);
    // The chords are made in drawing units, before the scale is applied, hence the division.
    Splitter splitter(drawing, dxf::kChordTolerance / scale);
    Affine toMillimetres;
    toMillimetres.cx = {scale, 0, 0};
    toMillimetres.cy = {0, scale, 0};
    toMillimetres.cz = {0, 0, scale};
    // Entities outside any block keep their own layer; the 7 serves those coloured by block.
    splitter.walk(drawing.entities, toMillimetres, "0", 7, 0);
    if (!splitter.error().empty()) {
        result.error = splitter.error();
        return result;
    }
    if (scale != 1.0)
        result.notes.push_back("Zeichnung in " + dxf::unitName(drawing.insUnits) + ": in Millimeter umgerechnet");
    else if (drawing.insUnits > 0 && drawing.insUnits != 4)
        result.notes.push_back("Zeichnung gibt " + dxf::unitName(drawing.insUnits) +
                               " als Einheit an: die Werte werden als Millimeter gelesen");
    if (drawing.paperSpaceEntities > 0)
        result.notes.push_back(std::to_string(drawing.paperSpaceEntities) + " Objekt(e) im Papierbereich übergangen");
    for (const auto& [type, count] : splitter.skipped())
        result.notes.push_back(std::to_string(count) + " Objekt(e) " + type + " übergangen");

    std::vector<Group>& groups = splitter.groups();
    // Only the minimum is needed: taking it off makes every coordinate zero or more, as fixed2
    // requires.
    double minX = INFINITY, minY = INFINITY;
    for (const Group& g : groups)
        for (const RawSegment& s : g.segments) {
            minX = std::min({minX, s.x1, s.x2});
            minY = std::min({minY, s.y1, s.y2});
        }
    // Still infinite only when there is no segment at all, because addLine lets none but finite
    // ones in.
    if (!std::isfinite(minX)) {
        result.error = "Die Zeichnung enthält keine Linien, Bögen, Kreise, Ellipsen, Splines oder Polylinien.";
        return result;
    }
    const bool ownFrame = std::any_of(groups.begin(), groups.end(), [](const Group& g) { return chain::isFrameLayer(g.layer); });
    // the frame made up below leaves room for the air beside the section
    if (!ownFrame) minX -= static_cast<double>(kFrameMargin) / 100.0;

    // Frames keep their names; every other layer key must differ from all others without regard
    // to case, as the file names do on Windows.
    std::vector<std::string> usedKeys;
    // Looks at the keys as they stand at the call, including those added while the groups are
    // handled. The frames' keys go in first, so no earlier layer can take one.
    auto keyUsed = [&](const std::string& k) {
        return std::any_of(usedKeys.begin(), usedKeys.end(), [&](const std::string& u) { return chain::layerKeysEqual(u, k); });
    };
    for (const Group& g : groups)
        if (chain::isFrameLayer(g.layer)) usedKeys.push_back(chain::layerKey(g.layer, std::to_string(g.color)));

    // One for all groups, so that lines of different layers which touch in the drawing get the
    // same rounded point.
    Snapper snap;
    for (const Group& g : groups) {
        LayerDrawing d;
        d.sourceLayer = g.layer;
        d.color = g.color;
        const std::string color = std::to_string(g.color);
        if (chain::isFrameLayer(g.layer)) {
            d.layer = g.layer;
        } else {
            const std::string clean = cleanLayerName(g.layer);
            d.layer = clean;
            // For example, "a/b" and "a*b" with the same colour both clean to "a_b"; the second
            // one becomes "a_b_2".
            for (int n = 2; keyUsed(chain::layerKey(d.layer, color)); ++n) d.layer = clean + "_" + std::to_string(n);
            if (clean != g.layer)
                result.notes.push_back("Layer \"" + g.layer + "\" heißt als Datei \"" + clean + "\"");
            if (d.layer != clean)
                result.notes.push_back("Layer \"" + g.layer + "\" Farbe " + color + " trifft auf einen gleichen Dateinamen und heißt \"" +
                                       d.layer + "\"");
            usedKeys.push_back(chain::layerKey(d.layer, color));
        }
        d.fileName = chain::layerKey(d.layer, color) + ".dxf";

        // Per layer and colour: the same line on two layers is kept in both.
        std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>> seen;
        tarnix::files::CDxfGitterZaehler grid;
        const double limit = static_cast<double>(kMaxCoordinate) / 100.0;
        for (const RawSegment& s : g.segments) {
            // Comes before place, so that no huge value is rounded to a whole number. Only the
            // upper end needs a test, as the minimum is already taken off.
            if (!(std::max(s.x1, s.x2) - minX <= limit && std::max(s.y1, s.y2) - minY <= limit)) {
                result.error = "Die Zeichnung ist größer als " + std::to_string(kMaxCoordinate / 100000) + " m.";
                return result;
            }
            const auto [x1, y1] = snap.place(s.x1 - minX, s.y1 - minY);
            const auto [x2, y2] = snap.place(s.x2 - minX, s.y2 - minY);
            // Lines too short for the grid shrink to a point and vanish.
            if (x1 == x2 && y1 == y2) continue;
            for (const Segment& piece : axisSteps({x1, y1, x2, y2})) {
                // The key puts the smaller end first, so a line drawn back over itself counts as
                // the same. The piece itself keeps its direction.
                const auto k = (piece.x1 < piece.x2 || (piece.x1 == piece.x2 && piece.y1 < piece.y2))
                                   ? std::make_tuple(piece.x1, piece.y1, piece.x2, piece.y2)
                                   : std::make_tuple(piece.x2, piece.y2, piece.x1, piece.y1);
                if (!seen.insert(k).second) continue;
                grid.Linie(static_cast<int32_t>(piece.x1), static_cast<int32_t>(piece.y1), static_cast<int32_t>(piece.x2),
                           static_cast<int32_t>(piece.y2));
                d.lines.push_back(piece);
            }
            // refused below; stairs of many long lines must not grow without end first
            if (grid.Voll() || d.lines.size() >= static_cast<std::size_t>(tarnix::files::kDxfMaxLinien)) break;
        }
        // A layer whose lines all shrank to points gets no file and no entry in the list.
        if (d.lines.empty()) continue;
        const std::string what = "Layer \"" + g.layer + "\" Farbe " + color + ": ";
        if (d.lines.size() >= static_cast<std::size_t>(tarnix::files::kDxfMaxLinien)) {
            // The loop above stops once the limit is reached, so this is the count at that moment
            // and not the layer's total.
            result.error = what + std::to_string(d.lines.size()) + " Linien, Tarnix liest weniger als " +
                           std::to_string(tarnix::files::kDxfMaxLinien) + ".";
            return result;
        }
        if (grid.Voll()) {
            result.error = what + "zu viele Gitterlinien für Tarnix (" + std::to_string(grid.Spalten()) + " Spalten, " +
                           std::to_string(grid.Zeilen()) + " Zeilen; weniger als " +
                           std::to_string(tarnix::files::kDxfMaxZellen) + " je Richtung).";
            return result;
        }
        result.drawings.push_back(std::move(d));
    }
    // Asks the drawings that were kept, not the groups, as a frame layer without any lines left
    // has been dropped.
    const bool hasFrame = std::any_of(result.drawings.begin(), result.drawings.end(),
                                      [](const LayerDrawing& d) { return chain::isFrameLayer(d.layer); });
    if (!hasFrame && !result.drawings.empty()) {
        std::int64_t maxX = 0, maxY = 0;
        for (const LayerDrawing& d : result.drawings)
            for (const Segment& s : d.lines) {
                maxX = std::max({maxX, s.x1, s.x2});
                maxY = std::max({maxY, s.y1, s.y2});
            }
        // The margin on the right; the one on the left came from lowering minX. Above and below
        // there is none, so the frame touches the section there.
        maxX += kFrameMargin;
        LayerDrawing frame;
        frame.layer = std::string(chain::kFrameLayer);
        frame.fileName = frame.layer + ".dxf";
        // The file is written, but convertDrawing leaves it out of layers.ini.
        frame.listed = false;
        // Once around from the origin. If all lines lie at one height, maxY is 0 and the two
        // upright sides have no length, so they are skipped.
        const Segment sides[] = {{0, 0, maxX, 0}, {maxX, 0, maxX, maxY}, {maxX, maxY, 0, maxY}, {0, maxY, 0, 0}};
        for (const Segment& s : sides)
            if (s.x1 != s.x2 || s.y1 != s.y2) frame.lines.push_back(s);
        result.notes.push_back("Kein Zeichnungsrahmen: " + frame.fileName + " umschließt die Zeichnung");
        result.drawings.push_back(std::move(frame));
    }
    // Set only here, after every check has passed.
    result.ok = true;
    return result;
}

std::string layerDrawingBytes(const LayerDrawing& d) {
    std::string out = chain::converterMarker();
    // A DXF group is two lines, the code and then its value.
    auto pair = [&](const char* code, const std::string& value) {
        out += code;
        out += "\r\n";
        out += value;
        out += "\r\n";
    };
    pair("  0", "SECTION");
    pair("  2", "HEADER");
    pair("  9", "$ACADVER");
    pair("  1", "AC1009");
    pair("  9", "$DWGCODEPAGE");
    pair("  3", "ANSI_1252");
    pair("  9", "$INSUNITS");
    // 4 is millimetres in DXF, the unit of the coordinates below.
    pair(" 70", "     4");
    pair("  0", "ENDSEC");
    pair("  0", "SECTION");
    pair("  2", "ENTITIES");
    // Only the name inside the entities is cut; the file name keeps the whole layer name.
    const std::string layer = cutCp1252(d.layer, kMaxEntityLayerBytes);
    const std::string color = platform::formatC("%6d", d.color);
    for (const Segment& s : d.lines) {
        pair("  0", "LINE");
        pair("  8", layer);
        pair(" 62", color);
        pair(" 10", fixed2(s.x1));
        pair(" 20", fixed2(s.y1));
        pair(" 30", "0.00");
        pair(" 11", fixed2(s.x2));
        pair(" 21", fixed2(s.y2));
        pair(" 31", "0.00");
    }
    pair("  0", "ENDSEC");
    pair("  0", "EOF");
    return out;
}

SplitResult convertDrawing(const std::string& dxfFile, const std::string& workFolder) {
    SplitResult result;
    // A list must never describe the drawings of an earlier run, not even after a failure.
    const std::string folder = platform::resolvePath(workFolder);
    const std::string layersIni = (fs::path(folder) / "layers.ini").string();
    std::error_code ec;
    // Has to come before the removal, so that nothing is deleted through a link.
    if (chain::isLinkedFolder(folder)) {
        result.error = chain::kLinkedWorkFolderMessage;
        return result;
    }
    fs::remove(layersIni, ec);

    const dxf::ReadResult read = dxf::readDrawingFile(platform::resolvePath(dxfFile));
    if (!read.ok()) {
        result.error = read.error;
        return result;
    }
    // Replaces the whole result, so the reader's warnings can only be added afterwards. They are
    // added to a failed result as well.
    result = splitDrawing(*read.drawing);
    for (const std::string& w : read.drawing->warnings) result.notes.push_back("Zeichnung: " + w);
    if (!result.ok) return result;

    fs::create_directories(folder, ec);
    // Decides instead of ec, since a folder that exists already is just as good.
    if (!fs::is_directory(folder)) {
        result.ok = false;
        result.error = "Arbeitsordner " + workFolder + " kann nicht angelegt werden.";
        return result;
    }
    std::vector<chain::LayerListEntry> entries;
    try {
        for (const LayerDrawing& d : result.drawings) {
            // Checked right before writing; the exception is caught below and becomes the result's
            // error like a failed write.
            if (!chain::isWorkFolderFileName(d.fileName)) throw platform::FileError("Dateiname " + d.fileName);
            platform::writeFileReplacing(platform::resolvePath(folder + "/" + d.fileName),
                                         layerDrawingBytes(d), false);
            if (d.listed) entries.push_back({d.layer, std::to_string(d.color)});
        }
    } catch (const platform::FileError& e) {
        result.ok = false;
        result.error = e.what();
        return result;
    }
    // Written last, so a new list appears only when every drawing it names is on disk. After a
    // failure in the loop, the files written so far stay, but without a list.
    if (!chain::writeLayerList(layersIni, entries)) {
        result.ok = false;
        result.error = "Layerliste " + layersIni + " kann nicht geschrieben werden.";
    }
    return result;
}

} // namespace dxfconvert
