// Cell editors of the layer table: a drop-down list and a masked decimal edit, each bound to one
// column by an item delegate.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QStyledItemDelegate>

// Drop-down list; the choice is taken from the list only.
class ComboCellEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ComboCellEditor(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}
    void setItems(const QStringList& items) { m_items = items; }
    const QStringList& items() const { return m_items; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList m_items;
};

// Line edit for a masked decimal: a comma typed by the user goes to the decimal point.
class DecimalLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// Masked decimal edit: up to `intDigits` figures, the decimal point, up to `fracDigits` figures.
// The cell keeps the typed figures and the point; a cell edited without figures holds ".".
class MaskCellEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    MaskCellEditor(int intDigits, int fracDigits, QObject* parent = nullptr);
    QString mask() const { return m_mask; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int m_intDigits;
    int m_fracDigits;
    QString m_mask;
};
