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
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <span>
#include <string_view>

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

// The open chains of a layer, ready to be joined: their end points sorted by the grid cell they
// lie in (the cells in Z order), and the chains' nodes in one block in the order of their first end.
// Pieces that lie near each other lie near each other in memory, so a walk along an outline stays
// in one part of the tables however the drawing lists its pieces. A cell is many times the
// tolerance wide: the points a point meets lie in its own cell or, near a border, in up to three
// more, and joining never compares every pair.
class LayerPieces {
public:
    struct End {
        std::uint64_t cell;
        double x, y;
        std::uint32_t chain; // in the block's order
        bool back;           // the chain's last node (else its first)
    };
    static constexpr std::uint32_t kNone = UINT32_MAX;

    explicit LayerPieces(const std::vector<Chain>& chains) : m_block(chains.size(), kNone) {
        m_ends.reserve(2 * chains.size());
        for (std::size_t i = 0; i < chains.size(); ++i)
            for (const bool back : {false, true}) {
                const Node& p = back ? chains[i].back() : chains[i].front();
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue; // such a point meets nothing
                m_x0 = std::min(m_x0, p.x), m_y0 = std::min(m_y0, p.y);
                m_ends.push_back({0, p.x, p.y, static_cast<std::uint32_t>(i), back});
            }
        for (End& e : m_ends)
            e.cell = Key(Column(e.x, m_x0), Column(e.y, m_y0));
        std::sort(m_ends.begin(), m_ends.end(), [](const End& a, const End& b) { return a.cell < b.cell; });
        for (End& e : m_ends) {
            std::uint32_t& block = m_block[e.chain];
            if (block == kNone) {
                block = static_cast<std::uint32_t>(m_drawn.size());
                m_drawn.push_back(e.chain);
            }
            e.chain = block;
        }
        // the nodes copied in the drawing's order, each chain to its place in the block
        m_first.assign(1, 0);
        for (const std::uint32_t drawn : m_drawn)
            m_first.push_back(m_first.back() + chains[drawn].size());
        m_nodes.resize(m_first.back());
        for (std::size_t i = 0; i < chains.size(); ++i)
            if (m_block[i] != kNone) std::copy(chains[i].begin(), chains[i].end(), m_nodes.begin() + m_first[m_block[i]]);
    }

    std::size_t size() const { return m_drawn.size(); }
    // The chain the drawing lists as the n-th, by its place in the block (kNone: no end to meet).
    std::uint32_t drawnAs(std::size_t n) const { return m_block[n]; }
    std::uint32_t drawnIndex(std::uint32_t chain) const { return m_drawn[chain]; }
    std::span<const Node> nodes(std::uint32_t chain) const {
        return {m_nodes.data() + m_first[chain], m_first[chain + 1] - m_first[chain]};
    }
    // Calls f with every end that meets p.
    template <class F> void meeting(const Node& p, F&& f) const {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        const std::uint32_t x0 = Column(p.x - kJoinTolerance, m_x0), x1 = Column(p.x + kJoinTolerance, m_x0);
        const std::uint32_t y0 = Column(p.y - kJoinTolerance, m_y0), y1 = Column(p.y + kJoinTolerance, m_y0);
        for (std::uint64_t cx = x0; cx <= x1; ++cx)
            for (std::uint64_t cy = y0; cy <= y1; ++cy) {
                const std::uint64_t cell = Key(static_cast<std::uint32_t>(cx), static_cast<std::uint32_t>(cy));
                auto e = std::lower_bound(m_ends.begin(), m_ends.end(), cell,
                                          [](const End& end, std::uint64_t c) { return end.cell < c; });
                for (; e != m_ends.end() && e->cell == cell; ++e)
                    if (Meet(p, {e->x, e->y, 0.0})) f(*e);
            }
    }

private:
    static constexpr double kCell = 16.0 * kJoinTolerance;
    // The cell's column from the grid's origin; far-off points share the outermost cells (they
    // still meet only what lies within reach).
    static std::uint32_t Column(double v, double origin) {
        return static_cast<std::uint32_t>(std::clamp(std::floor((v - origin) / kCell), 0.0, 4294967295.0));
    }
    static std::uint64_t Spread(std::uint32_t v) { // the bits of v at every other place
        std::uint64_t x = v;
        x = (x | x << 16) & 0x0000FFFF0000FFFFull;
        x = (x | x << 8) & 0x00FF00FF00FF00FFull;
        x = (x | x << 4) & 0x0F0F0F0F0F0F0F0Full;
        x = (x | x << 2) & 0x3333333333333333ull;
        return (x | x << 1) & 0x5555555555555555ull;
    }
    static std::uint64_t Key(std::uint32_t cx, std::uint32_t cy) { return Spread(cx) | Spread(cy) << 1; }

