#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The address labels of the listed commercial documents, laid out by this machine's label
// settings: the refusal of a count of labels across a row outside 1 to 6 (empty when usable),
// and the whole run, which writes the labels (the last row completed with the last label, so
// every place of it prints) into the label work table and previews them. False, with the
// message shown, when the settings refuse; false when there is nothing to print.
QString RecusaColunasEtiqueta(int colunas);
QStringList CompletarLinhaEtiquetas(QStringList textos, int colunas);
bool MostrarEtiquetasDocumentos(const QStringList& textos, QWidget* janela);
