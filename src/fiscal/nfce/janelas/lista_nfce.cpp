/*
 * Builds an empty page: an object name and a vertical layout owned by the widget.
 */
#include "fiscal/nfce/janelas/lista_nfce.h"

#include <QVBoxLayout>

ListaNFCe::ListaNFCe(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ListaNFCe"));
    new QVBoxLayout(this);
}

ListaNFCe::~ListaNFCe() = default;
