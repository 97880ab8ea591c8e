/*
 * Checks a window's texts by estimating the room each needs and comparing it with the room its
 * control has now, so layout must have run before the call. One pass over the descendants picks a
 * measure by control type. A control that is too small is reported through describe; one that is
 * big enough is tested against its parent's area.
 */
#include "text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace dialog_script {
namespace {

QString describe(const QWidget* w, const QString& text, int needed, int has) {
    return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(w->objectName(), text).arg(needed).arg(has);
}

} // namespace

QStringList ClippedTexts(const QWidget* window) {
    QStringList cut;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const QWidget* parent = w->parentWidget();
        QString text;
        int needed = 0, has = w->width();
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            text = l->text();
            if (text.isEmpty() || l->textFormat() == Qt::RichText) continue;
            if (l->wordWrap()) {
                // From here both numbers are heights: wrapped text is cut at the bottom, not at
                // the side.
                needed = l->heightForWidth(l->width());
                has = l->height();
            } else {
                // contentsRect leaves out the frame but not the margin, so a margin of 4 adds 8
                // px.
                needed = l->fontMetrics().horizontalAdvance(text) + 2 * l->margin();
                has = l->contentsRect().width();
            }
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            text = static_cast<const QAbstractButton*>(w)->text();
            needed = w->sizeHint().width();
        } else if (const auto* b = qobject_cast<const QPushButton*>(w)) {
            text = b->text();
            // The copy keeps the mnemonic's '&' in the reported text.
            needed = b->fontMetrics().horizontalAdvance(QString(text).remove('&')) + 6;
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            text = g->title();
            needed = g->fontMetrics().horizontalAdvance(text) + 16;
        } else {
            continue;
        }
        if (text.isEmpty()) continue;
        // An exact fit passes.
        if (needed > has) cut << describe(w, text, needed, has);
        else if (parent && !parent->rect().contains(w->geometry()))
            cut << QStringLiteral("%1: \"%2\" reaches past its parent").arg(w->objectName(), text);
    }
    return cut;
}

} // namespace dialog_script
