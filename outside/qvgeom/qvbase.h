// Base types of the CAD geometry layer: text, vectors, 4 x 4 matrices and arrays.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text. Comparisons and Find are exact, with case.
class QV_C_String {
public:
    QV_C_String() = default;
    QV_C_String(const char* text) : m_text(text ? text : "") {}
    QV_C_String(std::string text) : m_text(std::move(text)) {}

    bool operator==(const QV_C_String& other) const { return m_text == other.m_text; }
    bool operator!=(const QV_C_String& other) const { return m_text != other.m_text; }
    bool operator==(const char* text) const { return m_text == (text ? text : ""); }
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator<(const QV_C_String& other) const { return m_text < other.m_text; }
    // Byte position of the first occurrence, -1 when the text does not occur.
    int Find(const char* text) const;
    bool IsEmpty() const { return m_text.empty(); }
    const char* c_str() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }

private:
    std::string m_text;
};

class QV_C_Vector {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    QV_C_Vector() = default;
    QV_C_Vector(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    QV_C_Vector operator+(const QV_C_Vector& o) const { return {x + o.x, y + o.y, z + o.z}; }
    QV_C_Vector operator-(const QV_C_Vector& o) const { return {x - o.x, y - o.y, z - o.z}; }
    QV_C_Vector operator*(double f) const { return {x * f, y * f, z * f}; }
    QV_C_Vector& operator+=(const QV_C_Vector& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    bool operator==(const QV_C_Vector& o) const { return x == o.x && y == o.y && z == o.z; }
    // In place; returns this vector.
    QV_C_Vector& Negate() {
        x = -x;
        y = -y;
        z = -z;
        return *this;
    }
    // In place; false (and unchanged) for the zero vector.
    bool Unitize();
    double GetLength() const { return std::sqrt(x * x + y * y + z * z); }
    double GetDistance(const QV_C_Vector& o) const { return (*this - o).GetLength(); }
    double Dot(const QV_C_Vector& o) const { return x * o.x + y * o.y + z * o.z; }
    QV_C_Vector Cross(const QV_C_Vector& o) const {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
};

// Affine map of points (column vectors). The composing operations apply after what the matrix
// already does: m.RotateX(a); m.Translate(v) first turns, then moves.
class QV_C_Matrix44 {
public:
    QV_C_Matrix44(); // identity

    // this = other applied after this
    void Mult(const QV_C_Matrix44& other);
    void RotateX(double radians);
    void RotateZ(double radians);
    void Translate(const QV_C_Vector& offset);
    void Scale(double sx, double sy, double sz);
    // The matrix whose columns are the axes and the origin (object to world coordinates).
    static QV_C_Matrix44 FromAxes(const QV_C_Vector& ax, const QV_C_Vector& ay, const QV_C_Vector& az,
                                  const QV_C_Vector& origin);

    QV_C_Vector TransformPoint(const QV_C_Vector& p) const;
    QV_C_Vector TransformVector(const QV_C_Vector& v) const; // without the move
    double& at(int row, int column) { return m[row][column]; }
    double at(int row, int column) const { return m[row][column]; }

private:
    double m[4][4];
};

// The angle (radians) brought into [0, 2 pi) by whole turns; a non-finite angle gives 0.
double QV_GetNormalAngle(double radians);

template <class T>
class QV_C_TArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    T& operator[](int i) { return m_items.at(static_cast<std::size_t>(i)); }
    const T& operator[](int i) const { return m_items.at(static_cast<std::size_t>(i)); }
    void Add(const T& item) { m_items.push_back(item); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<T> m_items;
};
