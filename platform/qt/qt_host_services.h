// The host services of the window programs: real message boxes, the beep, the wait cursor, the
// progress dialog "Fortschrittsanzeige" with its cancel button, and the message pump.
//
// The pump hands on at most one pending message of the window system and what Qt queued for
// itself, and returns at once; it never waits. While it runs, IsPumpingMessages() is true, so that
// idle work hosted on the event loop (the interactive calculation) knows not to run inside a long
// operation that pumps (platform/qt/message_pump.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/host_services.h"

class QWidget;
class QDialog;
class QProgressBar;
class QPushButton;

namespace platform {

// The modeless dialog 274 "Fortschrittsanzeige": progress bar 581 and button 582 "&Abbrechen".
// The button only sets the cancel flag; the caller decides what to do and closes the dialog.
class ProgressDialog {
public:
    explicit ProgressDialog(const std::string& title, QWidget* parent = nullptr);
    ~ProgressDialog();
    ProgressDialog(const ProgressDialog&) = delete;
    ProgressDialog& operator=(const ProgressDialog&) = delete;

    void SetRange(int total);
    void SetPosition(int done);
    bool IsCancelled() const { return m_cancelled; }
    QDialog* Window() const { return m_dialog; }
    QProgressBar* Bar() const { return m_bar; }
    QPushButton* CancelButton() const { return m_cancel; }

private:
    QDialog* m_dialog;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    bool m_cancelled = false;
};

class QtHostServices : public HostServices {
public:
    // parent: the window message boxes and the progress dialog belong to (may be null).
    explicit QtHostServices(QWidget* parent = nullptr) : m_parent(parent) {}
    ~QtHostServices() override;

    void SetParent(QWidget* parent) { m_parent = parent; }
    // What updateAllViews does (the program's views repaint).
    void SetUpdateAllViews(std::function<void()> f) { m_updateAllViews = std::move(f); }

    using HostServices::messageBox;
    MessageAnswer messageBox(const MessageRequest& request) override;
    void beep(MessageIcon kind) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    void updateAllViews() override;
    void progressBegin(const std::string& title, int total) override;
    bool progressStep(int done) override;
    void progressEnd() override;
    void progressShow(bool visible) override;
    bool pumpMessages() override;

    // The open progress dialog, null when none (tests).
    ProgressDialog* Progress() const { return m_progress.get(); }

private:
    QWidget* m_parent;
    std::function<void()> m_updateAllViews;
    std::unique_ptr<ProgressDialog> m_progress;
    int m_waitDepth = 0;
};

} // namespace platform
