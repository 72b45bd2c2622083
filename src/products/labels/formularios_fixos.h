#pragma once

#include "platform/report/report_model.h"
#include "products/labels/configuracao_etiqueta.h"
#include "products/labels/opcoes_etiqueta.h"

#include <memory>
#include <optional>

// The fixed label forms made for particular label sheets ("JetForm - ..."): texts and bar codes at
// fixed places; the settings move the page and size the footer, and a few options hide prices or
// texts. Nothing for a name that is not one of them.
std::optional<report::Report> RelatorioFormularioFixo(const QString& layout,
                                                      std::shared_ptr<const report::ReportSource> fonte,
                                                      const ConfiguracaoEtiqueta& config,
                                                      const OpcoesEtiqueta& opcoes);

// The two lines of a description on the two-strip form: its first 25 characters and its characters
// 26 to 50, each trimmed.
std::pair<QString, QString> LinhasDescricao(const QString& descricao);
