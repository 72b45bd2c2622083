#pragma once

// The register every transport document keeps (the CT-e's `danfecte`, the cargo manifest's
// `danfemdfe`) and what is done to one of its rows whatever the document: the id from the atomic
// counter, the row stored, the deletion with its detail rows, the filter, the checks and
// numbering before a row is sent, the state a query answers, and the XML export. Each document
// is a description (`transporte::CTe`, `transporte::MDFe`) walked by this one engine; what only
// one document does (its build, its events) stays with its own rules. Window-free.

#include "core/db/linhas_sql.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class Connection;

// What tells one transport document's register from another's.
struct DocumentoTransporte
{
    QString tabela;          // the register: "danfecte"
    QString colunaId;        // its id column: "id_cte"
    QString contador;        // the atomic counter's column: "idcte"
    QString tipo;            // the kind the detail rows are written with: "CTe"
    QString colunaChave;     // the access key's column, as the filter writes it: "CHV_CTe"
    QString numeracao;       // the kind of the document-number counter: "CTE"
    QString nome;            // how a message names one: "CT-e"
    QString sufixoXml;       // an exported file's name after its key: "-cte.xml"
    QString estadoEncerrado; // what a query that answers 132 (closed) writes
    // Upper-case states after which the row is never sent again: the authority holds it.
    QStringList estadosEmitidos;
    // The notes hang on the document itself, or on its loading and unloading places.
    bool notasPorLocal = false;
    // Detail tables tied to the document by `id_tabela` and the kind, and by its own id column.
    QStringList tabelasDetalhe, tabelasDoId;
};

namespace transporte {
extern const DocumentoTransporte CTe;
extern const DocumentoTransporte MDFe;
} // namespace transporte

struct FiltroTransporte
{
    QString numero, status, chave, empresa, inicio, fim; // period "dd/mm/yyyy hh:mm"
};

// The situation a query gave back, as every transport document's query answers it.
struct SituacaoTransporte
{
    bool producao = false;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime recebimento;
    QString protocolo, dadosMsg;
};

// Values as the register's SQL writes them.
// A typed number, or null: worked out in exact decimals and written rounded once, halves up, at
// the `casas` places its column keeps, so the server stores the figure typed and never rounds a
// double of it its own way (1,005 in a column of cents is 1.01).
QString NumeroSqlTransporte(const QString& texto, int casas = 4);
// Why a typed amount cannot be stored in a column of `inteiros` whole digits and `casas` places, or
// empty when it can: a text that is no number, or a value that, rounded at the column's places,
// the column cannot hold (the server would store the column's largest value in its place; 0 checks
// no size). `rotulo` names the field in the message.
QString RecusaNumeroTransporte(const QString& texto, const QString& rotulo, int inteiros = 0, int casas = 4);
QString BlobSqlTransporte(const QString& texto);
QString AmbienteTextoTransporte(bool producao);

// Writes the copy of a document's XML into the program's folder through `gravar` (the component's
// own writer, which throws or answers false): the register's row is what counts, so a failure is
// given back for the user, never thrown. Empty when the file was written.
QString GravarCopiaXmlTransporte(const std::function<bool()>& gravar);

class RegistroTransporte
{
public:
    RegistroTransporte(Connection& rede, const DocumentoTransporte& documento)
        : rede_(rede), documento_(documento)
    {}

    const DocumentoTransporte& Documento() const { return documento_; }

    // The next id, drawn on the server: two workstations never receive the same one.
    qint64 ProximoId();
    // The row of that recno (of that id), empty when none.
    LinhaSql Linha(const QString& recno);
    LinhaSql LinhaPorId(const QString& id);
    // Stores the fields ("coluna=valor,..."): a new row (empty recno) gets its id from the counter
    // and `camposNovos` besides, in one unit of work. The row's recno.
    QString Gravar(const QString& recno, const QString& campos, const QString& camposNovos = {});
    // "update ... set campos where recno=...".
    void Atualizar(const QString& recno, const QString& campos);
    // The row and every detail row hanging on it, all or none.
    void Excluir(const QString& recno);

    // " where ..." for the register's query; the refusal in `erro`.
    static QString ClausulaFiltro(const DocumentoTransporte& d, const FiltroTransporte& f, QString& erro);

    // Before a row is sent: refuses one already issued (the message, and false), gives one without
    // a number the next of the company's counter and one without a date the server's, and rereads
    // it into `r`; its state before in `estado`, all under the row's lock in one unit of work (a
    // second workstation sending it meanwhile finds the number). Raises when no number can be drawn.
    bool PrepararEnvio(const QString& recno, LinhaSql& r, QString& estado, QString& recusa);
    // After a send that failed: a row that had no state is marked "Pendente", only while it still
    // has none (another workstation may have recorded its own send's outcome meanwhile).
    void MarcarPendente(const QString& recno);
    // Stores the state a query answered (authorised, cancelled, closed) into the row `lida` as it
    // was read before the authority was asked, and gives the text shown. Another workstation may
    // have cancelled or closed the document (or deleted the row) meanwhile: then nothing is
    // written, `reconhecida` is false and the text tells what the row holds now. `campos`, when
    // given, are written with the state in the same statement.
    QString GravarSituacao(const LinhaSql& lida, const SituacaoTransporte& s, bool& reconhecida,
                           const QString& campos = {});

    // Writes the XML of every row of the query (the authorised one, else the cancelled one) into a
    // new folder under `pasta` through `gravar` (false: the XML would not load) and packs them
    // into a zip there; the zip's path. The folder is named by the time the export starts and the
    // zip by the time of packing ("Xml_dd-mm-yyyy_hhmmss"), each read from `Relogio`.
    using GravadorXml = std::function<bool(const QString& xml, const QString& nome, const QString& pasta)>;
    QString Exportar(const QString& sqlRegistro, const QString& pasta, const GravadorXml& gravar);
    std::function<QDateTime()> Relogio = [] { return QDateTime::currentDateTime(); };

    static QString TextoCancelamentoContador(int caracteres);

private:
    Connection& rede_;
    const DocumentoTransporte& documento_;
};
