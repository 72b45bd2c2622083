#pragma once

#include "products/record/precos_margens.h"
#include "products/record/sincronizar_empresas.h"
#include "products/record/validacao_produto.h"

#include "platform/sql/dataset.h"

#include <QSet>
#include <QString>
#include <functional>

// True while the table `grade` holds a row: the counter and the documents offer their grid
// buttons only then. Refreshed when the product data module is made and freed.
extern bool& GradesEmUso;

// The registry's on/off settings, read once when the data module is made: a setting changed
// while the registry is open takes effect the next time it opens.
struct ConfiguracaoEstoque
{
    bool sugerirCodigo = false;      // estoquesugerircodigo
    bool naoAlterarCodigo = false;   // estoquenaoalterarcodigo (only with sugerirCodigo)
    bool alterarDetalhada = false;   // estoquealterardetalhada
    bool alterarSaldo = false;       // estoquealterarsaldo
    bool lucroIpi = false;           // EstoqueLucroIpi
    double percentualMenorPreco = 0; // configgeral PercentualMenorPreco
    QString nomePrecoVenda, nomePrecoPromocao, nomePrecoRevenda, nomePrecoPromocaoRevenda;
    QString nomeExtra1, nomeExtra2, nomeExtra3; // configgeral NomeExtra1..3 (blank: "Extra 1"...)
    bool converterDolar = false;                // converterdolar (off: the prices are captioned in US$)
    ContextoGravacaoProduto gravacao; // the save checks' settings
    ConfiguracaoSincronizacao sincronizacao;

    static ConfiguracaoEstoque Ler();
};

// The product data module: the registry's datasets on the shared database, the settings read
// at creation, the values remembered for the cascade and the synchronisation, and the steps of
// a product's save. `Estoque` is the registry's list dataset, which the screen owns.
class TEstoqueArquivos
{
public:
    explicit TEstoqueArquivos(Dataset& estoque);
    ~TEstoqueArquivos();
    TEstoqueArquivos(const TEstoqueArquivos&) = delete;
    TEstoqueArquivos& operator=(const TEstoqueArquivos&) = delete;

    Dataset& Estoque;
    Dataset Natureza, Cotacao, VendedorCom, EstoqueImagem, GradeNovo, EstUnidade, PrecoHora;
    ConfiguracaoEstoque config;

    // Standard width of the company's codes, from the last suggestion; 0 until one ran.
    int larguraPadraoCodigo = 0;
    // The tax template of `configsped` was found all zero: no later product copies it.
    bool impostosZerados = false;
    // Change flags of the typed prices and tax situations (column names in capitals).
    QSet<QString> alterados;
    // What the module asks of the registry screen: whether the taxes tab is the one shown (the
    // tax amounts are worked out only then) and whether its "Editar" command is enabled.
    std::function<bool()> abaImpostosAtiva, editarHabilitado;
    // The first edit of the hourly prices and of the related units was confirmed.
    bool precoHoraConfirmado = false, unidadeConfirmada = false;

    // Reopen one satellite for the current product.
    void MontaCotacao();
    void MontaComissao();
    void MontaPrecoHora();
    void MontaGrade();
    void MontaEstoqueUnidade();
    // The price display format "#,##0.00" on the product's prices, the four prices of the related
    // units and the hourly price, once their datasets have their fields.
    void FormatarPrecos();
    // Copies the tax template of `configsped` into the current row (which must be in edit or
    // insert).
    void IncluirImpostos();
    // Clears the change flags.
    void ResetarVariaveis() { alterados.clear(); }

    // The current row as the save checks read it (numbers with the decimal comma) and back.
    RegistroProduto LerRegistro();
    void EscreverRegistro(const RegistroProduto& registro);

    // The values of the row as stored now, before this save: what the cascade and the
    // synchronisation compare with. Empty for a new row.
    RegistroProduto Armazenado(const QString& recno) const;
};

// Reads whether `grade` holds a row into GradesEmUso.
void AtualizarGradesEmUso();
