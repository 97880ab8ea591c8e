#include "outside/qvgeom/qvbase.h"

#include <cstring>

int QV_C_String::Find(const char* text) const {
    const std::size_t pos = m_text.find(text ? text : "");
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

bool QV_C_Vector::Unitize() {
    const double len = GetLength();
    if (!(len > 0.0) || !std::isfinite(len))
        return false;
    x /= len;
    y /= len;
    z /= len;
    return true;
}

QV_C_Matrix44::QV_C_Matrix44() {
    std::memset(m, 0, sizeof m);
    for (int i = 0; i < 4; ++i)
        m[i][i] = 1.0;
}

void QV_C_Matrix44::Mult(const QV_C_Matrix44& other) {
    double r[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += other.m[i][k] * m[k][j];
            r[i][j] = s;
        }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = r[i][j];
}

void QV_C_Matrix44::RotateX(double a) {
    QV_C_Matrix44 r;
    const double c = std::cos(a), s = std::sin(a);
    r.m[1][1] = c;
    r.m[1][2] = -s;
    r.m[2][1] = s;
    r.m[2][2] = c;
    Mult(r);
}

void QV_C_Matrix44::RotateZ(double a) {
    QV_C_Matrix44 r;
    const double c = std::cos(a), s = std::sin(a);
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    Mult(r);
}

void QV_C_Matrix44::Translate(const QV_C_Vector& v) {
    QV_C_Matrix44 t;
    t.m[0][3] = v.x;
    t.m[1][3] = v.y;
    t.m[2][3] = v.z;
    Mult(t);
}

void QV_C_Matrix44::Scale(double sx, double sy, double sz) {
    QV_C_Matrix44 s;
    s.m[0][0] = sx;
    s.m[1][1] = sy;
    s.m[2][2] = sz;
    Mult(s);
}

QV_C_Matrix44 QV_C_Matrix44::FromAxes(const QV_C_Vector& ax, const QV_C_Vector& ay, const QV_C_Vector& az,
                                      const QV_C_Vector& origin) {
    QV_C_Matrix44 r;
    const QV_C_Vector* cols[4] = {&ax, &ay, &az, &origin};
    for (int j = 0; j < 4; ++j) {
        r.m[0][j] = cols[j]->x;
        r.m[1][j] = cols[j]->y;
        r.m[2][j] = cols[j]->z;
    }
    return r;
}

QV_C_Vector QV_C_Matrix44::TransformPoint(const QV_C_Vector& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

QV_C_Vector QV_C_Matrix44::TransformVector(const QV_C_Vector& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

double QV_GetNormalAngle(double radians) {
    constexpr double turn = 2.0 * 3.14159265358979323846;
    if (!std::isfinite(radians))
        return 0.0;
    double a = std::fmod(radians, turn);
    if (a < 0.0)
        a += turn;
    return a >= turn ? 0.0 : a; // -1e-17 + turn rounds to turn
}
