#pragma once

#include "platform/report/layout_document.h"
#include "printing/ui/imprimir_fast.h"

#include <QString>
#include <QStringList>
#include <optional>

// The shop's own print layouts: files of the program's layout format in the program folder's
// "fastreport" folder, found by the file name `impressaotipo`.`nomeformulario` gives, beside the
// layouts written in the program (which keep their template names).

// The folder of the layout files.
QString PastaModelosImpressao();
// The file of a layout name (the name as registered; a name with a folder is refused).
QString ArquivoModeloImpressao(const QString& nome);
// The shop's layout of that name; nothing when there is no such file. A file that is not a
// layout of ours gives nothing and its reason in `erro`.
std::optional<report::LayoutDocument> LerModeloImpressao(const QString& nome, QString* erro = nullptr);
// Writes the layout under the name; false, with the reason in `erro`, when it cannot.
bool GravarModeloImpressao(const QString& nome, const report::LayoutDocument& modelo,
                           QString* erro = nullptr);

// The datasets of the template data module (Frx01 ... Frx20, those open) and the report values,
// as the layouts read them.
report::LayoutContext ContextoModeloImpressao(const VariaveisFast& variaveis);
// The report of a layout name: the shop's file when there is one (over its base when it derives
// from a layout of the program), else the program's own; nothing when neither exists.
std::optional<report::Report> MontarModeloImpressao(const QString& nome, const VariaveisFast& variaveis);
// The layouts a shop can print or start from: the program's own names, then the files.
QStringList ModelosImpressaoDisponiveis();
