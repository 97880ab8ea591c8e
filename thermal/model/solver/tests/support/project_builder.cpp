/*
 * Builds small projects for the solver tests and stands in for the host and the monitor. A Project
 * resets the global solver state, lays out the grid from sizes in millimetres and adds materials
 * under running numbers, which Paint then writes into the cells. TestHost and TestMonitor record
 * what the solver reports and pass it on to the base host or to a real MonitorState. The state is
 * global, so two projects alive at once would overwrite each other.
 */
#include "thermal/model/solver/tests/support/project_builder.h"

#include "thermal/model/solver/solver.h"

namespace testing_support {

namespace {
int ToUnits(double mm) {
    // One unit is 0.01 mm. Adding 0.5 rounds to the nearest unit for sizes that are not negative:
    // 0.29 × 100 is slightly below 29 in binary and would otherwise be cut to 28.
    return static_cast<int>(mm * 100.0 + 0.5);
}
} // namespace

// The grid lines are stored as running sums: columns of 10, 30 and 10 mm give 1000, 4000 and 5000.
// The monitor is unregistered here, so a test that wants one must set it after building the
// project.
Project::Project(const std::vector<double>& columnsMM, const std::vector<double>& rowsMM) {
    AllocateCellMatrices();
    g_ProjectMaterials.RemoveAll();
    doc.OnNewDocument();
    int x = 0;
    for (double w : columnsMM)
        doc.m_SpaltenKoord.AddSortiert(x += ToUnits(w));
    int y = 0;
    for (double h : rowsMM)
        doc.m_ZeilenKoord.AddSortiert(y += ToUnits(h));
    g_heatRunFlag = g_batchRunFlag = g_vapourRunFlag = 0;
    g_pKontrolle = nullptr;
    g_monitorOpen = 0;
    g_FeuchteRechnen = 0;
    g_RechnenAlt = 1;
    solver::g_autorelaxMemory = {};
    platform::setHostServices(&host);
}

Project::~Project() {
    // The body runs before the members are destroyed, so the registered pointer is gone before the
    // host it points to.
    platform::setHostServices(nullptr);
    g_pKontrolle = nullptr;
    g_monitorOpen = 0;
}

// Returns the material's number, not its position in the list. A ttype of 2 makes tvalue a start
// temperature, as for solids; air passes 1, and its temperature is kept by a reset.
int Project::Add(const std::string& name, short transport, double value, short ttype, double tvalue,
                 short ptype) {
    const MATWERT wt{value, transport}, te{tvalue, ttype}, wl{0.0, ptype};
    const int n = m_next++;
    g_ProjectMaterials.AddMaterial(name, "", "", &wt, &te, &wl, 0, n, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1,
                                   0);
    return n;
}

CMATERIAL* Project::Material(int number) {
    return g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(number));
}

int Project::Solid(const std::string& name, double lambda, double startT, double emissivity, double mue) {
    const int n = Add(name, 1, lambda, 2, startT, 1);
    Material(n)->m_WTK1 = lambda;
    Material(n)->m_WTK8 = emissivity;
    Material(n)->m_WTK6 = mue;
    return n;
}

int Project::Air(const std::string& name, double r, double t, int humidityMode, double rh) {
    const int n = Add(name, 2, r, 1, t, 4);
    Material(n)->m_WTK1 = humidityMode;
    Material(n)->m_WTK2 = rh;
    return n;
}

int Project::AirCavity(const std::string& name, double direction, bool ventilated) {
    const int n = Add(name, 3, 1e-10, 2, 10.0, 1);
    Material(n)->m_WTK3 = ventilated ? 1.0 : 0.0;
    Material(n)->m_WTK10 = direction;
    return n;
}

// The array reference fixes the length at seven when compiling. The first value is stored twice,
// as the transport value and in m_WTK1.
int Project::Gas(const std::string& name, const double (&p)[7], double angle) {
    const int n = Add(name, 4, p[0], 2, 10.0, 1);
    CMATERIAL* m = Material(n);
    m->m_WTK1 = p[0];
    m->m_WTK2 = p[1];
    m->m_WTK3 = p[2];
    m->m_WTK4 = p[3];
    m->m_WTK5 = p[4];
    m->m_WTK6 = p[5];
    m->m_WTK7 = p[6];
    m->m_WTK10 = angle;
    return n;
}

int Project::UserCavity(const std::string& name, const double (&r)[10]) {
    const int n = Add(name, 5, r[0], 2, 10.0, 1);
    CMATERIAL* m = Material(n);
    // The order of this table ties r[k] to its field.
    double* f[10] = {&m->m_WTK1, &m->m_WTK2, &m->m_WTK3, &m->m_WTK4, &m->m_WTK5,
                     &m->m_WTK6, &m->m_WTK7, &m->m_WTK8, &m->m_WTK9, &m->m_WTK10};
    for (int k = 0; k < 10; ++k)
        *f[k] = r[k];
    return n;
}

// Both corners are included, rows come before columns. The temperature is copied at this moment,
// so a later change to the material does not reach cells already painted.
void Project::Paint(int r1, int c1, int r2, int c2, int number) {
    const CMATERIAL* m =
        number == -1 ? g_ProjectMaterials.GetAt(g_ProjectMaterials.FindMaterialNummer(-1)) : Material(number);
    for (int i = r1; i <= r2; ++i)
        for (int j = c1; j <= c2; ++j) {
            g_CellMaterial[i][j] = number;
            g_CellTemperature[i][j] = m ? m->m_Temperatur.m_Wert : 0.0;
            g_CellHeatSource[i][j] = 0.0;
        }
}

platform::MessageAnswer TestHost::messageBox(const platform::MessageRequest& request) {
    // The text is recorded before the callback runs, so the callback can already find it in the
    // list.
    messages.push_back(request.text);
    if (onMessage) onMessage();
    return platform::RecordingHostServices::messageBox(request);
}

void TestHost::beep(platform::MessageIcon kind) {
    ++beeps;
    platform::RecordingHostServices::beep(kind);
}

bool TestHost::pumpMessages() {
    if (onPump) onPump();
    return platform::RecordingHostServices::pumpMessages();
}

void TestMonitor::NeuerSchritt(double span, double imbalance) {
    ++steps;
    spans.push_back(span);
    state.NeuerSchritt(span, imbalance);
}

void TestMonitor::InitRechenlauf() {
    ++inits;
    state.InitRechenlauf();
    if (onInit) onInit();
}

void TestMonitor::RechnungBeendet() {
    ++ends;
    state.RechnungBeendet();
}

// Unregisters the monitor and stops both runs but deletes nothing, so a test can still read the
// records afterwards.
void TestMonitor::OnCancel() {
    cancelled = true;
    g_monitorOpen = 0;
    g_heatRunFlag = 0;
    g_vapourRunFlag = 0;
    g_pKontrolle = nullptr;
}

int RunHeat(int limit) {
    int n = 0;
    // The limit ends a run that does not converge. A result equal to the limit can also mean that
    // the last step finished it, so the flag has to be checked to tell the two apart.
    while (g_heatRunFlag && n < limit) {
        RechneSchritt();
        ++n;
    }
    return n;
}

} // namespace testing_support
