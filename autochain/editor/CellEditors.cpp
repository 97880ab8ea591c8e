#include "autochain/editor/CellEditors.h"

#include <QComboBox>
#include <QKeyEvent>

QWidget* ComboCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* box = new QComboBox(parent);
    box->setEditable(false);
    box->addItems(m_items);
    return box;
}

void ComboCellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString(), Qt::MatchExactly));
}

void ComboCellEditor::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    if (box->currentIndex() >= 0) model->setData(index, box->currentText(), Qt::EditRole);
}

void DecimalLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->text() == QLatin1String(",")) {
        QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."));
        QLineEdit::keyPressEvent(&point);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

MaskCellEditor::MaskCellEditor(int intDigits, int fracDigits, QObject* parent)
    : QStyledItemDelegate(parent), m_intDigits(intDigits), m_fracDigits(fracDigits) {
    // '0' is an optional figure in the mask language of the line edit
    m_mask = QString(intDigits, QLatin1Char('0')) + QLatin1Char('.') + QString(fracDigits, QLatin1Char('0')) +
             QStringLiteral(";_");
}

QWidget* MaskCellEditor::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* edit = new DecimalLineEdit(parent);
    edit->setInputMask(m_mask);
    return edit;
}

void MaskCellEditor::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    QString text = index.data(Qt::EditRole).toString().replace(QLatin1Char(','), QLatin1Char('.'));
    const int dot = text.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? text : text.left(dot);
    QString frac = dot < 0 ? QString() : text.mid(dot + 1);
    // the figures in the mask's places; what does not fit is left for the user to retype
    edit->setText(whole.left(m_intDigits).leftJustified(m_intDigits, QLatin1Char('_')) + QLatin1Char('.') +
                  frac.left(m_fracDigits));
    edit->setCursorPosition(0);
}

void MaskCellEditor::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    QString text = edit->text();
    text.remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    model->setData(index, text, Qt::EditRole);
}
