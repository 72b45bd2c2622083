#pragma once

// The register of transport documents (`danfecte`) and what is done to a row of it: the checks
// and numbering before a row is stored, the filter, the deletion with its detail rows, the CT-e
// built from the row and its detail tables, the sending, the DACTE, the cancellation, the status
// and situation queries and the XML export. Window-free: questions and choices are the screen's;
// each operation gives back the text the screen shows.

#include "core/db/linhas_sql.h"
#include "fiscal/cte/issuing/configuracao_cte_tela.h"
#include "fiscal/dfe/decimal.h"
#include "fiscal/transport/issuing/registro_transporte.h"

#include <QString>
#include <functional>

class Connection;
class TZEDiCTe;
namespace cte {
struct TCTe;
}

// The fields of a register row the screen edits; the detail tables are edited apart.
struct ConhecimentoTela
{
    QString recno; // empty: a new row
    QString empresa, natureza, serie, nf, emissao, tiposervico, modalidade, tipoemissao, cidade, uf,
        cidadedescarregamento, ufdescarregamento, tipocte, chvCteReferenciada, dataEmissReferenciada,
        chvCteComplementar, xCaracAd, xCaracSer, xRota, xOrig, xDest, tipodataentrega, dataentregainicio,
        dataentregafim, tipohoraentrega, horaentregainicio, horaentregafim, detalheretirada, tipotomador,
        fantasiatomador, fantasiaremetente, fantasiaexpedidor, fantasiarecebedor, fantasiadestinatario,
        indicadortomador, rntrc, ciot, lota, valortotalcarga, propred, xoutcat, vtprest, vrec, observacao;
};

using FiltroCTe = FiltroTransporte;

// An amount or quantity of the CT-e's rows in exact decimals, digit for digit: as the server writes
// it ("1000.0050") or as typed, a comma before the decimals and points grouping the thousands
// ("1.000,005"). No double on the way, so 1.000,005 stays 1000.005 and is sent 1000.01. Nothing
// readable is 0.
dfe::Decimal DecimalTextoCTe(const QString& texto);

struct RespostaCTe
{
    bool ok = false;
    QString titulo = QStringLiteral("Atenção");
    QString texto;
    QString resposta;            // the reply's XML, shown formatted on the answer page
    bool imprimirEvento = false; // the event was registered: the screen offers its printout
    QString erroImpressao;       // the document was sent but its printout failed
    QString erroArquivo;         // the copy of its XML in the program's folder was not written
};

// Where the rules read the company's A1 certificate (the fiscal settings keep it).
using LeitorCertificadoCTe = std::function<CertificadoCTe(const QString& empresa)>;

class EmissaoCTe
{
public:
    EmissaoCTe(TZEDiCTe& componente, Connection& rede, LeitorCertificadoCTe certificado = {})
        : componente_(componente), rede_(rede), certificado_(std::move(certificado)),
          registro_(rede, transporte::CTe)
    {}

    // Loaded by CarregarEmpresa; the screen may show them.
    EmitenteCTe Emitente;
    ConfiguracaoCTeTela Configuracao;
    QString Empresa;
    QDateTime ValidadeCertificado;
    // Where the settings are read; the program's file by default.
    QString ArquivoConfiguracao = ArquivoConfiguracaoCTe();

    // Loads the company's emitter and settings and configures the component: the message that
    // stops it, or empty. A company whose settings hold no serial number keeps
    // Configuracao.NumSerie as it stood (the screen sets it from its panel first).
    QString CarregarEmpresa(const QString& empresa);

    // The next `id_cte`, drawn on the server: two workstations never receive the same one.
    qint64 ProximoIdCte();
    // Checks and stores the row (a new one gets its `id_cte` and, when blank, the company's series
    // and RNTRC). The message that stops it, or empty; the row's recno is filled in.
    QString GravarConhecimento(ConhecimentoTela& c);
    ConhecimentoTela LerConhecimento(const QString& recno);
    // Stores one column typed in the register's grid (the company, emission "dd/mm/yyyy hh:mm",
    // nature, series or number) with the row's checks; the message that refuses it, or empty.
    QString GravarCampoRegistro(const QString& recno, const QString& coluna, const QString& valor);
    // The row and its detail rows, all or none.
    void ExcluirConhecimento(const QString& recno);
    // " where ..." for the register's query; the refusal in `erro`.
    static QString ClausulaFiltro(const FiltroCTe& f, QString& erro);
    // The register's query with no filter: every row of the companies the user may see.
    static QString SqlSemFiltro();

    // Builds, signs and stores the key and the signed XML of the CT-e under the settings of the
    // row's company. False when no row has that `id_cte`, or when the build was stopped: the
    // reason (a company's incomplete data, a contingency without its reason) in `aviso`.
    bool GerarCTe(const QString& idCte, QString* aviso = nullptr);
    // Fills a model from a row, under the settings in force (the benchmark and GerarCTe).
    void Montar(cte::TCTe& c, const LinhaSql& r);
    // Numbers, builds and sends the row. A row already authorised, cancelled or closed is refused.
    RespostaCTe Enviar(const QString& recno, bool imprimir);
    // The DACTE of the row: the authorised XML when there is one, else a build from the tables.
    void Imprimir(const QString& recno);
    // Loads the row's document into the component; false when the row is missing.
    bool CarregarParaImpressao(const QString& recno);
    RespostaCTe Cancelar(const QString& recno, const QString& motivo);
    RespostaCTe Consultar(const QString& recno);
    RespostaCTe StatusServico();
    // Writes the XML of every row of the query into a new folder under `pasta` and packs them into
    // a zip there; the zip's name ("Xml_" and a stamp).
    QString Exportar(const QString& sqlRegistro, const QString& pasta);

    // The ICMS row of the CT-e (`impostocte`, one per CT-e), made with the company's default
    // situation when it has none.
    LinhaSql AbrirImposto(const QString& idCte);
    // Stores the situation's code and the values (typed numbers); only the values the situation
    // takes are kept, the others are cleared.
    void GravarImposto(const QString& idCte, int itemSituacao, const LinhaSql& valores);
    // The code of an item of the situation list ("00" ... "91", "SN") and the item of a code (-1).
    static QString CodigoSituacao(int item);
    static int ItemSituacao(const QString& codigo);
    // The value columns a situation takes.
    static QStringList CamposDaSituacao(const QString& codigo);

    static QString TextoCancelamentoContador(int caracteres);
    static QString TextoEmail();
    // The state shown in the list: authorised, pending, contingency or cancelled picture.
    static QString IconeEstado(const QString& autorizacao);

private:
    LinhaSql linha(const QString& recno);
    void carregarXml(const QString& xml);
    TZEDiCTe& componente_;
    Connection& rede_;
    LeitorCertificadoCTe certificado_;
    RegistroTransporte registro_;
};
