// Turning a plain CAD section into the 3D view's section drawing: pieces of the model space,
// joined into closed contours, sorted into outlines and chambers, written as one block.
#include "outside/advertisement/section_drawing.h"

#include "outside/dxfreader/curves.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_map>

namespace cutgen {

namespace {

// The view's layer pairs a converted drawing uses, one per layer of the drawing.
const std::array<const char*, 5> kPairs = {"PVC", "ALU", "STEEL", "GASKET", "GLASFASER"};
// Layers whose name alone makes the view take their geometry.
const std::array<const char*, 16> kViewLayers = {
    "PVC_OUTSIDE",     "PVC_INSIDE",        "STEEL_OUTSIDE",      "STEEL_INSIDE",
    "ALU_OUTSIDE",     "ALU_INSIDE",        "GASKET_OUTSIDE",     "GASKET_INSIDE",
    "GLASDISTANCER",   "GLASDISTANCER_WARM", "GLASFASER_OUTSIDE", "GLASFASER_INSIDE",
    "GLAS_GASKET",     "DAEMMUNG",          "FOAM",               "DICHTBAND"};
const int kPalette[][3] = {{200, 40, 40}, {40, 120, 200}, {230, 180, 40}, {60, 160, 80}, {150, 90, 180}};

RSP_MATERIAL ColouredRecord(std::size_t index, const std::string& keys) {
    RSP_MATERIAL m;
    m.id = static_cast<int32_t>(index) + 1;
    m.layerKeys = keys;
    const int* rgb = kPalette[index % std::size(kPalette)];
    m.colorRed = rgb[0], m.colorGreen = rgb[1], m.colorBlue = rgb[2];
    m.roughness = 100;
    return m;
}

// A point of a chain and the bulge of the piece that leaves it (tan of a quarter of the arc's
// angle, counter-clockwise positive; 0 straight).
struct Node {
    double x = 0.0, y = 0.0, bulge = 0.0;
};
using Chain = std::vector<Node>; // open: the last node's bulge is not used

struct Loop {
    std::string layer;
    Chain nodes; // closed: the last node's piece runs back to the first
    double area = 0.0;
    std::vector<std::pair<double, double>> outline; // chords, for the inside test
};

struct Plane { // an entity's object coordinates in the drawing plane
    dxf::Vec3 ax, ay, az;
    explicit Plane(const dxf::Vec3& extrusion) { dxf::objectAxes(extrusion, ax, ay, az); }
    Node at(double x, double y, double z, double bulge) const {
        // a plane seen from below turns arcs the other way
        return {x * ax.x + y * ay.x + z * az.x, x * ax.y + y * ay.y + z * az.y, az.z < 0.0 ? -bulge : bulge};
    }
};

bool Meet(const Node& a, const Node& b) {
    return std::hypot(a.x - b.x, a.y - b.y) <= kJoinTolerance;
}

// Pieces of the model space: chains (open or closed) per layer.
void CollectPieces(const dxf::Drawing& drawing, std::map<std::string, std::vector<Chain>>& open,
                   std::vector<Loop>& loops) {
    const auto closedLoop = [&](const std::string& layer, Chain nodes) {
        if (nodes.size() >= 2 && Meet(nodes.front(), nodes.back())) nodes.pop_back();
        if (!nodes.empty()) loops.push_back({layer, std::move(nodes), 0.0, {}});
    };
    for (const dxf::Entity& e : drawing.entities) {
        const Plane plane(e.extrusion);
        switch (e.kind) {
        case dxf::EntityKind::Line:
            open[e.layer].push_back({{e.p0.x, e.p0.y, 0.0}, {e.p1.x, e.p1.y, 0.0}});
            break;
        case dxf::EntityKind::Arc: {
            double sweep = e.endAngle - e.startAngle;
            while (sweep <= 0.0) sweep += 360.0;
            if (sweep >= 360.0) { // a whole turn: a circle
                closedLoop(e.layer, {plane.at(e.p0.x + e.radius, e.p0.y, e.p0.z, 1.0),
                                     plane.at(e.p0.x - e.radius, e.p0.y, e.p0.z, 1.0)});
                break;
            }
            const double a0 = e.startAngle * std::numbers::pi / 180.0;
            const double a1 = a0 + sweep * std::numbers::pi / 180.0;
            open[e.layer].push_back(
                {plane.at(e.p0.x + e.radius * std::cos(a0), e.p0.y + e.radius * std::sin(a0), e.p0.z,
                          std::tan(sweep * std::numbers::pi / 720.0)),
                 plane.at(e.p0.x + e.radius * std::cos(a1), e.p0.y + e.radius * std::sin(a1), e.p0.z, 0.0)});
            break;
        }
        case dxf::EntityKind::Circle:
            if (e.radius > 0.0)
                closedLoop(e.layer, {plane.at(e.p0.x + e.radius, e.p0.y, e.p0.z, 1.0),
                                     plane.at(e.p0.x - e.radius, e.p0.y, e.p0.z, 1.0)});
            break;
        case dxf::EntityKind::LwPolyline:
        case dxf::EntityKind::Polyline: {
            Chain nodes;
            const bool flat = e.kind == dxf::EntityKind::LwPolyline || (e.polylineFlags & (8 | 16 | 64)) == 0;
            for (const dxf::Vertex& v : e.vertices)
                nodes.push_back(flat ? plane.at(v.point.x, v.point.y, e.elevation, v.bulge)
                                     : Node{v.point.x, v.point.y, 0.0});
            if (e.closed)
                closedLoop(e.layer, std::move(nodes));
            else if (nodes.size() >= 2)
                open[e.layer].push_back(std::move(nodes));
            break;
        }
        case dxf::EntityKind::Ellipse:
        case dxf::EntityKind::Spline: {
            Chain nodes;
            for (const dxf::Vec3& p : dxf::flattenCurve(e))
                nodes.push_back({p.x, p.y, 0.0});
            if (nodes.size() >= 3 && Meet(nodes.front(), nodes.back()))
                closedLoop(e.layer, std::move(nodes));
            else if (nodes.size() >= 2)
                open[e.layer].push_back(std::move(nodes));
            break;
        }
        default:
            break; // inserts, texts, hatches, dimensions
        }
    }
}

// The end points of a layer's open chains, kept by the grid cell they lie in, in one flat table
// (open addressing; the ends of a cell linked in one array). A cell is many times the tolerance
// wide, so the points a point meets lie in its own cell or, near a border, in up to three more:
// joining never compares every pair.
class EndIndex {
public:
    struct End {
        std::uint32_t chain;
        bool back; // the chain's last node (else its first)
        double x, y;
        std::uint32_t next = kNone; // the next end of the same cell
    };

