#pragma once

// The register of cargo manifests (`danfemdfe`) and what is done to a row of it: the numbering
// and checks before a row is stored, the filter, the deletion with its detail rows, the document
// built from the detail rows, the sending, the DAMDFE, the closing and cancelling events, the
// queries and the XML export. Window-free: questions and choices are the screen's; each
// operation gives back the text the screen shows.

#include "core/db/linhas_sql.h"
#include "fiscal/mdfe/issuing/configuracao_mdfe_tela.h"
#include "fiscal/transport/issuing/registro_transporte.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Connection;
class TZEDiMDFe;
namespace mdfe {
struct TMDFe;
}

// A row of a query: lower-case column name -> text (blobs as UTF-8 text).
using LinhaMDFe = LinhaSql;

// The fields of a register row the screen edits.
struct ManifestoTela
{
    QString recno; // empty: a new row
    QString empresa, idVeiculo, emissao, inicioViagem, serie, uf, ufDescarregamento, emitente, modalidade,
        valorTotalCarga, pesoTotalCarga, undMedidaPeso, codAgendamentoPorto, rntrc, ciot, observacao,
        observacaoFisco;
    std::optional<QString> nf; // the manifest's number when typed; unset: left as stored
};

using FiltroMDFe = FiltroTransporte;

struct RespostaMDFe
{
    bool ok = false;
    QString titulo = QStringLiteral("Atenção");
    QString texto;
    bool imprimirEvento = false; // the event was registered: the screen offers its printout
    QString erroImpressao;       // the document was sent but its printout failed
    QString erroArquivo;         // the copy of its XML in the program's folder was not written
};

struct ManifestoNaoEncerrado
{
    QString chave, protocolo;
};

class EmissaoMDFe
{
public:
    EmissaoMDFe(TZEDiMDFe& componente, Connection& rede)
        : componente_(componente), rede_(rede), registro_(rede, transporte::MDFe)
    {}

    // Set by the screen when it selects a company.
    EmitenteMDFe Emitente;

    // The next `id_mdfe`, drawn on the server: two workstations never receive the same one.
    qint64 ProximoIdMdfe();
    // Checks and stores the row (a new one gets its `id_mdfe` and, when blank, the company's
    // series). The message that stops it, or empty; the row's recno is filled in.
    QString GravarManifesto(ManifestoTela& m);
    // One cell typed in the register (emission, trip start, series or number) or chosen there by F3
    // (company, vehicle), stored at once with the row's checks: a blank series takes the company's.
    // The message that refuses it, or empty.
    QString GravarCampoRegistro(const QString& recno, const QString& coluna, const QString& valor);
    // The row and its detail rows, all or none.
    void ExcluirManifesto(const QString& recno);
    // " where ..." for the register's query; the refusal in `erro`.
    static QString ClausulaFiltro(const FiltroMDFe& f, QString& erro);

    // Builds, signs and stores the key and the signed XML of the manifest; false when no row has
    // that `id_mdfe`.
    bool GerarMDFe(const QString& idMdfe);
    // Numbers, builds and sends the row. A row already authorised, closed or cancelled is refused.
    RespostaMDFe Enviar(const QString& recno, bool imprimir);
    // The DAMDFE of the row: the authorised XML when there is one, else a build from the tables.
    void Imprimir(const QString& recno);
    // Loads the row's document into the component and sets the printer's marks (for printing or
    // a PDF); false when the row is missing.
    bool CarregarParaImpressao(const QString& recno);

    RespostaMDFe Encerrar(const QString& recno);
    RespostaMDFe Cancelar(const QString& recno, const QString& motivo);
    // The emitter's manifests the authority still holds open; raises on a failed query.
    std::vector<ManifestoNaoEncerrado> ConsultarNaoEncerrados(QString& cabecalho);
    // Closing of a manifest found open, at the state and municipality typed.
    RespostaMDFe EncerrarNaoEncerrado(const ManifestoNaoEncerrado& m, const QString& uf, const QString& cMun);
    RespostaMDFe Consultar(const QString& recno);
    QString StatusServico();
    // Writes the XML of every row of the query into a new folder under `pasta` and packs them into
    // a zip there; the zip's name.
    QString Exportar(const QString& sqlRegistro, const QString& pasta);

    static QString TextoCancelamentoContador(int caracteres);

private:
    LinhaMDFe linha(const QString& recno);
    void montar(mdfe::TMDFe& m, const LinhaMDFe& r);
    void carregarXml(const QString& xml);
    RespostaMDFe enviarEvento(const QString& recno, bool cancelamento);
    // The batch's one event sent; raises when the authority did not register it.
    void enviarEventoOuFalhar();
    TZEDiMDFe& componente_;
    Connection& rede_;
    QString motivoCancelamento_;
    RegistroTransporte registro_;
};

// The numeric code of the access key a row's build writes. It is drawn at random by the writer
// (0 here), never the number: the key's rules (`ValidarCodigoDFe`) refuse a code equal to the
// number, and a code that can be guessed lets anyone reach the document by its key. A row that already holds
// a key of its series and number keeps that key's code, so building it again (a send after a lost or refused
// answer, a printout from the tables) gives the key the authority may already hold.
int CodigoNumericoMDFe(const QString& chaveGuardada, int serie, int numero);

// Text-to-code tables of the build.
int CodigoTipoRodado(const QString& texto);
int CodigoTipoCarroceria(const QString& texto);
int CodigoUnidadeTransporte(const QString& texto);
int CodigoUnidadeCarga(const QString& texto);
QString CodigoUnidadeMedida(const QString& texto);
