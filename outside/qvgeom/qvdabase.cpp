#include "outside/qvgeom/qvdabase.h"

#include "outside/dxfreader/curves.h"
#include "outside/dxfreader/dxfreader.h"

#include <numbers>
#include <unordered_map>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

QV_C_Vector vec(const dxf::Vec3& v) { return {v.x, v.y, v.z}; }

QV_C_Matrix44 objectMatrix(const dxf::Vec3& extrusion) {
    dxf::Vec3 ax, ay, az;
    dxf::objectAxes(extrusion, ax, ay, az);
    return QV_C_Matrix44::FromAxes(vec(ax), vec(ay), vec(az), {});
}

// One polyline segment from a to b; a bulge makes it an arc (tan of a quarter of its angle,
// positive counter-clockwise).
void addSegment(QV_C_PolyCurve& poly, const QV_C_Vector& a, const QV_C_Vector& b, double bulge) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::sqrt(dx * dx + dy * dy);
    if (std::fabs(bulge) < 1e-12 || !(chord > 0.0)) {
        poly.Add(QV_C_Line(a, b));
        return;
    }
    const double angle = 4.0 * std::atan(bulge);
    const double half = angle / 2.0;
    const double toCentre = (chord / 2.0) / std::tan(half);
    const QV_C_Vector left(-dy / chord, dx / chord, 0.0);
    const QV_C_Vector centre = QV_C_Vector((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, a.z) + left * toCentre;
    const QV_C_Vector u = a - centre;
    const QV_C_Vector v(-u.y, u.x, 0.0);
    poly.Add(QV_C_Arc(centre, u, v, 0.0, angle));
}

std::unique_ptr<QV_C_Curve> polylineCurve(const dxf::Entity& e, bool planar) {
    const std::size_t n = e.vertices.size();
    if (n < 2)
        return nullptr;
    auto poly = std::make_unique<QV_C_PolyCurve>();
    auto point = [&](std::size_t i) {
        const dxf::Vec3& p = e.vertices[i].point;
        return planar ? QV_C_Vector(p.x, p.y, e.elevation) : vec(p);
    };
    const std::size_t segments = e.closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t j = (i + 1) % n;
        if (planar)
            addSegment(*poly, point(i), point(j), e.vertices[i].bulge);
        else
            poly->Add(QV_C_Line(point(i), point(j)));
    }
    return poly;
}

double sweepOf(double startDeg, double endDeg) {
    double sweep = std::fmod(endDeg - startDeg, 360.0);
    if (!(sweep > 0.0))
        sweep += 360.0;
    return sweep * kDegree;
}

class Builder {
public:
    Builder(const dxf::Drawing& drawing, QV_C_DataBase& db) : m_drawing(drawing), m_db(db) {}

    void run() {
        for (const dxf::Layer& l : m_drawing.layers) {
            m_db.m_layers.push_back(std::make_unique<QV_C_TOType>(QV_C_String(l.name)));
            m_layerOf.emplace(l.name, m_db.m_layers.back().get());
        }
        for (const dxf::Block& b : m_drawing.blocks) {
            m_db.m_blocks.push_back(std::make_unique<QV_C_TabBlockDef>(QV_C_String(b.name), vec(b.basePoint)));
            m_blockOf.emplace(b.name, m_db.m_blocks.back().get());
            m_blockOfUpper.emplace(upper(b.name), m_db.m_blocks.back().get());
        }
        for (std::size_t i = 0; i < m_drawing.blocks.size(); ++i)
            for (const dxf::Entity& e : m_drawing.blocks[i].entities)
                m_db.m_blocks[i]->m_entities.push_back(make(e));
        for (const dxf::Entity& e : m_drawing.entities)
            m_db.m_entities.push_back(make(e));
    }

private:
    // Entities name their layer byte for byte; the reader lists every name an entity uses.
    QV_C_TOType* layer(const std::string& name) const {
        const auto it = m_layerOf.find(name);
        return it == m_layerOf.end() ? nullptr : it->second;
    }

    // Block names as the CAD programs compare them: exactly first, then without ASCII case.
    QV_C_TabBlockDef* block(const std::string& name) const {
        if (const auto it = m_blockOf.find(name); it != m_blockOf.end())
            return it->second;
        const auto it = m_blockOfUpper.find(upper(name));
        return it == m_blockOfUpper.end() ? nullptr : it->second;
    }

    static std::string upper(std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return s;
    }

