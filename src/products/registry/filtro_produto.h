#pragma once

#include <QString>
#include <QStringList>

// The product registry's filter: up to thirty criteria become the list's condition and the
// readable description the listings print, built together from escaped values (a quote, a
// backslash or a LIKE wildcard typed into a criterion finds that very character).

// How the text criteria compare ("Metodologia Filtro").
enum class MetodoFiltro { ComecandoCom, EmQualquerParte, ExatamenteIgual, Diferente };
MetodoFiltro MetodoFiltroPorTexto(const QString& texto); // unknown or blank: ComecandoCom

// The panel's criteria, each as typed (blank: not applied).
struct CriteriosProduto
{
    MetodoFiltro metodo = MetodoFiltro::ComecandoCom;
    QString codigo;
    QStringList fornecedores; // FornecedorMemo's lines; when any, FornecedorFiltro is ignored
    QString fornecedor;
    QString tipoProduto, local, registro, codigoFabrica, extra1, extra2, pesavel, extra3, descricao;
    QString menorCompra, maiorCompra, menorVenda, maiorVenda; // amounts as typed, "12,50"
    bool promocao = false;
    QString ativo = "S"; // "S", "N" or "Ambos"
    // The balance choices of " Situação do Saldo " (one at a time).
    bool abaixoMinimo = false, saldoIgualMinimo = false, negativo = false, zerado = false,
         diferenteZero = false, positivo = false, codFabCruzado = false;
    QStringList empresasMarcadas;
    int empresasNaLista = 0; // 0: the list is not shown
    QString grupo, subGrupo;
    QString inicioAtualizado, fimAtualizado; // "dd/mm/yyyy hh:mm"
    QString inicioCompra, fimCompra;         // "dd/mm/yyyy"
    QString codigoReferencia;
    QString nomeExtra1 = "Extra 1", nomeExtra2 = "Extra 2", nomeExtra3 = "Extra 3";
};

struct FiltroProdutoMontado
{
    QString sql;      // the list statement, ordered
    QString condicao; // " where ..." or empty; stays as it was in the two special modes
    // The condition on `estoque` alone that picks exactly the rows the list statement shows, join
    // included: what the label panel and the listings graft their own columns onto.
    QString condicaoLista;
    QString titulo;         // the description of the criteria
    bool especial = false;  // the crossed factory code or a reference: the filter state is kept
    QString limiteInvalido; // the caption of a price bound that is not a number; nothing built
};

// Builds the list statement for the criteria and the order column (a column of `estoque`).
FiltroProdutoMontado MontarFiltroProduto(const CriteriosProduto& k, const QString& campoOrdem);

// The list statement without a filter: the whole registry by the order column.
QString SqlListaProdutos(const QString& condicao, const QString& campoOrdem);

// The list statement `sql` ("select ... from estoque[ join][ where ...] order by ...") kept to the
// companies the user may see, when he may see fewer than the group has: their condition joins the
// statement's own before its order. Otherwise the statement as it is.
QString SqlEmpresasVisiveis(const QString& sql, const QStringList& visiveis, const QStringList& grupo);
