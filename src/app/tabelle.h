#pragma once

// What the tables of "Auswertung" and "Verlauf" share: cells that sort by
// their value rather than their text, and a verdict cell whose colour stays
// visible when its row is selected.

#include <QStyledItemDelegate>
#include <QTableWidgetItem>
#include <QVariant>

class QTableView;

// Sorts by `schluessel` (a number, a time) where the text would sort wrongly
// ("10" before "9", dates by day first); without one, by its text.
class Zelle : public QTableWidgetItem {
public:
    explicit Zelle(const QString& text, const QVariant& schluessel = {});
    bool operator<(const QTableWidgetItem& andere) const override;
};

// Paints the selection as a frame around the cell's own colour.
class Urteilsfarbe : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Rows selected whole, nothing editable, a click on a header sorts.
void tabelleEinrichten(QTableView* t);
