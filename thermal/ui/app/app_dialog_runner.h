// The program's dialog runner: shows the option dialogs and the model's small dialogs with Qt and
// exchanges their members; every other dialog goes to the fallback runner.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "thermal/ui/app/option_dialogs.h"

class QDialog;
class QWidget;

class CAppDialogRunner : public IDialogRunner {
public:
    CAppDialogRunner(IDialogRunner* fallback, QWidget* parent) : m_Fallback(fallback), m_Parent(parent) {}
    int Run(CModelDialog& dialog) override;

    // Builds the window of a field list (tests open it without exec).
    static QDialog* BuildWindow(const char* titel, std::vector<OptionField> fields, std::function<bool(std::string&)> ok,
                                bool translate, QWidget* parent);

private:
    IDialogRunner* m_Fallback;
    QWidget* m_Parent;
};
