// Working a modal window from a test while its exec runs: a timer waits for the window to show
// and then clicks and types into its controls, found by their control ids. And the test
// program's application object.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace modal_script {

// The one application object of a test program, whichever of its test files asks first; never
// destroyed: Qt tears itself down at exit.
inline QApplication& TestApplication() {
    static int argc = 1;
    static char name[] = "tarnix_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

template <typename W> W* Child(QWidget* w, int id) {
    W* c = w->findChild<W*>(QString::number(id));
    EXPECT_TRUE(c) << id;
    return c;
}

inline void Click(QWidget* w, int id) {
    QAbstractButton* b = Child<QAbstractButton>(w, id);
    if (!b) return;
    // a radio reacts only on its mark and text, which a wide column leaves left of the middle
    const QPoint at = qobject_cast<QRadioButton*>(b) ? QPoint(6, b->height() / 2) : b->rect().center();
    QTest::mouseClick(b, Qt::LeftButton, {}, at);
}

inline void Type(QWidget* w, int id, const char* text) {
    QLineEdit* e = Child<QLineEdit>(w, id);
    if (!e) return;
    e->clear();
    QTest::keyClicks(e, QString::fromUtf8(text));
}

// Runs `act` on the modal window as soon as its exec shows it.
inline void WhenShown(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

} // namespace modal_script
