// Working a modal window from a test while its exec runs: a timer waits for the window to show
// and then clicks and types into its controls, found by their control ids. And the test
// program's application object.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

#include "platform/testing/qt/dialog_script.h"

namespace modal_script {

// The one application object of a test program, whichever of its test files asks first.
inline QApplication& TestApplication() { return dialog_script::TestApplication(); }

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

// Runs `act` on the modal window as soon as its exec shows it, again while it stays open, and
// fails the test when it is still open at the deadline (platform/testing/qt/dialog_script.h).
inline void WhenShown(std::function<void(QWidget*)> act) { dialog_script::WhenShown(std::move(act)); }

} // namespace modal_script