    explicit EndIndex(const std::vector<Chain>& chains) {
        std::size_t size = 16;
        while (size < 4 * chains.size()) size *= 2;
        m_slots.resize(size);
        m_ends.reserve(2 * chains.size());
        for (std::size_t i = 0; i < chains.size(); ++i)
            for (const bool back : {false, true}) {
                const Node& p = back ? chains[i].back() : chains[i].front();
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue; // such a point meets nothing
                Slot& slot = find(Coordinate(p.x), Coordinate(p.y));
                m_ends.push_back({static_cast<std::uint32_t>(i), back, p.x, p.y, slot.head});
                slot.head = static_cast<std::uint32_t>(m_ends.size() - 1);
            }
    }
    // Calls f with every end that meets p.
    template <class F> void meeting(const Node& p, F&& f) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        const std::int64_t x0 = Coordinate(p.x - kJoinTolerance), x1 = Coordinate(p.x + kJoinTolerance);
        const std::int64_t y0 = Coordinate(p.y - kJoinTolerance), y1 = Coordinate(p.y + kJoinTolerance);
        for (std::int64_t cx = x0; cx <= x1; ++cx)
            for (std::int64_t cy = y0; cy <= y1; ++cy)
                for (std::uint32_t e = find(cx, cy).head; e != kNone; e = m_ends[e].next)
                    if (Meet(p, {m_ends[e].x, m_ends[e].y, 0.0})) f(m_ends[e]);
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr double kCell = 16.0 * kJoinTolerance;
    struct Slot {
        std::int64_t x = 0, y = 0;
        std::uint32_t head = kNone; // kNone: a free slot
    };
    static std::int64_t Coordinate(double v) {
        // far-off points share the outermost cells; they still meet only what lies within reach
        return static_cast<std::int64_t>(std::clamp(std::floor(v / kCell), -4.0e18, 4.0e18));
    }
    // The cell's slot: its own, or the free one where it would go.
    Slot& find(std::int64_t x, std::int64_t y) {
        std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(y);
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull; // both coordinates mixed into every bit
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = (h ^ (h >> 31)) & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (slot.head == kNone || (slot.x == x && slot.y == y)) {
                slot.x = x, slot.y = y;
                return slot;
            }
        }
    }

