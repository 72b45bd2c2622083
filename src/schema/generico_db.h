#pragma once

#include "core/session/variaveis_estado.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

// The kind words of the databases a table can live in; the shared one is `TipoBancoRede`.
inline const QString TipoBancoLocal = QStringLiteral("local");
inline const QString TipoBancoTmp = QStringLiteral("tmp");
inline const QString TipoBancoRedeTmp = QStringLiteral("redetmp");

// One column of a table declaration: name, type word and size text as the declaration writes them.
struct Coluna
{
    const char* nome;
    const char* tipo;
    const char* tamanho = "";
};

// One entry of a table's column list: a column, or a group of columns that several tables carry
// alike (schema/grupos_colunas.h), standing for its columns in place. A group is declared once,
// so a column changed in it changes in every table that carries it.
struct ItemColuna
{
    constexpr ItemColuna(const char* nome, const char* tipo, const char* tamanho = "")
        : coluna{nome, tipo, tamanho}
    {}
    template <std::size_t N> constexpr ItemColuna(const Coluna (&colunas)[N]) : grupo(colunas) {}
    template <std::size_t N> constexpr ItemColuna(const std::array<Coluna, N>& colunas) : grupo(colunas) {}

    Coluna coluna{nullptr, nullptr};
    std::span<const Coluna> grupo; // empty for a single column
};

consteval std::size_t ContarColunas(std::span<const ItemColuna> itens)
{
    std::size_t n = 0;
    for (const ItemColuna& i : itens)
        n += i.grupo.empty() ? 1 : i.grupo.size();
    return n;
}

// The columns of a list of entries, its groups spelt out in place:
//
//     constexpr ItemColuna ItensVendaDet[] = {{"Recno", "int"}, ..., ColunasPisCofinsItem, ...};
//     constexpr auto ColunasVendaDet = ExpandirColunas<ItensVendaDet>();
template <const auto& itens> consteval auto ExpandirColunas()
{
    std::array<Coluna, ContarColunas(itens)> colunas{};
    std::size_t k = 0;
    for (const ItemColuna& i : itens) {
        if (i.grupo.empty())
            colunas[k++] = i.coluna;
        else
            for (const Coluna& c : i.grupo)
                colunas[k++] = c;
    }
    return colunas;
}

// Declares the columns of one table, in order, starting a new pending declaration.
// A column list that several tables share is declared through the span form.
void DeclararColunas(std::span<const Coluna> colunas);
// The same from a list written in place, whose groups are spelt out in order.
void DeclararColunas(std::initializer_list<ItemColuna> itens);
// Makes the scratch work table of the pending declaration anew, empty and of the declared shape:
// dropped and created, unless it already stands exactly so.
void RecriarTabelaTrabalho(const QString& tabela, Connection* conexao, const QString& campoChave = "recno");

// The schema data module: one `Cria` method per table states the table's columns, indexes
// and seed rows, and brings a database of any older version up to them. Every method may
// run on a database that already has the table, so seeds are guarded by emptiness and data
// fixes touch only the rows they repair. The connection argument of a shared table only
// chooses where its existence is probed (nil: the shared connection).
class TGenericoDb : public QObject
{
    Q_OBJECT
public:
    explicit TGenericoDb(QObject* parent = nullptr);

    // Program start: the tables without which nobody can log in, the machine code and the
    // month's first log row.
    void DataModuleCreate();

    // The creation methods; each area file registers its own with the table registry, where
    // the structuring run and the upgrade probes find them by name.
    // Fiscal tables.
    void CriaIbptax(Connection* conexao = nullptr, const QString& sufixo = {});

    // Product and stock tables.
    void CriaEstoque(Connection* conexao = nullptr);
    void CriaEstoqueUnidade(Connection* conexao = nullptr);
    void CriaDolar(Connection* conexao = nullptr);
    void CriaGrupo(Connection* conexao = nullptr);
    void CriaSubGrupo(Connection* conexao = nullptr);
    void CriaGrade(Connection* conexao = nullptr);
    void CriaGradeMovimento(Connection* conexao = nullptr);
    void CriaSerie(Connection* conexao = nullptr);

    // Finance tables.
    void CriaFormaPag(Connection* conexao = nullptr);

    // Settings, counters and machine tables.
    void CriaConfigGeral(Connection* conexao = nullptr);
    void CriaCfBlob(Connection* conexao = nullptr);
    void CriaContador(Connection* conexao = nullptr);
    void CriaConfigFiscal(Connection* conexao = nullptr);
    // The company certificate kept in `empresa` by older installations, moved here.
    void MoverCertificadoEmpresa(Connection& conexao);
    void CriaZuvizoRureriv(Connection* conexao = nullptr);
    void CriaConfigProducao(Connection* conexao = nullptr);
    void CriaConfigOficina(Connection* conexao = nullptr);
    void CriaConfigTablet(Connection* conexao = nullptr);
    void CriaConfigSindicato(Connection* conexao = nullptr);
    void CriaConfigVantos(Connection* conexao = nullptr);
    void CriaConfigPramvex(Connection* conexao = nullptr);
    void CriaConfigDolmex(Connection* conexao = nullptr);
    void CriaMaquinaRede(Connection* conexao = nullptr);
    // The unique index on the codes of maquinarede, once no code is registered twice.
    void CriarIndiceMaquinaUnica(Connection* conexao);
    void CriaMaq(Connection* conexao = nullptr);
    void CriaLocEmpresaFtp(Connection* conexao = nullptr);
    void CriaDadosFtp(Connection* conexao = nullptr);
    void CriaMigraTxt(Connection* conexao = nullptr);
    void CriaTempo(Connection* conexao = nullptr);
    void CriaMaster(Connection* conexao = nullptr);
    void CriaRandomico(Connection* conexao = nullptr);
    void CriaNumeroLivre(Connection* conexao = nullptr);

