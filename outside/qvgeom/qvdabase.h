// The CAD drawing database: layers, block definitions with their base points and entities, read
// from a DXF drawing held in memory.
#pragma once

#include "outside/qvgeom/qvgeom.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr int QV_TABLE_LAYER = 5;

enum QV_EntityKind {
    QV_ENT_OTHER = 0,
    QV_ENT_LINE = 1,
    QV_ENT_ARC = 2,
    QV_ENT_CIRCLE = 3,
    QV_ENT_POLYLINE = 4,
    QV_ENT_TEXT = 5,
    QV_ENT_ELLIPSE = 6,
    QV_ENT_SPLINE = 7,
    QV_ENT_INSERT = 12,
};

// A table object; here a layer.
class QV_C_TOType {
public:
    explicit QV_C_TOType(QV_C_String name) : m_name(std::move(name)) {}
    const QV_C_String& GetName() const { return m_name; }

private:
    QV_C_String m_name;
};

class QV_C_TabBlockDef;

class QV_C_Entity {
public:
    QV_C_Entity(QV_C_TOType* layer, int kind) : m_layer(layer), m_kind(kind) {}
    virtual ~QV_C_Entity() = default;

    QV_C_TOType* GetLayer() const { return m_layer; }
    int GetKind() const { return m_kind; }
    // The inserted block, null for anything but a resolved insert.
    virtual QV_C_TabBlockDef* GetBlockDef() const { return nullptr; }
    // A new copy of the geometry in the entity's own coordinates, null when it has none; the caller
    // deletes it. GetMatrix maps those coordinates into the entity's container.
    QV_C_Curve* NewCurve() const { return m_curve ? m_curve->Clone() : nullptr; }
    const QV_C_Matrix44& GetMatrix() const { return m_matrix; }

    void SetGeometry(std::unique_ptr<QV_C_Curve> curve, const QV_C_Matrix44& matrix) {
        m_curve = std::move(curve);
        m_matrix = matrix;
    }

private:
    QV_C_TOType* m_layer;
    int m_kind;
    std::unique_ptr<QV_C_Curve> m_curve;
    QV_C_Matrix44 m_matrix;
};

class QV_C_EntInsert : public QV_C_Entity {
public:
    QV_C_EntInsert(QV_C_TOType* layer, QV_C_TabBlockDef* block) : QV_C_Entity(layer, QV_ENT_INSERT), m_block(block) {}

    QV_C_TabBlockDef* GetBlockDef() const override { return m_block; }
    const QV_C_Vector& GetPosition() const { return m_position; }
    void GetScale(double& x, double& y, double& z) const {
        x = m_scale.x;
        y = m_scale.y;
        z = m_scale.z;
    }
    double GetRotation() const { return m_rotation; } // radians
    const QV_C_Vector& GetExtrusion() const { return m_extrusion; }
    // A MINSERT repeats the block in a grid of columns and rows, spaced along the insert's own
    // (turned) axes; a plain insert is a grid of one.
    int GetColumnCount() const { return m_columns; }
    int GetRowCount() const { return m_rows; }
    // The insert position of one cell of the grid.
    QV_C_Vector GetCellPosition(int column, int row) const;

    // Block coordinates into the insert's container: the base point to the origin, scaled, turned
    // about z, moved to the position, then carried out of the extrusion's object coordinates.
    static QV_C_Matrix44 GetIcsToWcsMatrix(double sx, double sy, double sz, double rotation,
                                           const QV_C_Vector& position, const QV_C_Vector& extrusion,
                                           const QV_C_Vector& basePoint);

    QV_C_Vector m_position;
    QV_C_Vector m_scale{1.0, 1.0, 1.0};
    double m_rotation = 0.0;
    QV_C_Vector m_extrusion{0.0, 0.0, 1.0};
    int m_columns = 1;
    int m_rows = 1;
    double m_columnSpacing = 0.0;
    double m_rowSpacing = 0.0;

private:
    QV_C_TabBlockDef* m_block;
};

struct QV_C_EntityIterator {
    std::size_t next = 0;
};

struct QV_C_TableIterator {
    int kind = 0;
    std::size_t next = 0;
};

class QV_C_TabBlockDef {
public:
    explicit QV_C_TabBlockDef(QV_C_String name, const QV_C_Vector& basePoint)
        : m_name(std::move(name)), m_basePoint(basePoint) {}

    const QV_C_String& GetName() const { return m_name; }
    const QV_C_Vector& GetBasePoint() const { return m_basePoint; }
    QV_C_EntityIterator GetEntityIterator() const { return {}; }
    QV_C_Entity* GetNextEntityDefRef(QV_C_EntityIterator& it) const {
        return it.next < m_entities.size() ? m_entities[it.next++].get() : nullptr;
    }

    std::vector<std::unique_ptr<QV_C_Entity>> m_entities;

private:
    QV_C_String m_name;
    QV_C_Vector m_basePoint;
};

class QV_C_DataBase {
public:
    // Neither a font callback nor user data is used.
    explicit QV_C_DataBase(void* fontCallback = nullptr, void* userData = nullptr);
    ~QV_C_DataBase();
    QV_C_DataBase(const QV_C_DataBase&) = delete;
    QV_C_DataBase& operator=(const QV_C_DataBase&) = delete;

    QV_C_TableIterator GetTableIterator(int kind) const { return {kind, 0}; }
    QV_C_TOType* GetNextLayerRef(QV_C_TableIterator& it) const;
    QV_C_EntityIterator GetEntityIterator() const { return {}; }
    QV_C_Entity* GetNextEntityRef(QV_C_EntityIterator& it) const;

    // Filled by the drawing stream.
    std::vector<std::unique_ptr<QV_C_TOType>> m_layers;
    std::vector<std::unique_ptr<QV_C_TabBlockDef>> m_blocks;
    std::vector<std::unique_ptr<QV_C_Entity>> m_entities;
};

// Drawings referenced from outside; none are resolved.
class QV_C_XrefManager {};

class QV_C_DbStream {
public:
    // The name says which drawing the bytes are; it is kept for messages only.
    QV_C_DbStream(QV_C_DataBase& database, const QV_C_String& name, QV_C_XrefManager& xrefs);

    // Reads a DXF drawing image into the database; true when it was read. The callback and user
    // data arguments are not used.
    bool AdMemRead(const void* image, uint32_t size, void* callback1 = nullptr, void* user1 = nullptr,
                   void* callback2 = nullptr, void* user2 = nullptr);
    const std::string& GetErrorText() const { return m_error; }

private:
    QV_C_DataBase& m_database;
    QV_C_String m_name;
    QV_C_XrefManager& m_xrefs;
    std::string m_error;
};
