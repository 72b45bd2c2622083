/*
 * Carries a CT-e from its danfecte row to the tax authority and back, keeping the row in step with
 * each reply. Typed fields become SQL text on saving, and the row is later read back, built into a
 * signed XML and sent, printed, cancelled, queried or exported. These operations share one
 * component, whose document list is cleared and refilled as they go, so it holds the work of the
 * latest call. CarregarEmpresa must have set the emitter, settings and certificate before a
 * document is built or sent. Enviar, Cancelar and printing call it themselves, while StatusServico
 * and AbrirImposto use what is already loaded.
 */
#include "fiscal/cte/issuing/emissao_cte.h"

#include "core/db/query_routines.h"
#include "core/documents/document_counters.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/cte/issuing/detalhe_cte.h"
#include "fiscal/cte/webservices/web_services_cte.h"
#include "fiscal/danfe/dacte_rl.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"
#include "platform/zip/zip_archive.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <tuple>

namespace {

// Turns a typed date or time into a quoted SQL literal, or into the bare word null when it cannot
// be read, so the result is placed in a statement with no further quoting. With the format
// "dd/MM/yyyy hh:mm", "05/03/2024 14:30" gives '2024-03-05 14:30:00'.
QString DataSqlCTe(const QString& texto, const char* formato)
{
    const QString t = texto.trimmed();
    // A date left blank or filled with zeros, such as "00/00/0000", stops here and becomes null
    // without being parsed.
    if (t.isEmpty() || TextoParaInteiro(t.left(2)) == 0)
        return QStringLiteral("null");
    const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
    if (d.isValid())
        return ColocarAspas(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    const QDate dia = QDate::fromString(t, QString::fromLatin1(formato));
    if (dia.isValid())
        return ColocarAspas(dia.toString(QStringLiteral("yyyy-MM-dd")));
    const QTime hora = QTime::fromString(t, QString::fromLatin1(formato));
    return hora.isValid() ? ColocarAspas(hora.toString(QStringLiteral("hh:mm:ss"))) : QStringLiteral("null");
}

} // namespace

// Replaces the company in force for the whole object and for the shared component. Callers stop on
// a non-empty result, since the component then still carries the previous company's configuration.
QString EmissaoCTe::CarregarEmpresa(const QString& empresa)
{
    // Read into a local first: when the emitter cannot be loaded, Emitente, Empresa and
    // Configuracao keep their former values together instead of mixing two companies.
    EmitenteCTe e;
    const QString erro = LerEmitenteCTe(rede_, empresa, e);
    if (!erro.isEmpty())
        return erro;
    Emitente = e;
    Empresa = empresa;
    // A company with no serial number of its own keeps the one in force (the screen's), so the
    // certificate the panel shows is the one the component signs with.
    const QString numSerie = Configuracao.NumSerie;
    Configuracao = LerConfiguracaoCTe(ArquivoConfiguracao, empresa);
    if (Configuracao.NumSerie.trimmed().isEmpty())
        Configuracao.NumSerie = numSerie;
    // Creates the folder, with any parents it lacks, that Enviar later passes to GravarXML for the
    // copy of the document.
    QDir().mkpath(PastaCTe());
    // Comes after the emitter, the settings and the kept serial number are in place, because all
    // of them are handed over here. An EmissaoCTe built without a certificate reader passes an
    // empty CertificadoCTe, as calling an empty std::function would throw.
    ValidadeCertificado = ConfigurarComponenteCTe(componente_, Configuracao, Emitente,
                                                  certificado_ ? certificado_(empresa) : CertificadoCTe{});
    // The request and reply files go to the component's CT-e folder; the settings show that one.
    Configuracao.PathSalvar = componente_.Configuracoes().Arquivos().PathSalvar();
    return {};
}

qint64 EmissaoCTe::ProximoIdCte()
{
    return registro_.ProximoId();
}

// Fills defaults into the caller's object as it goes, so the screen can show them afterwards. They
// stay there even when a later check refuses the row, but nothing reaches the table until the last
// step.
QString EmissaoCTe::GravarConhecimento(ConhecimentoTela& c)
{
    if (c.empresa.trimmed().isEmpty())
        return NomeUsuario + QStringLiteral(", o campo empresa está em branco, deve ser preenchido!");
    // One query brings both company defaults, the series and the RNTRC. When the company is not
    // found the result is empty, and each use below tests for that before calling front().
    const auto empresa =
        LinhasSql(rede_, QStringLiteral("select seriecte,rntrc from empresa where descricao=") +
                             ColocarAspas(c.empresa) + QStringLiteral(" limit 1"));
    // The series is taken from the screen, then from the company, then "1". A typed series is
    // never replaced.
    if (c.serie.trimmed().isEmpty()) {
        c.serie = empresa.empty() ? QString() : empresa.front().value(QStringLiteral("seriecte")).trimmed();
        if (c.serie.isEmpty())
            c.serie = QStringLiteral("1");
    }
    // An empty nature is accepted and skips the query. Only a code that was filled in has to exist
    // in the natureza table.
    if (!c.natureza.isEmpty() && rede_
                                     .query(QStringLiteral("select codigo from natureza where codigo=") +
                                            ColocarAspas(c.natureza) + QStringLiteral(" limit 1"))
                                     .rows.empty())
        return NomeUsuario + QStringLiteral(", Natureza da Operação não existe, verifique !!!");
    // The cargo's value keeps six whole digits and four places, the service's eleven and the cent:
    // a larger one, as the column rounds it, is refused, never cut by the server to the column's
    // largest.
    for (const auto& [texto, rotulo, inteiros, casas] :
         {std::tuple{c.valortotalcarga, QStringLiteral("Valor da carga"), 6, 4},
          std::tuple{c.vtprest, QStringLiteral("Valor total da prestação"), 11, 2},
          std::tuple{c.vrec, QStringLiteral("Valor a receber"), 11, 2}})
        if (const QString recusa = RecusaNumeroTransporte(texto, rotulo, inteiros, casas); !recusa.isEmpty())
            return NomeUsuario + QStringLiteral(", ") + recusa;
    // Only a blank RNTRC is filled from the company, so one typed for this document wins over the
    // registered one.
    if (c.rntrc.trimmed().isEmpty() && !empresa.empty())
        c.rntrc = empresa.front().value(QStringLiteral("rntrc")).trimmed();
    if (c.modalidade.isEmpty())
        c.modalidade = QStringLiteral("Rodoviário");
    const QString indicador = c.indicadortomador.trimmed();
    // Builds the assignment list in three pieces, each numbering its markers from %1. In each
    // piece the first arg call fills the nine lowest markers and the second the rest, so in the
    // first piece %10 takes c.uf. Arguments must therefore follow the marker order, and a new
    // column needs its marker and its argument at the same position. The first two pieces end in a
    // comma to join the next, and the last does not. A blank indicadortomador is stored as 9, and
    // any lota other than "1" as 0.
    const QString campos =
        QStringLiteral(
            "empresa=%1,natureza=%2,serie=%3,nf=%4,emissao=%5,tiposervico=%6,modalidade=%7,"
            "tipoemissao=%8,cidade=%9,uf=%10,cidadedescarregamento=%11,ufdescarregamento=%12,"
            "tipocte=%13,chv_cte_referenciada=%14,dataemissreferenciada=%15,chv_cte_complementar=%16,")
            .arg(ColocarAspas(c.empresa), ColocarAspas(c.natureza), ColocarAspas(c.serie), ColocarAspas(c.nf),
                 DataSqlCTe(c.emissao, "dd/MM/yyyy hh:mm"), ColocarAspas(c.tiposervico),
                 ColocarAspas(c.modalidade), ColocarAspas(c.tipoemissao), ColocarAspas(c.cidade))
            .arg(ColocarAspas(c.uf), ColocarAspas(c.cidadedescarregamento), ColocarAspas(c.ufdescarregamento),
                 ColocarAspas(c.tipocte), ColocarAspas(c.chvCteReferenciada),
                 DataSqlCTe(c.dataEmissReferenciada, "dd/MM/yyyy"), ColocarAspas(c.chvCteComplementar)) +
        QStringLiteral("xcaracad=%1,xcaracser=%2,xrota=%3,xorig=%4,xdest=%5,tipodataentrega=%6,"
                       "dataentregainicio=%7,dataentregafim=%8,tipohoraentrega=%9,horaentregainicio=%10,"
                       "horaentregafim=%11,detalheretirada=%12,tipotomador=%13,fantasiatomador=%14,")
            .arg(ColocarAspas(c.xCaracAd), ColocarAspas(c.xCaracSer), ColocarAspas(c.xRota),
                 ColocarAspas(c.xOrig), ColocarAspas(c.xDest), ColocarAspas(c.tipodataentrega),
                 DataSqlCTe(c.dataentregainicio, "dd/MM/yyyy"), DataSqlCTe(c.dataentregafim, "dd/MM/yyyy"),
                 ColocarAspas(c.tipohoraentrega))
            .arg(DataSqlCTe(c.horaentregainicio, "hh:mm"), DataSqlCTe(c.horaentregafim, "hh:mm"),
                 BlobSqlTransporte(c.detalheretirada), ColocarAspas(c.tipotomador),
                 ColocarAspas(c.fantasiatomador)) +
        QStringLiteral(
            "fantasiaremetente=%1,fantasiaexpedidor=%2,fantasiarecebedor=%3,fantasiadestinatario=%4,"
            "indicadortomador=%5,rntrc=%6,ciot=%7,lota=%8,valortotalcarga=%9,propred=%10,xoutcat=%11,"
            "vtprest=%12,vrec=%13,observacao=%14")
            .arg(ColocarAspas(c.fantasiaremetente), ColocarAspas(c.fantasiaexpedidor),
                 ColocarAspas(c.fantasiarecebedor), ColocarAspas(c.fantasiadestinatario),
                 ColocarAspas(indicador.isEmpty() ? QStringLiteral("9") : indicador), ColocarAspas(c.rntrc),
                 ColocarAspas(c.ciot),
                 ColocarAspas(c.lota == QLatin1String("1") ? c.lota : QStringLiteral("0")),
                 NumeroSqlTransporte(c.valortotalcarga))
            .arg(ColocarAspas(c.propred), ColocarAspas(c.xoutcat), NumeroSqlTransporte(c.vtprest, 2),
                 NumeroSqlTransporte(c.vrec, 2), BlobSqlTransporte(c.observacao));
    // The method's only write. The recno it gives back goes into c, so saving the same object
    // again addresses this row instead of adding another.
    c.recno = registro_.Gravar(c.recno, campos, QStringLiteral("operador=") + ColocarAspas(NomeUsuario));
    return {};
}

// The column name is joined into the update as it stands, so the chain of names below is also the
// list of columns that may be written. A column newly opened to editing in the grid needs its own
// branch with its own check; any other name is refused before reaching the SQL.
QString EmissaoCTe::GravarCampoRegistro(const QString& recno, const QString& coluna, const QString& valor)
{
    const QString v = valor.trimmed();
    QString sql;
    if (coluna == QLatin1String("empresa")) {
        if (v.isEmpty())
            return NomeUsuario + QStringLiteral(", o campo empresa está em branco, deve ser preenchido!");
        sql = ColocarAspas(v);
    } else if (coluna == QLatin1String("natureza")) {
        if (!v.isEmpty() && rede_
                                .query(QStringLiteral("select codigo from natureza where codigo=") +
                                       ColocarAspas(v) + QStringLiteral(" limit 1"))
                                .rows.empty())
            return NomeUsuario + QStringLiteral(", Natureza da Operação não existe, verifique !!!");
        sql = ColocarAspas(v);
    } else if (coluna == QLatin1String("emissao")) {
        // DataSqlCTe answers null both for a blank and for an unreadable text, and the first two
        // characters tell them apart. "31/02/2024 10:00" gives null while starting with 31, so it
        // is refused; an empty text starts with nothing and is stored as null.
        sql = DataSqlCTe(v, "dd/MM/yyyy hh:mm");
        // A typed date the calendar does not have stops the change; an emptied one clears it.
        if (sql == QLatin1String("null") && TextoParaInteiro(v.left(2)) != 0)
            return NomeUsuario + QStringLiteral(", data de emissão inválida, use dd/mm/aaaa hh:mm!");
    } else if (coluna == QLatin1String("serie")) {
        if (v.isEmpty())
            return NomeUsuario + QStringLiteral(", série deve ser preenchida!");
        sql = ColocarAspas(v);
    } else if (coluna == QLatin1String("nf")) {
        sql = ColocarAspas(v);
    } else {
        return NomeUsuario + QStringLiteral(", este campo não pode ser alterado na lista!");
    }
    registro_.Atualizar(recno, coluna + QLatin1Char('=') + sql);
    return {};
}

// The reverse of GravarConhecimento: dates and numbers return in the form the screen types them,
// so the result can be edited and saved again. A column added to one of the two methods has to be
// added to the other, or saving a row that was read would blank it.
ConhecimentoTela EmissaoCTe::LerConhecimento(const QString& recno)
{
    const LinhaSql r = linha(recno);
    ConhecimentoTela c;
    // A missing row gives an object whose recno is also empty, and GravarConhecimento would take
    // that for a new row. Callers can test recno to tell the difference.
    if (r.isEmpty())
        return c;
    auto v = [&](const char* coluna) { return r.value(QString::fromLatin1(coluna)); };
    auto data = [&](const char* coluna, const char* formato) {
        // The T makes the server's text an ISO date-time: "2024-03-05 14:30:00" becomes
        // "2024-03-05T14:30:00" and leaves here, for the emission, as "05/03/2024 14:30".
        const QString t = v(coluna).trimmed().replace(QLatin1Char(' '), QLatin1Char('T'));
        const QDateTime d = QDateTime::fromString(t, Qt::ISODate);
        if (d.isValid())
            return d.toString(QString::fromLatin1(formato));
        const QDate dia = QDate::fromString(t, Qt::ISODate);
        if (dia.isValid())
            return dia.toString(QString::fromLatin1(formato));
        // Reached by a bare time such as "14:30:00", which is neither a date-time nor a date. A
        // null or unreadable column ends as an empty text, which DataSqlCTe writes back as null.
        const QTime hora = QTime::fromString(t, Qt::ISODate);
        return hora.isValid() ? hora.toString(QString::fromLatin1(formato)) : QString();
    };
    c.recno = recno;
    c.empresa = v("empresa");
    c.natureza = v("natureza");
    c.serie = v("serie");
    c.nf = v("nf");
    c.emissao = data("emissao", "dd/MM/yyyy hh:mm");
    c.tiposervico = v("tiposervico");
    c.modalidade = v("modalidade");
    c.tipoemissao = v("tipoemissao");
    c.cidade = v("cidade");
    c.uf = v("uf");
    c.cidadedescarregamento = v("cidadedescarregamento");
    c.ufdescarregamento = v("ufdescarregamento");
    c.tipocte = v("tipocte");
    c.chvCteReferenciada = v("chv_cte_referenciada");
    c.dataEmissReferenciada = data("dataemissreferenciada", "dd/MM/yyyy");
    c.chvCteComplementar = v("chv_cte_complementar");
    c.xCaracAd = v("xcaracad");
    c.xCaracSer = v("xcaracser");
    c.xRota = v("xrota");
    c.xOrig = v("xorig");
    c.xDest = v("xdest");
    c.tipodataentrega = v("tipodataentrega");
    c.dataentregainicio = data("dataentregainicio", "dd/MM/yyyy");
    c.dataentregafim = data("dataentregafim", "dd/MM/yyyy");
    c.tipohoraentrega = v("tipohoraentrega");
    c.horaentregainicio = data("horaentregainicio", "hh:mm");
    c.horaentregafim = data("horaentregafim", "hh:mm");
    c.detalheretirada = v("detalheretirada");
    c.tipotomador = v("tipotomador");
    c.fantasiatomador = v("fantasiatomador");
    c.fantasiaremetente = v("fantasiaremetente");
    c.fantasiaexpedidor = v("fantasiaexpedidor");
    c.fantasiarecebedor = v("fantasiarecebedor");
    c.fantasiadestinatario = v("fantasiadestinatario");
    c.indicadortomador = v("indicadortomador");
    c.rntrc = v("rntrc");
    c.ciot = v("ciot");
    c.lota = v("lota");
    // The server writes numbers with a point; the screen types and reads them with a comma (a point
    // there separates thousands and is dropped), so a value read back is handed over in that form:
    // "850.00" saved again as it stood would be 85000,00.
    const auto numero = [&](const char* coluna) {
        return v(coluna).trimmed().replace(QLatin1Char('.'), QLatin1Char(','));
    };
    c.valortotalcarga = numero("valortotalcarga");
    c.propred = v("propred");
    c.xoutcat = v("xoutcat");
    c.vtprest = numero("vtprest");
    c.vrec = numero("vrec");
    c.observacao = v("observacao");
    return c;
}

void EmissaoCTe::ExcluirConhecimento(const QString& recno)
{
    registro_.Excluir(recno);
}

QString EmissaoCTe::ClausulaFiltro(const FiltroCTe& f, QString& erro)
{
    return RegistroTransporte::ClausulaFiltro(transporte::CTe, f, erro);
}

QString EmissaoCTe::SqlSemFiltro()
{
    // Every row of the companies the user may see; none when the user sees none.
    const QString empresas = FiltroEmpresas.trimmed();
    // FiltroEmpresas is used as a ready-made SQL condition. Left empty it would leave "where" with
    // nothing after it, so 1=0 keeps the statement valid while matching no row.
    return QStringLiteral("select * from danfecte where ") +
           (empresas.isEmpty() ? QStringLiteral("1=0") : empresas) + QStringLiteral(" order by recno desc");
}

LinhaSql EmissaoCTe::linha(const QString& recno)
{
    return registro_.Linha(recno);
}

// Leaves the list empty when the text is blank, and Cancelar and Exportar rely on this: they test
// Count() to learn whether a document was loaded. Without the clearing, Items(0) could still be
// the document of an earlier call.
void EmissaoCTe::carregarXml(const QString& xml)
{
    componente_.Conhecimentos.Clear();
    if (!xml.trimmed().isEmpty())
        componente_.Conhecimentos.LoadFromString(xml, false);
}

// Looks the row up by id_cte, not by recno as most operations here do. The checks are chained on
// an empty erro, so the first one that fails is the one reported and the later ones are skipped.
bool EmissaoCTe::GerarCTe(const QString& idCte, QString* aviso)
{
    // Cleared before anything can fail, so a build that stops leaves no earlier document behind to
    // be sent or printed by mistake.
    componente_.Conhecimentos.Clear();
    const LinhaSql r = registro_.LinhaPorId(idCte);
    // Here aviso is left untouched, so a false result with an empty aviso means that no row has
    // this id_cte.
    if (r.isEmpty())
        return false;
    QString erro = CarregarEmpresa(r.value(QStringLiteral("empresa")));
    // A contingency CT-e carries the moment it entered contingency: without one the authority
    // refuses it by its schema, so a blank or unreadable date-time stops the build like a blank reason.
    if (erro.isEmpty() && Configuracao.FormaEmissao != 0 &&
        (Configuracao.MotivoContingencia.trimmed().isEmpty() ||
         !QDateTime::fromString(Configuracao.DataHoraContingencia.trimmed(),
                                QStringLiteral("dd/MM/yyyy hh:mm:ss"))
              .isValid()))
        erro = NomeUsuario +
               QStringLiteral(", para contingência é necessário preencher o motivo, data e hora que "
                              "entrou em contingência. Operação abortada!");
    // Layout 4.00 has no annulling CT-e: SEFAZ would refuse the document by its schema.
    if (erro.isEmpty() && componente_.Configuracoes().Geral().VersaoDF() == cte::ve400 &&
        r.value(QStringLiteral("tipoemissao")).trimmed().toUpper() == QStringLiteral("ANULAÇÃO"))
        erro =
            NomeUsuario + QStringLiteral(", o leiaute 4.00 do CT-e não tem o CT-e de anulação: emita um CT-e "
                                         "substituto. Operação abortada!");
    if (!erro.isEmpty()) {
        if (aviso)
            *aviso = erro;
        return false;
    }
    // The document is filled in place inside the component's list. The order is fixed: the model
    // is filled, then its XML is generated, then signed, and only then are the key and the XML
    // read for the row.
    Conhecimento& item = componente_.Conhecimentos.Add();
    Montar(item.CTe, r);
    componente_.Conhecimentos.GerarCTe();
    componente_.Conhecimentos.Assinar();
    // Stores the signed document before it is sent. The authorised XML has a column of its own,
    // xmlautorizado, which only Enviar fills in this code.
    registro_.Atualizar(r.value(QStringLiteral("recno")),
                        QStringLiteral("CHV_CTe=") + ColocarAspas(item.NumID()) + QStringLiteral(",xml=") +
                            BlobSqlTransporte(item.XMLOriginal()));
    return true;
}

// Prepares the row, rebuilds the document from the tables, sends it and records the outcome.
// Failures to send come back in texto with ok false, while a failed file copy or printout is
// reported in its own field and does not alter ok.
RespostaCTe EmissaoCTe::Enviar(const QString& recno, bool imprimir)
{
    RespostaCTe resposta;
    LinhaSql r;
    QString estado;
    if (!registro_.PrepararEnvio(recno, r, estado, resposta.texto))
        return resposta;
    // CarregarParaImpressao may have left this mark set on the same report object after printing a
    // cancelled CT-e, and it would otherwise show on the new one. The cast gives null for another
    // kind of report, which is then left alone.
    if (auto* dacte = dynamic_cast<TZEDiCTeDACTeRL*>(componente_.DACTE()))
        dacte->Cancelada = false;
    QString aviso;
    if (!GerarCTe(r.value(QStringLiteral("id_cte")), &aviso)) {
        resposta.texto = aviso;
        return resposta;
    }
    Conhecimento& item = componente_.Conhecimentos.Items(0);
    const QString pastaXml = PastaCTe();
    try {
        // Layout 4.00 knows only the synchronous reception; the older ones take the batch with a
        // receipt when the settings ask for it.
        componente_.EnviarLote(1, false, Configuracao.Sincrono);
    } catch (const std::exception& e) {
        // Only a row with no state yet becomes pending; one that already had a state keeps it when
        // the sending fails.
        if (estado.isEmpty())
            registro_.MarcarPendente(recno);
        resposta.texto = QString::fromUtf8(e.what());
        resposta.erroArquivo = GravarCopiaXmlTransporte([&] { return item.GravarXML(QString(), pastaXml); });
        return resposta;
    }
    // The row takes the authorised XML before anything else may fail: a row left unmarked would
    // be sent again and authorised twice.
    registro_.Atualizar(recno, QStringLiteral("xmlautorizado=") + BlobSqlTransporte(item.XMLOriginal()) +
                                   QStringLiteral(",autorizacao='Autorizado',ambiente=") +
                                   ColocarAspas(AmbienteTextoTransporte(
                                       componente_.Configuracoes().WebServices().Ambiente == taProducao)));
    // Written after the row is updated and reported apart in erroArquivo, so a full disk or an
    // absent folder does not turn an authorised CT-e into a failed one.
    resposta.erroArquivo = GravarCopiaXmlTransporte([&] { return item.GravarXML(QString(), pastaXml); });
    resposta.ok = true;
    resposta.titulo = QStringLiteral("Sucesso");
    resposta.texto = item.Msg();
    // The CT-e is authorised whatever befalls its printout: a printer failure is told apart.
    if (imprimir)
        try {
            componente_.Conhecimentos.Imprimir();
        } catch (const std::exception& e) {
            resposta.erroImpressao = QString::fromUtf8(e.what()).trimmed();
        }
    return resposta;
}

// Reports a missing row by returning false but throws when the document cannot be loaded or built,
// so callers need to handle both.
bool EmissaoCTe::CarregarParaImpressao(const QString& recno)
{
    const LinhaSql r = linha(recno);
    if (r.isEmpty())
        return false;
    // An authorised row is shown from its stored XML, which does not follow later edits to the
    // tables. Any other row goes through GerarCTe, so even a preview signs the document again and
    // overwrites the key and XML stored in the row.
    if (!r.value(QStringLiteral("xmlautorizado")).trimmed().isEmpty()) {
        const QString erro = CarregarEmpresa(r.value(QStringLiteral("empresa")));
        if (!erro.isEmpty())
            throw EZEDiCTeException(erro);
        carregarXml(r.value(QStringLiteral("xmlautorizado")));
    } else {
        QString aviso;
        if (!GerarCTe(r.value(QStringLiteral("id_cte")), &aviso))
            throw EZEDiCTeException(aviso);
    }
    // Only the state written in these letters marks the printout as cancelled.
    if (auto* dacte = dynamic_cast<TZEDiCTeDACTeRL*>(componente_.DACTE()))
        dacte->Cancelada = r.value(QStringLiteral("autorizacao")) == QLatin1String("Cancelado");
    return true;
}

void EmissaoCTe::Imprimir(const QString& recno)
{
    if (CarregarParaImpressao(recno))
        componente_.Conhecimentos.Imprimir();
}

// Sends a cancellation event for the authorised document and marks the row according to the reply.
// A missing row gives the default answer, with ok false and no text.
RespostaCTe EmissaoCTe::Cancelar(const QString& recno, const QString& motivo)
{
    RespostaCTe resposta;
    const LinhaSql r = linha(recno);
    if (r.isEmpty())
        return resposta;
    const QString erro = CarregarEmpresa(r.value(QStringLiteral("empresa")));
    if (!erro.isEmpty()) {
        resposta.texto = erro;
        return resposta;
    }
    // The authorised XML is loaded, not the one signed before sending, because the event must
    // quote the authorisation protocol, read below from protCTe.
    carregarXml(r.value(QStringLiteral("xmlautorizado")));
    if (componente_.Conhecimentos.Count() == 0) {
        resposta.texto = NomeUsuario + QStringLiteral(", o CT-e não tem o XML autorizado, envie-o antes!");
        return resposta;
    }
    Conhecimento& item = componente_.Conhecimentos.Items(0);
    // Events of an earlier call are dropped so that this one is the only one sent and its reply is
    // found at index 0.
    componente_.EventoCTe.Evento.Clear();
    cte::TInfEvento& e = componente_.EventoCTe.Evento.New().InfEvento;
    e.chCTe = item.NumID().toStdString();
    e.CNPJ = Emitente.Cnpj.toStdString();
    const QDateTime agora = QDateTime::currentDateTime();
    e.dhEvento = dfe::DataHora::ler(agora.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toStdString());
    e.tpEvento = evCancelamento;
    e.nSeqEvento = 1;
    e.detEvento.nProt = item.CTe.protCTe.nProt;
    e.detEvento.xJust = motivo.trimmed().toStdString();
    // Kept as the fallback for the duplicate case below, where the reply may be blank and so
    // cannot tell which environment answered.
    const TpcnTipoAmbiente ambiente = componente_.Configuracoes().WebServices().Ambiente;
    try {
        componente_.EnviarEvento(1);
    } catch (const std::exception& ex) {
        const QString texto = QString::fromUtf8(ex.what());
        resposta.resposta = componente_.WebServices().EnvEvento.RespostaXml;
        // A duplicate means the authority already holds this cancellation, so the row is brought
        // into line with it. The answer still has ok false, and xmlcancelado is not written on
        // this path.
        if (texto.toUpper().contains(QStringLiteral("DUPLICIDADE DE EVENTO"))) {
            // The environment the authority answered from; the configured one without an answer.
            const TCTeEnvEvento& envio = componente_.WebServices().EnvEvento;
            const bool producao =
                envio.RespostaXml.trimmed().isEmpty() ? ambiente == taProducao : envio.tpAmb == taProducao;
            registro_.Atualizar(recno, QStringLiteral("autorizacao='Cancelado',ambiente=") +
                                           ColocarAspas(AmbienteTextoTransporte(producao)));
            resposta.texto = QStringLiteral("Documento já foi cancelado: \r\n") + texto;
        } else {
            resposta.texto = texto;
        }
        return resposta;
    }
    const cte::TRetInfEvento& ret = componente_.EventoCTe.Evento[0].RetInfEvento;
    resposta.resposta = componente_.WebServices().EnvEvento.RespostaXml;
    resposta.texto = QStringLiteral("Ambiente: ") + AmbienteTextoTransporte(ret.tpAmb == taProducao) +
                     QStringLiteral("\nStatus Código: ") + QString::number(ret.cStat) +
                     QStringLiteral("\nMotivo: ") + QString::fromStdString(ret.xMotivo);
    resposta.imprimirEvento = true;
    // Getting a reply is not enough: only these two codes mark the row as cancelled. With any
    // other code the row stays as it was and the text shows the code and reason.
    if (ret.cStat == 101 || ret.cStat == 135) {
        resposta.ok = true;
        resposta.titulo = QStringLiteral("Sucesso");
        registro_.Atualizar(recno, QStringLiteral("autorizacao='Cancelado',xmlcancelado=") +
                                       BlobSqlTransporte(item.XMLOriginal()) + QStringLiteral(",ambiente=") +
                                       ColocarAspas(AmbienteTextoTransporte(ret.tpAmb == taProducao)));
    }
    return resposta;
}

// Unlike Cancelar, throws when the company cannot be loaded, so the caller must be ready for an
// exception as well as for an answer with ok false.
RespostaCTe EmissaoCTe::Consultar(const QString& recno)
{
    RespostaCTe resposta;
    const LinhaSql r = linha(recno);
    if (r.isEmpty())
        return resposta;
    const QString erro = CarregarEmpresa(r.value(QStringLiteral("empresa")));
    if (!erro.isEmpty())
        throw EZEDiCTeException(erro);
    TCTeConsulta& c = componente_.WebServices().Consulta;
    c.SetCTeChave(r.value(QStringLiteral("chv_cte")));
    c.Executar();
    // The reply is passed by position, so the order of the values inside the braces matters.
    // GravarSituacao receives ok as its last argument and gives back the text to show.
    resposta.texto = registro_.GravarSituacao(
        r,
        {c.tpAmb == taProducao, c.verAplic, c.cStat, c.xMotivo, c.cUF, c.DhRecbto, c.Protocolo, c.DadosMsg},
        resposta.ok);
    resposta.resposta = c.RespostaXml;
    return resposta;
}

// Loads no company: the query runs under whatever configuration the component holds at the time.
// The text is put together for any reply, and only status 107 sets ok.
RespostaCTe EmissaoCTe::StatusServico()
{
    TCTeStatusServico& s = componente_.WebServices().StatusServico;
    s.Executar();
    const QString formato = QStringLiteral("dd/MM/yyyy hh:mm:ss");
    RespostaCTe resposta;
    resposta.ok = s.cStat == 107;
    resposta.resposta = s.RespostaXml;
    resposta.texto =
        QStringLiteral("Status Serviço\nAmbiente: ") + AmbienteTextoTransporte(s.tpAmb == taProducao) +
        QStringLiteral("\nVersão aplicativo: ") + s.verAplic + QStringLiteral("\nStatus Código: ") +
        QString::number(s.cStat) + QStringLiteral("\nMotivo: ") + s.xMotivo + QStringLiteral("\nUF: ") +
        QString::number(s.cUF) + QStringLiteral("\nData hora recebimento: ") + s.dhRecbto.toString(formato) +
        QStringLiteral("\nTempo médio: ") + QString::number(s.tMed) +
        QStringLiteral("\nData hora retorno: ") + s.dhRetorno.toString(formato) + QStringLiteral("\nObs: ") +
        s.xObs;
    return resposta;
}

// Supplies the step that writes one XML, while the register takes care of the rows, the folder and
// the zip. Only the file name is returned, so the caller has to join it to the folder. Afterwards
// the component holds the last document exported, not the one the screen had loaded.
QString EmissaoCTe::Exportar(const QString& sqlRegistro, const QString& pasta)
{
    const QString zip = registro_.Exportar(
        sqlRegistro, pasta, [this](const QString& xml, const QString& nome, const QString& sub) {
            carregarXml(xml);
            // Nothing to write when the row's XML yields no document; false tells the register so.
            if (componente_.Conhecimentos.Count() == 0)
                return false;
            componente_.Conhecimentos.Items(0).GravarXML(nome, sub);
            return true;
        });
    return QFileInfo(zip).fileName();
}

// The code is the first two characters of the list's text, except for item 8, which is fixed as
// "SN". An index outside the list, such as the -1 from ItemSituacao, gives an empty code.
QString EmissaoCTe::CodigoSituacao(int item)
{
    if (item == 8)
        return QStringLiteral("SN");
    return item >= 0 && item < ItensImpostoCTe.size() ? ItensImpostoCTe[item].left(2) : QString();
}

// Compares through CodigoSituacao and not with the list's text, so "SN" finds item 8 like any
// other code. The first match wins.
int EmissaoCTe::ItemSituacao(const QString& codigo)
{
    for (int i = 0; i < ItensImpostoCTe.size(); ++i)
        if (CodigoSituacao(i) == codigo.trimmed())
            return i;
    return -1;
}

// The names given here must also be in GravarImposto's column list, or their values would never be
// stored. A code not handled below, such as "SN", takes no values, and "60" has a set of its own
// in place of the common three.
QStringList EmissaoCTe::CamposDaSituacao(const QString& codigo)
{
    const QStringList base{"vbc", "picms", "vicms"};
    if (codigo == QLatin1String("00"))
        return base;
    if (codigo == QLatin1String("20"))
        return base + QStringList{"predbc"};
    if (codigo == QLatin1String("60"))
        return {"vcred", "vbcstret", "vicmsstret", "picmsstret"};
    if (codigo == QLatin1String("90") || codigo == QLatin1String("91"))
        return base + QStringList{"predbc", "vcred"};
    return {};
}

// Reading can also write: the first call for a CT-e inserts its row. CstPadrao is an index into
// the situation list, not a code, and comes from the settings in force, so the company should be
// loaded first.
LinhaSql EmissaoCTe::AbrirImposto(const QString& idCte)
{
    const QString sql = QStringLiteral("select * from impostocte where id_cte=") + ColocarAspas(idCte) +
                        QStringLiteral(" order by recno limit 1");
    auto linhas = LinhasSql(rede_, sql);
    if (linhas.empty()) {
        rede_.execute(QStringLiteral("insert into impostocte (id_cte,cst) values (") + ColocarAspas(idCte) +
                      QLatin1Char(',') + ColocarAspas(CodigoSituacao(Configuracao.CstPadrao)) +
                      QLatin1Char(')'));
        // Read again after the insert so that the caller receives the row as the server holds it,
        // with recno and any column defaults.
        linhas = LinhasSql(rede_, sql);
    }
    return linhas.empty() ? LinhaSql() : linhas.front();
}

void EmissaoCTe::GravarImposto(const QString& idCte, int itemSituacao, const LinhaSql& valores)
{
    const QString codigo = CodigoSituacao(itemSituacao);
    const QStringList usados = CamposDaSituacao(codigo);
    QStringList campos{QStringLiteral("cst=") + ColocarAspas(codigo)};
    // All eight columns are set every time, so changing the situation leaves no value of the
    // former one behind. With code "20", vbc, picms, vicms and predbc take the typed values, and
    // the other four become null.
    for (const char* coluna :
         {"vbc", "predbc", "picms", "vicms", "vbcstret", "vicmsstret", "picmsstret", "vcred"}) {
        const QString c = QLatin1String(coluna);
        campos << c + QLatin1Char('=') +
                      (usados.contains(c) ? NumeroSqlTransporte(valores.value(c), CasasColunaCTe(c))
                                          : QStringLiteral("null"));
    }
    // AbrirImposto is called for its insert, since the update would touch nothing without a row.
    // The transaction keeps the two together: if the update fails, no row holding only the default
    // situation remains.
    RunInTransaction(rede_, [&] {
        AbrirImposto(idCte);
        rede_.execute(QStringLiteral("update impostocte set ") + campos.join(QLatin1Char(',')) +
                      QStringLiteral(" where id_cte=") + ColocarAspas(idCte));
    });
}

QString EmissaoCTe::TextoCancelamentoContador(int caracteres)
{
    return RegistroTransporte::TextoCancelamentoContador(caracteres);
}

QString EmissaoCTe::TextoEmail()
{
    return NomeUsuario + QStringLiteral(", ainda não implementado! Previsto em próximas versões.");
}

// The tests run in order on the upper-cased text and the first word found decides, so "Autorizado"
// as written by Enviar gives BtImagemNfe. A blank or unknown state is shown as pending.
QString EmissaoCTe::IconeEstado(const QString& autorizacao)
{
    const QString e = autorizacao.toUpper();
    if (e.contains(QStringLiteral("AUTORIZADO")))
        return QStringLiteral("BtImagemNfe");
    if (e.contains(QStringLiteral("PENDENTE")))
        return QStringLiteral("NfePendente");
    if (e.contains(QStringLiteral("DPEC")) || e.contains(QStringLiteral("FSDA")))
        return QStringLiteral("NfeContingencia");
    if (e.contains(QStringLiteral("CANCELADO")))
        return QStringLiteral("NfeCancelada");
    return QStringLiteral("NfePendente");
}
