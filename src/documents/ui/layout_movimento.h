#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

// The per-type layout of the documents screen: which controls show, which header and item
// columns show, under which caption, where, and whether they take typed text. Every type's
// changes are rows of one table walked over the defaults (a later row wins), so the screen and
// the tests read the same answer without a window.

// What the layout depends on besides the type: the shop's settings, the module and the rights.
struct ContextoLayout
{
    bool icmsSubstituicao = false;               // EstoqueIcmsSubstituicao: substitution columns hidden
    bool naturezaProduto = false;                // UsoNaturezaProduto
    bool lote = false;                           // the batch table holds rows, or movimentoexigirlote
    bool visivelDestinatario = false;            // visiveldestinatario
    bool valorFreteNoProduto = false;            // movimentovendavalorfretenoproduto
    bool reducaoSubstituicao = false;            // estoquereducaoicmssubstituicao
    bool petItemFornecedor = false;              // Petitemfornecedor
    bool orcamentoKm = false;                    // movimentoorcamentokm
    bool ordemServicoKm = false;                 // movimentoordemservicokm
    bool ordemServicoIpi = false;                // movimentoordemservicoipi
    bool notaFiscalPermitida = false;            // the module offers fiscal documents
    bool alimentacao = false;                    // food-service edition ("Tarvel" in the module name)
    bool clinicaPet = false;                     // pet-clinic module
    bool raruvozivo = false;                     // the active system is "RARUVOZIVO"
    bool zuzuverida = false;                     // the "Zuzuverida" edition
    bool extras[3] = {};                         // movimentoativarextra1 .. movimentoativarextra3
    QString nomesExtras[3];                      // NomeMovimentoExtra1 .. NomeMovimentoExtra3
    bool pedidoItem = false;                     // movimentoativarxpednitemped
    bool unidadeRelacionada = false;             // estoqueunidade holds rows, or xmlignoraunidrelacionada
    std::function<bool(const QString&)> direito; // the user holds a right (empty: none)
};

struct ColunaLayout
{
    QString nome; // the field, as the dataset names it
    QString caption;
    bool visivel = false;
    bool somenteLeitura = false;
    QString manipulador;         // the data module's text handler; empty stores typed text unchanged
    bool comManipulador = false; // the layout set the column's edit mode (and `manipulador`)
    QString formato;             // display format
    QString mascara;             // edit mask
    int largura = 0;
};

struct ControleLayout
{
    bool visivel = true;
    bool habilitado = true;
    QString caption;
};

struct LayoutMovimento
{
    std::vector<ColunaLayout> cabecalho; // in grid order
    std::vector<ColunaLayout> itens;     // in grid order
    std::map<QString, ControleLayout> controles;

    const ColunaLayout* coluna(const QString& nome) const; // header first, then items
    const ColunaLayout* colunaCabecalho(const QString& nome) const;
    const ColunaLayout* colunaItem(const QString& nome) const;
    bool controleVisivel(const QString& nome) const;
    bool controleHabilitado(const QString& nome) const;
    // The handlers of the columns whose edit mode the layout set, by field name in lower case.
    QHash<QString, QString> manipuladoresCabecalho() const;
    QHash<QString, QString> manipuladoresItens() const;
};

LayoutMovimento MontarLayoutMovimento(const QString& caption, const ContextoLayout& contexto);

// A column's edit mask as the layout writes it ("0" a digit, "9" a digit or a blank, "A" a letter
// or digit, "L" a letter, "C" any character; ";" then whether literals are kept and the blank
// character) in the line edit's own notation.
QString MascaraEdicao(const QString& mascara);
