// Registry access of the 3D view's settings and the stopwatch of its auto-rotation.
#include "sectionview/view/view_settings.h"

#include "platform/registry.h"

#include <chrono>

std::string SettingsKeyPath;

std::string MakeSettingsKeyPath() {
    // below the shell's product key
    return std::string(platform::kProductKey) + "\\orvane3d\\settings";
}

int ReadRegistryInt(const std::string& keyPath, const std::string& valueName, int def) {
    platform::RegistryStore store;
    const std::optional<uint32_t> v = store.getDWord(keyPath, valueName);
    return v ? static_cast<int>(*v) : def;
}

void WriteRegistryInt(const std::string& keyPath, const std::string& valueName, int value) {
    platform::RegistryStore store;
    store.setDWord(keyPath, valueName, static_cast<uint32_t>(value)); // a failed write is ignored
}

ViewSettings ReadViewSettings(const std::string& keyPath) {
    ViewSettings s;
    s.colorA = static_cast<uint32_t>(ReadRegistryInt(keyPath, "colorA", 0xFFFFFF));
    s.colorB = static_cast<uint32_t>(ReadRegistryInt(keyPath, "colorB", 0xFFFFFF));
    s.useHardware = ReadRegistryInt(keyPath, "useHardware", 1) != 0;
    s.timeinsecfor360 = ReadRegistryInt(keyPath, "timeinsecfor360", 20);
    if (s.timeinsecfor360 < 1 || s.timeinsecfor360 > 1000) s.timeinsecfor360 = 20;
    return s;
}

void WriteViewSettings(const std::string& keyPath, const ViewSettings& s) {
    WriteRegistryInt(keyPath, "colorA", static_cast<int>(s.colorA));
    WriteRegistryInt(keyPath, "colorB", static_cast<int>(s.colorB));
    WriteRegistryInt(keyPath, "timeinsecfor360", s.timeinsecfor360);
    WriteRegistryInt(keyPath, "useHardware", s.useHardware ? 1 : 0);
}

namespace {

int64_t CounterNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

void Stopwatch::Start() {
    // the monotonic clock is always there; it counts microseconds
    usesCounter = true;
    frequency = 1000000;
    startCount = CounterNow();
    secondsPerTick = 1.0f / static_cast<float>(frequency);
}

long double Stopwatch::ElapsedMs() const {
    return static_cast<long double>(CounterNow() - startCount) * secondsPerTick * 1000.0L;
}

double RotationStepFor(float elapsedMs, int timeinsecfor360) {
    return 360.0 * elapsedMs / (timeinsecfor360 * 1000.0);
}