    std::unique_ptr<QV_C_Entity> make(const dxf::Entity& e) {
        QV_C_TOType* on = layer(e.layer);
        if (e.kind == dxf::EntityKind::Insert) {
            auto insert = std::make_unique<QV_C_EntInsert>(on, block(e.blockName));
            insert->m_position = vec(e.p0);
            insert->m_scale = vec(e.scale);
            insert->m_rotation = e.rotation * kDegree;
            insert->m_extrusion = vec(e.extrusion);
            insert->m_columns = std::max(1, e.columnCount);
            insert->m_rows = std::max(1, e.rowCount);
            insert->m_columnSpacing = std::isfinite(e.columnSpacing) ? e.columnSpacing : 0.0;
            insert->m_rowSpacing = std::isfinite(e.rowSpacing) ? e.rowSpacing : 0.0;
            return insert;
        }
        std::unique_ptr<QV_C_Curve> curve;
        QV_C_Matrix44 matrix;
        int kind = QV_ENT_OTHER;
        switch (e.kind) {
        case dxf::EntityKind::Line:
            kind = QV_ENT_LINE;
            curve = std::make_unique<QV_C_Line>(vec(e.p0), vec(e.p1)); // world coordinates
            break;
        case dxf::EntityKind::Arc:
            kind = QV_ENT_ARC;
            curve = std::make_unique<QV_C_Arc>(
                QV_C_Arc::Circular(vec(e.p0), e.radius, e.startAngle * kDegree, sweepOf(e.startAngle, e.endAngle)));
            matrix = objectMatrix(e.extrusion);
            break;
        case dxf::EntityKind::Circle:
            kind = QV_ENT_CIRCLE;
            curve = std::make_unique<QV_C_Arc>(QV_C_Arc::Circular(vec(e.p0), e.radius, 0.0, 2.0 * std::numbers::pi));
            matrix = objectMatrix(e.extrusion);
            break;
        case dxf::EntityKind::LwPolyline:
            kind = QV_ENT_POLYLINE;
            curve = polylineCurve(e, true);
            matrix = objectMatrix(e.extrusion);
            break;
        case dxf::EntityKind::Polyline:
            kind = QV_ENT_POLYLINE;
            if ((e.polylineFlags & (16 | 64)) != 0)
                break; // meshes are no outlines
            if ((e.polylineFlags & 8) != 0) {
                curve = polylineCurve(e, false);
            } else {
                curve = polylineCurve(e, true);
                matrix = objectMatrix(e.extrusion);
            }
            break;
        case dxf::EntityKind::Ellipse:
        case dxf::EntityKind::Spline: {
            kind = e.kind == dxf::EntityKind::Ellipse ? QV_ENT_ELLIPSE : QV_ENT_SPLINE;
            // chords in world coordinates, as the converter makes them
            const std::vector<dxf::Vec3> points = dxf::flattenCurve(e);
            if (points.size() < 2)
                break;
            auto poly = std::make_unique<QV_C_PolyCurve>();
            for (std::size_t i = 1; i < points.size(); ++i)
                poly->Add(QV_C_Line(vec(points[i - 1]), vec(points[i])));
            curve = std::move(poly);
            break;
        }
        case dxf::EntityKind::Text:
        case dxf::EntityKind::MText:
        case dxf::EntityKind::Attrib:
            kind = QV_ENT_TEXT;
            break;
        default:
            break;
        }
        auto entity = std::make_unique<QV_C_Entity>(on, kind);
        entity->SetGeometry(std::move(curve), matrix);
        return entity;
    }

    const dxf::Drawing& m_drawing;
    QV_C_DataBase& m_db;
    std::unordered_map<std::string, QV_C_TOType*> m_layerOf;
    std::unordered_map<std::string, QV_C_TabBlockDef*> m_blockOf; // first of each name
    std::unordered_map<std::string, QV_C_TabBlockDef*> m_blockOfUpper;
};

} // namespace

QV_C_Matrix44 QV_C_EntInsert::GetIcsToWcsMatrix(double sx, double sy, double sz, double rotation,
                                                 const QV_C_Vector& position, const QV_C_Vector& extrusion,
                                                 const QV_C_Vector& basePoint) {
    QV_C_Matrix44 m;
    QV_C_Vector toOrigin = basePoint;
    m.Translate(toOrigin.Negate());
    m.Scale(sx, sy, sz);
    m.RotateZ(rotation);
    m.Translate(position);
    m.Mult(objectMatrix({extrusion.x, extrusion.y, extrusion.z}));
    return m;
}

QV_C_Vector QV_C_EntInsert::GetCellPosition(int column, int row) const {
    const double dx = column * m_columnSpacing, dy = row * m_rowSpacing;
    const double c = std::cos(m_rotation), s = std::sin(m_rotation);
    return QV_C_Vector(m_position.x + c * dx - s * dy, m_position.y + s * dx + c * dy, m_position.z);
}

QV_C_DataBase::QV_C_DataBase(void*, void*) {}

QV_C_DataBase::~QV_C_DataBase() = default;

QV_C_TOType* QV_C_DataBase::GetNextLayerRef(QV_C_TableIterator& it) const {
    if (it.kind != QV_TABLE_LAYER || it.next >= m_layers.size())
        return nullptr;
    return m_layers[it.next++].get();
}

QV_C_Entity* QV_C_DataBase::GetNextEntityRef(QV_C_EntityIterator& it) const {
    return it.next < m_entities.size() ? m_entities[it.next++].get() : nullptr;
}

QV_C_DbStream::QV_C_DbStream(QV_C_DataBase& database, const QV_C_String& name, QV_C_XrefManager& xrefs)
    : m_database(database), m_name(name), m_xrefs(xrefs) {}

bool QV_C_DbStream::AdMemRead(const void* image, uint32_t size, void*, void*, void*, void*) {
    (void)m_xrefs;
    if (image == nullptr || size == 0) {
        m_error = m_name.str() + ": empty drawing image";
        return false;
    }
    const dxf::ReadResult r = dxf::readDrawing(std::string_view(static_cast<const char*>(image), size));
    if (!r.ok()) {
        m_error = m_name.str() + ": " + r.error;
        return false;
    }
    Builder(*r.drawing, m_database).run();
    return true;
}
