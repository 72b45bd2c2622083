#pragma once

#include "platform/report/prepared_report.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The values the template reports print beside their data.
struct VariaveisFast
{
    QString TituloPrincipal;
    QString TituloSecundario;
    QString TituloTerciario;
    QString Operador;
    QString versaosistema;
    QString LogoTipo; // the logo picture's file
    QString PaginasTotal = "0";
};

// The reports the screens ask for by a template name: our own layouts, built over the
// queries of the data module and the values above.
using ModeloFast = std::function<report::Report(const VariaveisFast&)>;
// The layout of a template name (compared in lower case); null when the system has none.
const ModeloFast* ModeloFastPorNome(const QString& modelo);
// The template names the program has a layout of, as registered so far.
QStringList NomesModelosFast();
// Gives a template name a layout of another subsystem (the name is compared in lower case).
void RegistrarModeloFast(const QString& modelo, ModeloFast montar);

// Shows (mode "" or "S"), exports as PDF and page pictures (mode "G", under `nomeExportar`) or
// prints without a dialog on the chosen printer (any other mode, `copias` jobs, at least one)
// the report of a template name: the shop's layout file of that name, else the program's own.
// False, with the message shown and `foco` focused, when there is no layout of that name. The
// main title "DESIGNREPORT" opens the layout designer on it instead (a new layout when there is
// none yet).
bool ImprimirFast(const QString& modelo, const QString& titulo, const QString& subtitulo,
                  const QString& terceiroTitulo, QWidget* foco, const QString& modo,
                  const QString& nomeExportar = {}, int copias = 1);

// The last prepared report of the banded exit and of the template exit.
std::shared_ptr<report::PreparedReport>& RelatorioAtual();
std::shared_ptr<report::PreparedReport>& RelatorioFastAtual();

// Exports the current report as a PDF and one JPEG per page: kind "fortes" into the
// tablet folder (p001<name>.jpg ...), "email" the same into the e-mail export folder, "fast"
// the template report into the tablet folder (<name>.1.jpg ...). A blank name is "relimg".
// Old pages of the same name are deleted first. The third argument has no effect; callers pass
// it as the system always has.
void ExportarRelatorioImagem(const QString& tipo, const QString& arquivo = {}, const QString& semEfeito = {});
