#pragma once

#include "fiscal/nfe/issuing/operations/cadastro_nfe.h"

#include <QList>
#include <QString>

struct DocumentoNFCe;
struct EmissaoNFe;

// The movement opened as an NF-e on the NF-e form: the sale, purchase or service order loaded into
// the issue (header, company, recipient, weights, freight, the company's NF-e settings), its item
// taxes computed again, refused when a note of another model is recorded for it or the movement is
// of another model, its series taken from the company when it has none, brought in line with the
// random code and number of the NF-e recorded for it, and the registries checked.

enum class CargaNFe {
    Carregada,            // may be issued
    NaoEncontrada,        // the movement is missing: the form closes without a word
    XmlDeOutroModelo,     // a note of another model is recorded for it: issuing disabled
    ModeloDiferente,      // the movement is of another model
    ProblemaConfiguracao, // no series on the movement nor on the company
    ProblemaCadastro,     // the registry checks found what the note cannot go without
};

struct ResultadoCargaNFe
{
    CargaNFe Carga = CargaNFe::NaoEncontrada;
    ProblemasCadastroNFe Cadastro; // the lines for "Mensagens"
};

// `cliente` is the recipient's trade name; `ordem` the items' order column. Messages (and the
// combined message of the registry problems) go through the message service.
ResultadoCargaNFe CarregarMovimentoNFe(EmissaoNFe& emissao, const QString& empresa, const QString& numero,
                                       const QString& cliente, const QString& ordem);

// The items of a purchase the page "Importação" lists beside the import declaration: the
// supplier's code, the description and the discount, in the items' order (a column name that is no
// plain name orders them by code). Empty for a movement that is no purchase ("CP", "CC", "DF").
struct ItemDeclaracaoImportacaoNFe
{
    QString CodigoFornecedor, Descricao, Desconto;
};
bool MovimentoComImportacaoNFe(const QString& numero);
QList<ItemDeclaracaoImportacaoNFe> ItensDeclaracaoImportacaoNFe(const DocumentoNFCe& documento);

// The registry fields of the loaded parties, as the checks read them.
CadastroNFe CadastroDaEmissao(const EmissaoNFe& emissao);
