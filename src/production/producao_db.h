#pragma once

#include "core/db/linhas_sql.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

class Connection;

// A production document lives in four tables: the header `producao`, its items `produtos`, each
// item's raw materials `matprima` and process steps `processo`. Orders, quotes and cancelled
// orders share them and differ only by the one-character `Tipo`.
inline const QString TipoOrdemProducao = QStringLiteral("Z");
inline const QString TipoOrcamentoProducao = QStringLiteral("3");
inline const QString TipoProducaoCancelada = QStringLiteral("Y");
inline const QString TipoMateriaPrima = QStringLiteral("1");

// The form's type selector `CbTipo`.
enum class VisaoProducao { Producao, Orcamento, Cancelada };
// A new header is an order in the "Produção" view and a quote otherwise; a new item is a quote's
// in the "Orçamento" view and an order's otherwise (a cancelled view's items count as orders).
QString TipoNovoCabecalho(VisaoProducao visao);
QString TipoNovoItem(VisaoProducao visao);

// Only numbers drawn for an order begin with "OP": every stock rule that concerns orders tests
// the number, not `Tipo`, since a delivered quote keeps its rows.
bool NumeroOrdemProducao(const QString& numero);

// The active tables or their archive copies.
struct TabelasProducao
{
    QString producao, produtos, matprima, processo, financeiro;
};
TabelasProducao TabelasDaProducao(bool historico);

// Whether the item characteristic `numero` (1 to 12) is shown: "VisivelTitulo01".."VisivelTitulo12".
// The configuration screen offers the eleventh as "visivettitulo11", which is read as well, so that
// the box it switches on appears.
bool CaracteristicaVisivel(int numero);

// The network options of the module, read when it is entered.
struct OpcoesProducao
{
    bool porArea = false;           // "modeloproducao"
    bool itensComDimensoes = false; // "producaoprodutoscomprimento"
    bool alturaLargura = false;     // "producaoprodutosalturalargura"
    bool porPeso = false;           // "producaomatprimapeso"
    bool objetoVisivel = false;
    bool projeto = false;
    bool destinoProduto = false;
    bool matPrimaAceitaProduto = false; // "opmatprimapermiteproduto"
    bool pagamentoAutomatico = false;   // "pagamentoautomaticoproducao"
    // Weight counts only with all three measures on.
    bool modoPeso() const { return porArea && itensComDimensoes && porPeso; }
    // The items' unit count, with height and width, is typed and makes the quantity (which is
    // then not typed) only with height and width on and the length off.
    bool qtdeUnMostrada() const { return alturaLargura && !itensComDimensoes; }
    static OpcoesProducao Ler();
};

// The one row of `configproducao`.
struct ConfiguracaoProducao
{
    QStringList titulos; // Titulo01 .. Titulo12
    QString observacaoProducao, observacaoOrcamento, tipoServicoPadrao;
    int tempoEntrega = 0;
    QString pagamentoCliente, pagamentoPrincipal, pagamentoSecundario, pagamentoForma;
    static ConfiguracaoProducao Ler(Connection& conexao);
};

// Column values to write: each value becomes its SQL literal here (texts through the quoting
// helper, numbers with a point, dates and date-times in SQL form, a null QVariant as null), and
// only plain column names are accepted.
class CamposProducao
{
public:
    CamposProducao& operator()(const QString& coluna, const QVariant& valor);
    bool vazio() const { return campos_.empty(); }
    QString insercao(const QString& tabela) const;
    QString atribuicoes() const; // "a='x',b=1"
    static QString Literal(const QVariant& valor);
    // The values as given, for a screen that puts them in a row being typed.
    const std::vector<std::pair<QString, QVariant>>& valores() const { return valores_; }

private:
    std::vector<std::pair<QString, QString>> campos_;
    std::vector<std::pair<QString, QVariant>> valores_;
};

// The one repository of production documents: every read and write of the four tables (and of
// their archive copies when built for the history) goes through it, on one connection, so that a
// caller's unit of work holds all of them.
class TProducaoDb
{
public:
    explicit TProducaoDb(Connection& conexao, bool historico = false);

    Connection& conexao() const { return conexao_; }
    const TabelasProducao& tabelas() const { return tabelas_; }
    bool historico() const { return historico_; }

    // The companies the user may see, when fewer than the group's: headers then keep only those
    // companies and raw materials only those production companies. Empty: no filter.
    void restringirEmpresas(const QStringList& visiveis) { visiveis_ = visiveis; }

    // Empty rows when nothing matches.
    LinhaSql Ordem(const QString& empresa, const QString& numero) const;
    LinhaSql OrdemPorRecno(const QString& recno) const;
    // Sorted by the given columns ("Codigo", "Item desc", ...); items sorted by "Item" follow the
    // numbers' order (9 before 10, 99 before 100).
    std::vector<LinhaSql> Itens(const QString& empresa, const QString& numero,
                                const QString& ordem = QStringLiteral("Codigo")) const;
    LinhaSql Item(const QString& recno) const;
    std::vector<LinhaSql> MateriasPrimas(const QString& idProduto,
                                         const QString& ordem = QStringLiteral("Codigo")) const;
    LinhaSql MateriaPrima(const QString& recno) const;
    std::vector<LinhaSql> Processos(const QString& idProduto,
                                    const QString& ordem = QStringLiteral("Recno")) const;

    // Writes a row; Inserir answers the new record number.
    QString Inserir(const QString& tabela, const CamposProducao& campos) const;
    void Atualizar(const QString& tabela, const QString& recno, const CamposProducao& campos) const;

    // The product row (`estoque`) of a code in a company; empty when none.
    LinhaSql Produto(const QString& empresa, const QString& codigo) const;

    std::vector<LinhaSql> Linhas(const QString& sql) const;
    LinhaSql Linha(const QString& sql) const;
    QString Valor(const QString& sql) const;
    void Executar(const QString& sql) const;

private:
    QString ordenar(const QString& ordem, bool itens) const;
    QString filtroEmpresas(const QString& coluna) const;

    Connection& conexao_;
    bool historico_;
    TabelasProducao tabelas_;
    QStringList visiveis_;
};

// A value as a quoted SQL literal (the one quoting helper).
QString AspasProducao(const QString& texto);

// Today and now as the program holds them (the server's clock).
QDate HojeProducao();
QDateTime AgoraProducao();
