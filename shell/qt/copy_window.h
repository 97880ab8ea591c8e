// The copy window of the per-user deployment: a small tool window, centred, with a running
// progress bar, open while files are copied. Its caption is a message of the language file.
#pragma once

#include "shell/deployment.h"

#include <memory>

class CLocalization;
class QDialog;

class TCopyWindow : public shelldeploy::CopyFeedback {
public:
    explicit TCopyWindow(CLocalization* localization) : m_localization(localization) {}
    ~TCopyWindow() override;

    void openCopyWindow(int captionMessage) override;
    void closeCopyWindow() override;

private:
    CLocalization* m_localization;
    std::unique_ptr<QDialog> m_window;
};