    std::vector<Slot> m_slots; // at most a quarter used: a free slot is never far
    std::vector<End> m_ends;
};

// The same piece: the same nodes and arcs, in either direction.
bool Coincident(const Chain& a, const Chain& b) {
    const std::size_t n = a.size();
    if (b.size() != n) return false;
    constexpr double kSameBulge = 1e-6;
    bool forward = true, backward = true;
    for (std::size_t i = 0; i < n && (forward || backward); ++i) {
        const bool last = i + 1 == n;
        forward = forward && Meet(a[i], b[i]) && (last || std::fabs(a[i].bulge - b[i].bulge) <= kSameBulge);
        // run backwards, the piece from b[n-2-i] to b[n-1-i] turns the other way
        backward = backward && Meet(a[i], b[n - 1 - i]) && (last || std::fabs(a[i].bulge + b[n - 2 - i].bulge) <= kSameBulge);
    }
    return forward || backward;
}

// Joins the open chains of one layer end to end; a chain that comes back to its start is a loop.
// Where several chains meet, the first of them in the drawing's order is taken, but never one lying
// on the piece just added: a piece drawn twice would only lead back and close nothing.
void JoinChains(const std::string& layer, const std::vector<Chain>& chains, std::vector<Loop>& loops) {
    EndIndex ends(chains);
    std::vector<bool> used(chains.size(), false);
    for (std::size_t start = 0; start < chains.size(); ++start) {
        if (used[start]) continue;
        used[start] = true;
        Chain current = chains[start];
        for (std::size_t last = start; !(current.size() > 2 && Meet(current.front(), current.back()));) {
            std::optional<EndIndex::End> next;
            ends.meeting(current.back(), [&](const EndIndex::End& e) {
                if (used[e.chain] || (next && std::pair(next->chain, next->back) < std::pair(e.chain, e.back))) return;
                if (!Coincident(chains[e.chain], chains[last])) next = e;
            });
            if (!next) break;
            used[next->chain] = true;
            const Chain& piece = chains[next->chain];
            if (next->back) { // run backwards: each arc turns the other way
                for (std::size_t k = piece.size() - 1; k-- > 0;) {
                    current.back().bulge = -piece[k].bulge;
                    current.push_back({piece[k].x, piece[k].y, 0.0});
                }
            } else {
                current.back().bulge = piece.front().bulge;
                current.insert(current.end(), std::next(piece.begin()), piece.end());
            }
            last = next->chain;
        }
        if (current.size() > 2 && Meet(current.front(), current.back())) {
            current.pop_back();
            loops.push_back({layer, std::move(current), 0.0, {}});
        }
    }
}

// Chords of the loop's pieces and its signed area.
void Trace(Loop& loop) {
    const std::size_t n = loop.nodes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Node& a = loop.nodes[i];
        const Node& b = loop.nodes[(i + 1) % n];
        const int steps = a.bulge == 0.0 ? 1 : 16;
        const double angle = 4.0 * std::atan(a.bulge);
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        for (int s = 0; s < steps; ++s) {
            if (steps == 1 || chord == 0.0) {
                loop.outline.emplace_back(a.x, a.y);
                break;
            }
            // a point of the arc: from the chord's middle, along its normal by the arc's height
            const double t = static_cast<double>(s) / steps;
            const double r = chord / (2.0 * std::sin(angle / 2.0));
            const double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
            const double d = r * std::cos(angle / 2.0); // centre off the chord's middle, to the left
            const double cx = mx - (b.y - a.y) / chord * d, cy = my + (b.x - a.x) / chord * d;
            const double a0 = std::atan2(a.y - cy, a.x - cx);
            loop.outline.emplace_back(cx + std::fabs(r) * std::cos(a0 + t * angle),
                                      cy + std::fabs(r) * std::sin(a0 + t * angle));
        }
    }
    double twice = 0.0;
    for (std::size_t i = 0; i < loop.outline.size(); ++i) {
        const auto& [x0, y0] = loop.outline[i];
        const auto& [x1, y1] = loop.outline[(i + 1) % loop.outline.size()];
        twice += x0 * y1 - x1 * y0;
    }
    loop.area = twice / 2.0;
}