    // Company, user and staff tables.
    void CriaEmpresa(Connection* conexao = nullptr);
    void CriaVendedor(Connection* conexao = nullptr);
    void CriaVisiEmp(Connection* conexao = nullptr);
    void CriaVendedorCom(Connection* conexao = nullptr);
    void CriaVendedorGrupoSalario(Connection* conexao = nullptr);
    void CriaEscVendedor(Connection* conexao = nullptr);
    void CriaUsuario(Connection* conexao = nullptr);
    void CriaControleAcesso(Connection* conexao = nullptr);
    void CriaUsuTmp(Connection* conexao = nullptr);
    void CriaVenSenBlob(Connection* conexao = nullptr);
    void CriaRevSenBlob(Connection* conexao = nullptr);
    void CriaSenhaPerfil(Connection* conexao = nullptr);
    void CriaFuncao(Connection* conexao = nullptr);
    void CriaSetor(Connection* conexao = nullptr);
    void CriaDepartamento(Connection* conexao = nullptr);
    void CriaRotina(Connection* conexao = nullptr);
    void CriaVendedorRotina(Connection* conexao = nullptr);
    void CriaVendedorAtividade(Connection* conexao = nullptr);
    void CriaPonto(Connection* conexao = nullptr);
    void CriaPontoOco(Connection* conexao = nullptr);
    void CriaOperador(Connection* conexao = nullptr);
    void CriaMaquina(Connection* conexao = nullptr);
    void CriaTipoSer(Connection* conexao = nullptr);
    void CriaDolmexPerfil(Connection* conexao = nullptr);
    void CriaNucleoPerfil(Connection* conexao = nullptr);
    void CriaCodPass(Connection* conexao = nullptr);

    // This workstation's work tables of the company and salespeople lists.
    void CriaTmpEmpresaV(Connection* conexao = nullptr);
    void CriaMaqVenTp(Connection* conexao = nullptr);

public:
    // Converts the rights of a user still kept in the old one-text format into rows.
    void TransfereDireitoAntigo(const QString& idVendedor);

    // Field handlers that screens may bind.
    void AjusteEmpresaSetText(Field& campo, const QString& texto);
    void Maiusculas(Field& campo, const QString& texto);
    void ReadOnly(Field& campo, const QString& texto);
    // Re-reads the movements of the current description of the cash movement report.
    void MoviTotScroll(Dataset& dataset);

    // Scratch datasets that screens and routines borrow: the borrower sets the connection
    // and the SQL, opens, reads and closes.
    Dataset ConfigSenha{nullptr, "ConfigSenha"};
    Dataset MoviTot{nullptr, "MoviTot"};
    Dataset Moviment{nullptr, "Moviment"};
    Dataset DetalheFree{nullptr, "DetalheFree"};
    Dataset ArqRedeFree{nullptr, "ArqRedeFree"};
    Dataset VendedorFree{nullptr, "VendedorFree"};
    Dataset PocketFree{nullptr, "PocketFree"};
    Dataset VendaFree{nullptr, "VendaFree"};
    Dataset TmpFree{nullptr, "TmpFree"};
    Dataset ArqFree{nullptr, "ArqFree"};
    Dataset ClienteFree{nullptr, "ClienteFree"};
    Dataset RecPagFree{nullptr, "RecPagFree"};
    Dataset ConfigFree{nullptr, "ConfigFree"};
    Dataset ParlenkFree{nullptr, "ParlenkFree"};
    Dataset EstoqueFree{nullptr, "EstoqueFree"};
    Dataset FormaFree{nullptr, "FormaFree"};
    Dataset SerieFree{nullptr, "SerieFree"};
    Dataset QueryBusca{nullptr, "QueryBusca"};
    Dataset QueryTmp{nullptr, "QueryTmp"};
    Dataset QuerySqlRede{nullptr, "QuerySqlRede"};
    Dataset QueryLocal{nullptr, "QueryLocal"};
    Dataset QueryRede{nullptr, "QueryRede"};

private:
    // The seeded company waits for this machine's settings table: a new database seeds `empresa`
    // before the machine code is settled, when that table has no name yet.
    bool EmpresaSemeadaPendente = false;
    void CopiarConfiguracoesParaEmpresa();
    void LimparFonesCelulares();
    void PreencherPadroesConfigGeral();
    void CriarLinhasCfBlob();
};

extern TGenericoDb* GenericoDb;

// The schema data module, created on first use when start-up has not created it yet.
TGenericoDb& GenericoDbGlobal();

// Installs the repair that makes a table a routine found missing by the schema's declarations
// (done when the data module is created).
void InstalarReparoTabelas();

// Warns when a unit price leaves less than the margin of the product's group.
void VerificarMargemGrupo(const QString& codigo, const QString& empresa, double valorUnitario);
