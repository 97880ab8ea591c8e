// The settings of the 3D view and where they live: DWORD values in the per-user registry store,
// key "\Software\solvanq\Fenolux 2.0\orvane3d\settings" (the shell's product key and the view's
// subkey). Reading never writes; missing or unreadable values give the defaults.
#pragma once

#include <cstdint>
#include <string>

struct ViewSettings {
    uint32_t colorA = 0xFFFFFF; // 0x00BBGGRR, background at the top
    uint32_t colorB = 0xFFFFFF; // at the bottom; another colour than colorA gives a gradient
    int timeinsecfor360 = 20;   // seconds per turn of the auto-rotation, 1 to 1000
    bool useHardware = true;    // prefer an accelerated context
};

// The settings key; set again by every host form that is constructed.
extern std::string SettingsKeyPath;
std::string MakeSettingsKeyPath();

int ReadRegistryInt(const std::string& keyPath, const std::string& valueName, int def);
void WriteRegistryInt(const std::string& keyPath, const std::string& valueName, int value);

ViewSettings ReadViewSettings(const std::string& keyPath);
void WriteViewSettings(const std::string& keyPath, const ViewSettings& settings);

// Measures the time between the auto-rotation's ticks, on the monotonic clock in microseconds
// (there is always a high-resolution counter here, so no millisecond fallback).
struct Stopwatch {
    int64_t frequency = 0;
    float secondsPerTick = 0.0f;
    bool usesCounter = false;
    int64_t startCount = 0;

    Stopwatch() { Start(); }
    void Start();
    long double ElapsedMs() const;
};

// Degrees to turn at the next tick for e milliseconds since the last one.
double RotationStepFor(float elapsedMs, int timeinsecfor360);