bool Inside(const Loop& loop, double x, double y) {
    bool in = false;
    const auto& p = loop.outline;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].second > y) != (p[j].second > y) &&
            x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) + p[i].first)
            in = !in;
    return in;
}

// The loops' bounds, and a grid over them per layer: the loops that may hold a point are those
// listed in the point's cell, so the chamber test never compares every pair.
struct Bounds {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    bool holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Bounds BoundsOf(const Loop& loop) {
    Bounds b{loop.outline.front().first, loop.outline.front().second, loop.outline.front().first,
             loop.outline.front().second};
    for (const auto& [x, y] : loop.outline)
        b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    return b;
}

class BoundsGrid {
public:
    BoundsGrid(const std::vector<Bounds>& bounds, const std::vector<std::size_t>& members) {
        m_side = std::max<std::size_t>(1, static_cast<std::size_t>(std::sqrt(static_cast<double>(members.size()))));
        m_all = bounds[members.front()];
        for (std::size_t i : members)
            m_all = {std::min(m_all.x0, bounds[i].x0), std::min(m_all.y0, bounds[i].y0),
                     std::max(m_all.x1, bounds[i].x1), std::max(m_all.y1, bounds[i].y1)};
        m_cells.resize(m_side * m_side);
        for (std::size_t i : members) {
            const Bounds& b = bounds[i];
            for (std::size_t row = Step(b.y0, m_all.y0, m_all.y1); row <= Step(b.y1, m_all.y0, m_all.y1); ++row)
                for (std::size_t col = Step(b.x0, m_all.x0, m_all.x1); col <= Step(b.x1, m_all.x0, m_all.x1); ++col)
                    m_cells[row * m_side + col].push_back(i);
        }
    }
    const std::vector<std::size_t>& at(double x, double y) const {
        return m_cells[Step(y, m_all.y0, m_all.y1) * m_side + Step(x, m_all.x0, m_all.x1)];
    }

private:
    std::size_t Step(double v, double lo, double hi) const {
        const double t = (v - lo) / (hi - lo) * static_cast<double>(m_side);
        // a grid of no extent, or points that are no numbers, fall into the first cell
        if (!(t >= 0.0)) return 0;
        return std::min(m_side - 1, static_cast<std::size_t>(std::min(t, static_cast<double>(m_side))));
    }

    std::size_t m_side = 1;
    Bounds m_all;
    std::vector<std::vector<std::size_t>> m_cells;
};

// A contour inside an odd number of larger ones of its layer is a chamber.
std::vector<bool> Chambers(const std::vector<Loop>& loops) {
    std::vector<Bounds> bounds;
    bounds.reserve(loops.size());
    std::map<std::string, std::vector<std::size_t>> byLayer;
    for (std::size_t i = 0; i < loops.size(); ++i) {
        bounds.push_back(BoundsOf(loops[i]));
        byLayer[loops[i].layer].push_back(i);
    }
    std::vector<bool> chamber(loops.size(), false);
    for (const auto& [layer, members] : byLayer) {
        const BoundsGrid grid(bounds, members);
        for (std::size_t i : members) {
            const auto [x, y] = loops[i].outline.front();
            int depth = 0;
            for (std::size_t j : grid.at(x, y))
                if (j != i && bounds[j].holds(x, y) && std::fabs(loops[j].area) > std::fabs(loops[i].area) &&
                    Inside(loops[j], x, y))
                    ++depth;
            chamber[i] = depth % 2 == 1;
        }
    }
    return chamber;
}

class DxfText {
public:
    DxfText& pair(int code, const std::string& value) {
        m_text += std::to_string(code) + "\n" + value + "\n";
        return *this;
    }
    DxfText& number(int code, double value) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value); // never the user's locale
        return pair(code, std::string(buf, r.ptr));
    }
    std::string str() const { return m_text + "0\nEOF\n"; }

private:
    std::string m_text;
};

const char* const kBlock = "SCHNITT";

