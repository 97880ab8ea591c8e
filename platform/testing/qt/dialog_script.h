// Answering the modal windows of a test from a timer while their exec runs, as a user at the
// screen would, and never waiting for ever: every answer and every test has a deadline.
#pragma once

#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

class QApplication;
class QFileDialog;
class QTimer;

namespace dialog_script {

// The one application object of a test program, whoever asks first; never destroyed (Qt tears
// itself down at exit).
QApplication& TestApplication();

// How long a window may stay open after its first answer before the test fails.
inline constexpr std::chrono::milliseconds kAnswerDeadline{20000};

// Which window an answer is for: `nullptr` while none of its kind is shown.
using Finder = std::function<QWidget*()>;

// Answers the next window that `find` finds with `act`. While the window stays open `act` runs on
// it again every half second (a dialog may not take an answer given while it is still settling, and
// a user would try again); when it is still open at the deadline, the test fails naming the window
// and the window is closed, so that its exec returns. A script that `act` registers for the next
// window is registered once, on the first run of `act`. A window that another script answers is
// not taken.
void WhenFound(Finder find, std::function<void(QWidget*)> act,
               std::chrono::milliseconds deadline = kAnswerDeadline);

// The active modal window.
void WhenShown(std::function<void(QWidget*)> act, std::chrono::milliseconds deadline = kAnswerDeadline);

// The first shown top-level window whose class is or derives from `type`.
QWidget* FirstShown(const QMetaObject* type);

// The first shown top-level window of type T.
template <typename T>
void WhenShown(std::function<void(T*)> act, std::chrono::milliseconds deadline = kAnswerDeadline) {
    WhenFound([] { return FirstShown(&T::staticMetaObject); },
              [act](QWidget* w) { act(static_cast<T*>(w)); }, deadline);
}

// Chooses `path` in a file dialog as a user does: the name typed into its name field, then the
// dialog accepted. (QFileDialog::selectFile leaves the name field alone while it has the focus,
// so a selection made from a program can be lost as soon as the window is active.)
void ChooseFile(QFileDialog* dialog, const QString& path);

// Answers every modal window that shows with `act`, again and again, until `act` returns true: a
// script over several windows that keeps its own step (and may tell a window it did not expect).
// Past the deadline it closes each modal window instead, and Late() says so. It answers as long
// as the object lives.
class EveryModalWindow {
public:
    explicit EveryModalWindow(std::function<bool(QWidget*)> act,
                              std::chrono::milliseconds deadline = std::chrono::milliseconds(90000));
    ~EveryModalWindow();
    bool Late() const { return late_; }

private:
    std::function<bool(QWidget*)> act_;
    std::chrono::steady_clock::time_point end_;
    std::unique_ptr<QTimer> timer_;
    bool late_ = false;
    bool running_ = false;
};

// Drops every answer not given yet: a window the last test waited for in vain must not take the
// next test's answer. Run at the end of every test.
void ForgetAnswers();

// Closes every modal window and popup that is open; returns the titles of those it closed.
QStringList CloseOpenWindows();

} // namespace dialog_script
