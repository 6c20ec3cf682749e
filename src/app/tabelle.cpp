/*
 * Table cells sorted by a hidden key, a delegate that keeps a cell's background visible when it is
 * selected, and the shared table setup. Zelle keeps its key under Qt::UserRole + 1, which leaves
 * Qt::UserRole free for callers.
 */
#include "tabelle.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>

Zelle::Zelle(const QString& text, const QVariant& schluessel) : QTableWidgetItem(text)
{
    if (schluessel.isValid())
        setData(Qt::UserRole + 1, schluessel);
}

bool Zelle::operator<(const QTableWidgetItem& andere) const
{
    const QVariant a = data(Qt::UserRole + 1);
    const QVariant b = andere.data(Qt::UserRole + 1);
    // Keys are compared only when both cells have one; if either lacks one, the two texts are
    // compared in locale order.
    if (a.isValid() && b.isValid())
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    return text().localeAwareCompare(andere.text()) < 0;
}

void Urteilsfarbe::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The default painting runs first; a selected cell then gets its own brush painted over all
    // but a 3-pixel border, where the highlight still shows, and its text drawn again on top.
    QStyledItemDelegate::paint(p, option, index);
    const QVariant farbe = index.data(Qt::BackgroundRole);
    if (!(option.state & QStyle::State_Selected) || !farbe.canConvert<QBrush>())
        return;
    // The highlight stays as a frame: the row reads as selected, the verdict
    // keeps its colour.
    const QRect innen = option.rect.adjusted(3, 3, -3, -3);
    p->save();
    p->fillRect(innen, farbe.value<QBrush>());
    p->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
    p->setFont(option.font);
    p->drawText(innen.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    p->restore();
}

void tabelleEinrichten(QTableView* t)
{
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->setTextElideMode(Qt::ElideNone);
    t->setSortingEnabled(true);
    t->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
}
