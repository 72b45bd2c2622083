#pragma once

#include "documents/print/despacho_impressao.h"
#include "documents/print/folha_movimento.h"

// The descriptions of the sheet notes, filled from the current document, before their output.
FolhaMovimento FolhaNotaA5(ImpressaoMovimento& ctx, const QString& layout, bool letter);
FolhaMovimento FolhaNotaA4Foto(ImpressaoMovimento& ctx);
FolhaMovimento FolhaLocacao(ImpressaoMovimento& ctx, bool unidadeRelacionada);
FolhaMovimento FolhaOrcamentoModeloNovo(ImpressaoMovimento& ctx);
FolhaMovimento FolhaFaturaCompleta(ImpressaoMovimento& ctx);
