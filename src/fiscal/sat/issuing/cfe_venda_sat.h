#pragma once

// The CF-e of one stored commercial document (a counter sale in `venda`/`vendadet` or a service
// order in `os`/`osdet`): built from its rows into the SAT component's CF-e, written as the
// input data the device takes, and recorded as a pending `danfecfe` row. Nothing is sent here.

#include "fiscal/sat/issuing/config_sat.h"

#include <QString>
#include <functional>

namespace cfe {
class TCFe;
}

struct DocumentoSat
{
    QString tabela = QStringLiteral("venda"); // "venda" or "os"
    QString empresa;
    QString numero;
    QString registro;    // the header's recno, or empty: found by number and company
    QString cpfDigitado; // the tax number typed at the checkout's consumer prompt
};

// What the build needs of its caller.
struct GanchosMontagemSat
{
    // A line of the command log.
    std::function<void(const QString&)> Registrar;
    // Fetches the state's approximate-tax file when it is missing.
    std::function<void(const QString& uf)> BaixarTabela;
    // Run between items (a screen keeps processing its events).
    std::function<void()> EntreItens;
};

// Keeps the tax number typed for the sale on its header (`destinatario`, digits only), so the CF-e
// built again later, when the checkout row holds another sale's consumer, still names it.
void GuardarCpfDigitadoSat(const DocumentoSat& doc);

// True for the two tables a CF-e is built from.
bool TabelaDocumentoSat(const QString& tabela);

// The approximate-tax table file of a state, in the program folder.
QString ArquivoTabelaIbptSat(const QString& uf);
// An item whose `tipoproduto` is "Serviço" or "Locação" is looked up among the services (NBS).
bool ProdutoServicoSat(const QString& tipoProduto);
// The NCM lengths the CF-e takes for goods: 2, 8 or 9.
bool TamanhoNcmSatAceito(const QString& ncm);
// The notice (after the user's name) of an item whose NCM has another length.
QString TextoTamanhoNcmSat(const QString& codigo);
// The question (without the user's name) of an item whose NCM or NBS the table lacks.
QString PerguntaNcmForaDaTabelaSat(bool servico, const QString& descricao);

// Builds the document into `documento` (already prepared from the settings by the component) and
// returns its input-data XML; a document whose `danfecfe` row already holds an input XML is not
// built again and that stored text is returned. Empty when the build stopped (a missing PIS or
// COFINS code, an NCM the operator did not accept or of a wrong length): no row is inserted then.
QString MontarXmlVenda(cfe::TCFe& documento, const ConfiguracaoSat& config, const EmitenteSat& emitente,
                       const DocumentoSat& doc, const GanchosMontagemSat& ganchos = {});
