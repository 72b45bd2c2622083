#pragma once

// The detail rows of a manifest as its detail panel lists them: one description per grid (the
// table, the key it hangs on, its fixed condition, its columns and the question before a delete),
// walked by the same few functions. Every row carries tipo 'MDFe', which keeps the manifest's rows
// apart from the transport documents' rows of the same tables.

#include "fiscal/mdfe/issuing/emissao_mdfe.h"

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

enum class GradeMDFe {
    Carregamento,
    UfPercurso,
    Condutores,
    Reboque,
    ValePedagio,
    Descarregamento,   // focus 1 of the documents page
    Referenciada,      // 2
    UnidadeTransporte, // 3
    LacresTransporte,  // 4
    UnidadeCarga,      // 5
    LacresCarga,       // 6
    LacresCabecalho,
    Autorizados,
};

struct ColunaGradeMDFe
{
    const char* campo;
    const char* titulo;
};

struct DescricaoGradeMDFe
{
    GradeMDFe grade;
    const char* nome;        // the grid's object name
    const char* titulo;      // the caption above it
    const char* tabela;      // the rows' table
    const char* chave;       // the column holding the key of the row above
    const char* filtro;      // the fixed condition besides tipo (empty: none)
    const char* ordem;       // " order by ..."
    const char* editor;      // the auxiliary-table editor that includes a row
    const char* ultimaChave; // the editor's key after the row above's and "MDFe" (empty: none)
    const char* pergunta;    // asked before deleting the current row
    const char* recusa;      // refused include while the row above is missing (empty: silently nothing)
    std::vector<ColunaGradeMDFe> colunas;
    const char* recno = "recno"; // the column a delete removes by
};

const std::vector<DescricaoGradeMDFe>& GradesMDFe();
const DescricaoGradeMDFe& DescricaoGrade(GradeMDFe g);
// The keys the grid's editor receives for a row hanging on `chave`.
QStringList ChavesEditorMDFe(const DescricaoGradeMDFe& d, const QString& chave);

// The rows of a grid for the key of the row above (the manifest's id_mdfe, an unloading place's
// recno, a reference's id_referencia, a unit's id_undtransporte).
std::vector<LinhaMDFe> LinhasGradeMDFe(Connection& rede, GradeMDFe g, const QString& chave);
// Deletes only the given row; the rows hanging on it stay in their tables.
void ExcluirLinhaGradeMDFe(Connection& rede, GradeMDFe g, const QString& recno);

struct DocumentosMDFe
{
    int cte = 0, nfe = 0;
};
// The CT-e and NF-e keys carried to the manifest's unloading places, counted by the key's model.
DocumentosMDFe ContarDocumentosMDFe(Connection& rede, const QString& idMdfe);

// The manifest's traction vehicle (its `veiculofiscal` row; empty when there is none).
LinhaMDFe VeiculoTracaoMDFe(Connection& rede, const QString& idVeiculo);

// Only the road mode is issued for now: the refusal of another choice, or empty.
QString RecusaModalidadeMDFe(const QString& modalidade);

// The documents page's grids follow one another: the current row of `pai` keys `filha` through
// its column `campo`. The grids not listed here hang on the manifest's id_mdfe.
struct LigacaoGradeMDFe
{
    GradeMDFe pai, filha;
    const char* campo;
};
const std::vector<LigacaoGradeMDFe>& LigacoesGradeMDFe();
// The link keying `g`, or null for a grid of the manifest itself.
const LigacaoGradeMDFe* PaiGradeMDFe(GradeMDFe g);

// The register's state icon: the issued one, the pending one (also for a closed or empty state),
// the contingency one or the cancelled one.
enum class IconeMDFe { Emitida, Pendente, Contingencia, Cancelada };
IconeMDFe IconeEstadoMDFe(const QString& autorizacao);