std::string WriteSection(const std::vector<Loop>& loops, const std::map<std::string, std::string>& pairOf,
                         const std::vector<bool>& chamber) {
    DxfText dxf;
    dxf.pair(0, "SECTION").pair(2, "TABLES").pair(0, "TABLE").pair(2, "LAYER");
    std::vector<std::string> layers = {"0"};
    for (const auto& [source, pair] : pairOf)
        for (const char* side : {"_OUTSIDE", "_INSIDE"})
            layers.push_back(pair + side);
    for (const std::string& name : layers)
        dxf.pair(0, "LAYER").pair(2, name).pair(70, "0").pair(62, "7");
    dxf.pair(0, "ENDTAB").pair(0, "ENDSEC");
    dxf.pair(0, "SECTION").pair(2, "BLOCKS").pair(0, "BLOCK").pair(8, "0").pair(2, kBlock).pair(70, "0");
    dxf.number(10, 0.0).number(20, 0.0).number(30, 0.0).pair(3, kBlock);
    for (std::size_t i = 0; i < loops.size(); ++i) {
        const Loop& loop = loops[i];
        dxf.pair(0, "LWPOLYLINE").pair(8, pairOf.at(loop.layer) + (chamber[i] ? "_INSIDE" : "_OUTSIDE"));
        dxf.pair(90, std::to_string(loop.nodes.size())).pair(70, "1");
        for (const Node& n : loop.nodes) {
            dxf.number(10, n.x).number(20, n.y);
            if (n.bulge != 0.0) dxf.number(42, n.bulge);
        }
    }
    dxf.pair(0, "ENDBLK").pair(8, "0").pair(0, "ENDSEC");
    dxf.pair(0, "SECTION").pair(2, "ENTITIES").pair(0, "INSERT").pair(8, "0").pair(2, kBlock);
    dxf.number(10, 0.0).number(20, 0.0).number(30, 0.0).pair(0, "ENDSEC");
    return dxf.str();
}

} // namespace

bool IsViewSection(const dxf::Drawing& drawing) {
    const bool insertOnZero = std::any_of(drawing.entities.begin(), drawing.entities.end(), [](const dxf::Entity& e) {
        return e.kind == dxf::EntityKind::Insert && e.layer == "0" && e.blockName != "BASEPOINT";
    });
    const bool viewLayer = std::any_of(drawing.layers.begin(), drawing.layers.end(), [](const dxf::Layer& l) {
        return std::find(kViewLayers.begin(), kViewLayers.end(), l.name) != kViewLayers.end() ||
               l.name.find("GLAS_G") != std::string::npos || l.name.find("GLAS_P") != std::string::npos ||
               l.name.find("GLAS_S") != std::string::npos;
    });
    return insertOnZero && viewLayer;
}

SectionImage MakeSectionImage(const dxf::Drawing& drawing, const std::string& bytes) {
    SectionImage section;
    if (IsViewSection(drawing)) {
        section.image = bytes;
        for (const dxf::Layer& layer : drawing.layers)
            section.materials.push_back(ColouredRecord(section.materials.size(), "#" + layer.name + "#"));
        return section;
    }
    section.converted = true;
    std::map<std::string, std::vector<Chain>> open;
    std::vector<Loop> loops;
    CollectPieces(drawing, open, loops);
    for (auto& [layer, chains] : open)
        JoinChains(layer, chains, loops);
    for (Loop& loop : loops)
        Trace(loop);
    std::erase_if(loops, [](const Loop& l) { return std::fabs(l.area) <= kJoinTolerance * kJoinTolerance; });

    const std::vector<bool> chamber = Chambers(loops);
    // the view's pairs, given to the layers in the order the drawing lists them, then to layers
    // the table lacks in the order of their first contour
    std::set<std::string> withLoops;
    for (const Loop& loop : loops)
        withLoops.insert(loop.layer);
    std::vector<std::string> order;
    for (const dxf::Layer& layer : drawing.layers)
        if (withLoops.erase(layer.name)) order.push_back(layer.name);
    for (const Loop& loop : loops)
        if (withLoops.erase(loop.layer)) order.push_back(loop.layer);
    std::map<std::string, std::string> pairOf;
    for (const std::string& layer : order) {
        const std::size_t index = pairOf.size();
        const std::string pair = kPairs[index % kPairs.size()];
        pairOf[layer] = pair;
        if (index < kPairs.size())
            section.materials.push_back(ColouredRecord(index, "#" + pair + "_OUTSIDE#" + pair + "_INSIDE#"));
    }
    section.contours = loops.size();
    section.image = WriteSection(loops, pairOf, chamber);
    return section;
}

} // namespace cutgen
