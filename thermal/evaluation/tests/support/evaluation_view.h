#pragma once
// A view for the evaluation tests: records pictures and evaluation lines, maps 1/100 mm to pixels
// 1:100 from the ruler edge, and opens a recording monitor for the calculations.

#include <memory>
#include <string>
#include <vector>

#include "thermal/evaluation/evaluation_state.h"
#include "thermal/model/solver/tests/support/project_builder.h"

namespace testing_support {

class RecordingEvaluationView : public evaluation::EvaluationView {
public:
    explicit RecordingEvaluationView(CKelDoc& doc) : m_Doc(doc) {}
    void ClearSelection() override;
    int ClientWidth() const override { return 1000; }
    int ClientHeight() const override { return 800; }
    void FillArea(int) override {}
    solver::CalcMonitor* CreateMonitor() override;
    void Repaint() override { ++repaints; }
    void Refine() override {}
    void FitWholeProject() override;
    void SaveUndo() override {}
    void Undo() override {}
    bool SaveViewPicture(const std::string& path) override;
    void SetEvaluationLine(int x1, int y1, int x2, int y2) override;
    int PixelX(int x) const override { return x / 100 + 24; }
    int PixelY(int y) const override { return y / 100 + 24; }
    void UpdatePixelGrid() override;

    CKelDoc& m_Doc;
    std::vector<std::string> pictures;
    std::vector<std::vector<int>> lines;
    std::vector<std::unique_ptr<TestMonitor>> monitors;
    int repaints = 0;
    // Set on every monitor this view opens: "Unterbrechen" after that many steps (0: never).
    int interruptAfter = 0;
};

} // namespace testing_support