    std::vector<End> m_ends;
    std::vector<std::uint32_t> m_block; // by the drawing's order
    std::vector<std::uint32_t> m_drawn; // by the block's order
    std::vector<Node> m_nodes;
    std::vector<std::size_t> m_first;   // where each chain's nodes begin, and the end of the last
    double m_x0 = std::numeric_limits<double>::infinity(), m_y0 = std::numeric_limits<double>::infinity();
};

// The same piece: the same nodes and arcs, in either direction.
bool Coincident(std::span<const Node> a, std::span<const Node> b) {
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
    const LayerPieces pieces(chains);
    std::vector<bool> used(pieces.size(), false);
    for (std::size_t drawn = 0; drawn < chains.size(); ++drawn) {
        const std::uint32_t start = pieces.drawnAs(drawn);
        if (start == LayerPieces::kNone || used[start]) continue;
        used[start] = true;
        const std::span<const Node> first = pieces.nodes(start);
        Chain current(first.begin(), first.end());
        for (std::uint32_t last = start; !(current.size() > 2 && Meet(current.front(), current.back()));) {
            std::optional<LayerPieces::End> next;
            pieces.meeting(current.back(), [&](const LayerPieces::End& e) {
                if (used[e.chain] || (next && std::pair(pieces.drawnIndex(next->chain), next->back) <
                                                  std::pair(pieces.drawnIndex(e.chain), e.back)))
                    return;
                if (!Coincident(pieces.nodes(e.chain), pieces.nodes(last))) next = e;
            });
            if (!next) break;
            used[next->chain] = true;
            const std::span<const Node> piece = pieces.nodes(next->chain);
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

// The contours of a layer by the cells of a grid their bounds cover, about one contour per cell.
// A contour whose bounds cover many cells is kept once in a list of wide ones instead, which every
// point looks through: nested outlines would otherwise fill the whole grid each.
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
            const std::size_t row0 = Step(b.y0, m_all.y0, m_all.y1), row1 = Step(b.y1, m_all.y0, m_all.y1);
            const std::size_t col0 = Step(b.x0, m_all.x0, m_all.x1), col1 = Step(b.x1, m_all.x0, m_all.x1);
            if ((row1 - row0 + 1) * (col1 - col0 + 1) > kMaxCellsOfOne) {
                m_wide.push_back(i);
                continue;
            }
            for (std::size_t row = row0; row <= row1; ++row)
                for (std::size_t col = col0; col <= col1; ++col)
                    m_cells[row * m_side + col].push_back(i);
        }
    }
    // Calls `f` with every contour whose bounds may hold the point.
    template <class F>
    void forEachNear(double x, double y, F&& f) const {
        for (std::size_t i : m_cells[Step(y, m_all.y0, m_all.y1) * m_side + Step(x, m_all.x0, m_all.x1)]) f(i);
        for (std::size_t i : m_wide) f(i);
    }

private:
    static constexpr std::size_t kMaxCellsOfOne = 64;

    std::size_t Step(double v, double lo, double hi) const {
        const double t = (v - lo) / (hi - lo) * static_cast<double>(m_side);
        // a grid of no extent, or points that are no numbers, fall into the first cell
        if (!(t >= 0.0)) return 0;
        return std::min(m_side - 1, static_cast<std::size_t>(std::min(t, static_cast<double>(m_side))));
    }

    std::size_t m_side = 1;
    Bounds m_all;
    std::vector<std::vector<std::size_t>> m_cells;
    std::vector<std::size_t> m_wide;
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
            const double x = loops[i].outline.front().first, y = loops[i].outline.front().second;
            int depth = 0;
            grid.forEachNear(x, y, [&](std::size_t j) {
                if (j != i && bounds[j].holds(x, y) && std::fabs(loops[j].area) > std::fabs(loops[i].area) &&
                    Inside(loops[j], x, y))
                    ++depth;
            });
            chamber[i] = depth % 2 == 1;
        }
    }
    return chamber;
}

class DxfText {
public:
    DxfText& pair(int code, std::string_view value) {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, code);
        m_text.append(buf, r.ptr).append(1, '\n').append(value).append(1, '\n');
        return *this;
    }
    DxfText& number(int code, double value) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, value); // never the user's locale
        return pair(code, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    }
    std::string take() { return std::move(m_text.append("0\nEOF\n")); }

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
    return dxf.take();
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
