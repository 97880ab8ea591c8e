#pragma once
// Small projects for the solver tests: a grid from cell sizes, materials by kind, painted areas.

#include <string>
#include <vector>

#include <functional>

#include "platform/host_services.h"
#include "thermal/model/solver/model_includes.h"
#include "thermal/model/solver/monitor.h"

namespace testing_support {

// Records the message texts and beeps; the hooks stand for what the box's own message loop, or a
// pending message, would do meanwhile.
class TestHost : public platform::RecordingHostServices {
public:
    using platform::RecordingHostServices::messageBox;
    platform::MessageAnswer messageBox(const platform::MessageRequest& request) override;
    void beep(platform::MessageIcon kind) override;
    bool pumpMessages() override;

    std::vector<std::string> messages;
    int beeps = 0;
    std::function<void()> onMessage;
    std::function<void()> onPump;
};

// Fresh document with default options, an empty project table (plus the reserved materials) and
// the recording host cleared.
class Project {
public:
    // Cell sizes in mm, left to right and top to bottom.
    Project(const std::vector<double>& columnsMM, const std::vector<double>& rowsMM);
    ~Project();

    int Solid(const std::string& name, double lambda, double startT = 10.0, double emissivity = 0.9,
              double mue = 10.0);
    // Boundary air: surface resistance r, held temperature t, humidity mode and relative humidity.
    int Air(const std::string& name, double r, double t, int humidityMode = 1, double rh = 50.0);
    int AirCavity(const std::string& name, double direction = 0, bool ventilated = false);
    int Gas(const std::string& name, const double (&props)[7], double angle);
    int UserCavity(const std::string& name, const double (&resistances)[10]);
    CMATERIAL* Material(int number);

    // Paints rows r1..r2, columns c1..c2 (inclusive) and sets their start temperature.
    void Paint(int r1, int c1, int r2, int c2, int number);

    CKelDoc doc;
    TestHost host;

private:
    int Add(const std::string& name, short transport, double value, short ttype, double tvalue, short ptype);
    int m_next = 1;
};

// A monitor that records the calls and keeps the headless monitor state.
class TestMonitor : public solver::CalcMonitor {
public:
    void NeuerSchritt(double span, double imbalance) override;
    void InitRechenlauf() override;
    void RechnungBeendet() override;
    bool IsInterrupted() const override { return state.interrupted != 0; }
    void ClearInterrupted() override { state.interrupted = 0; }
    void OnCancel() override;

    solver::MonitorState state;
    int steps = 0, inits = 0, ends = 0;
    std::vector<double> spans;
    std::function<void()> onInit;
    bool cancelled = false;
};

// Steps the interactive run until it ends (at most `limit` steps); returns the number of steps.
int RunHeat(int limit = 200000);

} // namespace testing_support
