/*
 * Stands in for the real view during evaluation runs: it hands out monitors that can stop a
 * calculation and logs pictures and lines instead of drawing them. A test sets interruptAfter
 * before the run, because each monitor copies it when created. Selection and pixel grid are
 * written to the document, the scroll position to globals.
 */
#include "thermal/evaluation/tests/support/evaluation_view.h"

#include "thermal/model/KelDoc.h"
#include "thermal/model/solver/solver.h"

namespace testing_support {

namespace {

// Stops the run as "Unterbrechen" does after a number of steps.
class InterruptingMonitor : public TestMonitor {
public:
    explicit InterruptingMonitor(int after) : m_After(after) {}
    void NeuerSchritt(double span, double imbalance) override {
        TestMonitor::NeuerSchritt(span, imbalance);
        // The base class has already counted this step, so a limit of 3 stops on the third.
        if (m_After > 0 && steps >= m_After) {
            state.interrupted = 1;
            g_heatRunFlag = 0;
        }
    }

private:
    int m_After;
};

} // namespace

void RecordingEvaluationView::ClearSelection() {
    m_Doc.m_SelSpalten.RemoveAll();
    m_Doc.m_SelZeilen.RemoveAll();
}

solver::CalcMonitor* RecordingEvaluationView::CreateMonitor() {
    monitors.push_back(std::make_unique<InterruptingMonitor>(interruptAfter));
    // The view keeps ownership; the pointer is valid only while the view lives.
    return monitors.back().get();
}

void RecordingEvaluationView::FitWholeProject() {
    g_firstColumn = g_firstRow = 0;
    g_viewOriginX = g_viewOriginY = 0;
}

bool RecordingEvaluationView::SaveViewPicture(const std::string& path) {
    pictures.push_back(path);
    return true;
}

void RecordingEvaluationView::SetEvaluationLine(int x1, int y1, int x2, int y2) {
    lines.push_back({x1, y1, x2, y2});
}

void RecordingEvaluationView::UpdatePixelGrid() {
    auto fill = [this](CGridLineArray& pixels, const CGridLineArray& koord, int extent) {
        // Emptied first, so repeated calls do not pile up entries.
        pixels.RemoveAll();
        pixels.AddSortiert(24);
        pixels.AddSortiert(extent + 2);
        for (int i = 1; i <= koord.GetZellenAnzahl(); ++i) pixels.AddSortiert(koord.GetKoordAt(i) / 100 + 24);
    };
    fill(m_Doc.m_SpaltenPixel, m_Doc.m_SpaltenKoord, ClientWidth());
    fill(m_Doc.m_ZeilenPixel, m_Doc.m_ZeilenKoord, ClientHeight());
}

} // namespace testing_support
