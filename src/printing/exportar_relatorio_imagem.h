#pragma once

#include "platform/report/prepared_report.h"

#include <QString>
#include <memory>

// The report prepared last (shown in the preview or dispatched), kept for the exports of the
// tablet and e-mail features.
void GuardarUltimoRelatorio(std::shared_ptr<report::PreparedReport> relatorio);
std::shared_ptr<report::PreparedReport> UltimoRelatorio();

// Writes the last report as a PDF and its pages as JPEG pictures: engine "fortes" into tablet/
// (<name>.pdf and p001<name>.jpg, p002<name>.jpg, ...), "email" the same into nuvem/email/, after
// deleting the older pages; an empty name means "relimg". The FastReport engine ("fast") is not
// part of this installation and says so; any other engine does nothing. The last argument has
// no effect.
void ExportarRelatorioImagem(const QString& motor, const QString& nome = "relimg",
                             const QString& semEfeito = {});
