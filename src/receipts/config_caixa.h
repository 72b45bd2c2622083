#pragma once

#include "receipts/bobina_texto.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// What every note of the cash desk reads of this workstation: its settings row and the texts
// of the shop, and the small helpers the note operations share.
struct ConfigNotaCaixa
{
    QString caixaPapel, caixaPapelOrdemServico, tituloCaixa, tituloBalcao, obsOrcamento, vias;
    QStringList fiscais;
};

// The first row of this workstation's settings (`configgrl` plus the machine code).
ConfigNotaCaixa LerConfigNotaCaixa();
// The shop's lines, the title, the moment (the current one when not valid), the fiscal lines
// and the change.
ContextoNota ContextoNotaCaixa(const ConfigNotaCaixa& cfg, double troco, const QDateTime& momento);

// The shop's name at the head of a note: the general settings' letterhead, or, while it still
// holds the text a new installation is seeded with, the company's own name (its legal name, else
// its description).
QString NomeEmpresaCabecalho(const QString& empresa);
// A gourmet blank-line count of the settings, at least one.
int LinhasGourmet(const char* nome);
// The code and activity of the customer by trade name, for the acknowledgement of debt.
std::pair<QString, QString> CodigoAtividadeCliente(const QString& cliente);
// The lines as one raw job on the default destination, without the job's opening line.
bool ImprimirCruPadrao(const QList<QByteArray>& linhas, const QString& titulo);
// The title of the sheet notes: the shop's service-order title for `os`, its sale title otherwise.
QString TituloDocumentoCaixa(const QString& tabelaCabecalho);
