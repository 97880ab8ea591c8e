// What the probe hosts print: one "key=value" line per thing a user would see.
#pragma once

#include <QString>

#include <cstdio>

inline void print(const char* key, const QString& value) {
    std::printf("%s=%s\n", key, value.toUtf8().constData());
}
