#include "fiscal/nfce/issuing/danfe_nfce.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

namespace {

Connection& ConexaoDanfe(Connection* conexao)
{
    return conexao ? *conexao : QvDbGlobal().Rede;
}

// When a row is recorded: the database server's moment, as the note itself is dated, so the rows of
// workstations whose clocks drift apart still fall in the order they were made.
QString Agora(Connection& c)
{
    return MomentoEmissaoNFCe(c).toString("yyyy-MM-dd hh:mm:ss");
}

// The server's moment read to date the component's note, while the note is still dated by it; an
// invalid moment for any other note (one loaded from its row, one dated again since).
QDateTime MomentoLidoDaNota()
{
    const QDateTime& lido = ContextoNFCeGlobal().MomentoEmissaoLido;
    TZEDiNFe& componente = ComponenteNFCe();
    if (!lido.isValid() || componente.NotasFiscais.Count() == 0)
        return {};
    const auto& emi = componente.NotasFiscais[0].NFe.Ide.dEmi;
    const auto de = DataHoraDe(lido);
    const bool mesmo = emi.ano == de.ano && emi.mes == de.mes && emi.dia == de.dia && emi.hora == de.hora &&
                       emi.minuto == de.minuto && emi.segundo == de.segundo;
    return mesmo ? lido : QDateTime();
}

QString NumeroOitoDigitos(qint64 numero)
{
    return QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'));
}

QString Celula(const ResultSet& r, size_t linha, size_t coluna)
{
    return r.rows[linha][coluna].value_or(QString());
}

QString PastaBackup()
{
    return CaminhoSistema("nfe/backup");
}

QString MarcaTravaEmpresaDanfe(const QString& empresa)
{
    return "empresa travada: " + empresa;
}

} // namespace

QString MomentoDanfeNFCe(Connection* conexao)
{
    const QDateTime lido = MomentoLidoDaNota();
    return lido.isValid() ? lido.toString("yyyy-MM-dd hh:mm:ss") : Agora(ConexaoDanfe(conexao));
}

void TravarEmpresaDanfe(Connection& c, const QString& empresa)
{
    // A numbering still in flight may have taken the lock already: its answer says so.
    c.settle();
    if (!c.markInUnit(MarcaTravaEmpresaDanfe(empresa)))
        return;
    c.query("select recno from empresa where descricao=" + ColocarAspas(empresa) + " for update");
}

QString JuncaoTravaEmpresaDanfe(const QString& empresa)
{
    return " left join empresa trava_empresa on trava_empresa.descricao=" + ColocarAspas(empresa);
}

QString AtribuicaoTravaEmpresaDanfe()
{
    // Rows an update reads to write are locked as a "for update" reading locks them.
    return QStringLiteral(",trava_empresa.descricao=trava_empresa.descricao");
}

void EmpresaDanfeTravada(Connection& c, const QString& empresa)
{
    c.markInUnit(MarcaTravaEmpresaDanfe(empresa));
}

QString XmlDaPrimeiraNota(TZEDiNFe& componente)
{
    if (componente.NotasFiscais.Count() == 0)
        return {};
    const NotaFiscal& nota = componente.NotasFiscais[0];
    return nota.XMLAssinadoDaNota().isEmpty() ? nota.XMLDaNota() : nota.XMLAssinadoDaNota();
}

QString ChaveDaPrimeiraNota(TZEDiNFe& componente)
{
    if (componente.NotasFiscais.Count() == 0)
        return {};
    const QString id = QString::fromStdString(componente.NotasFiscais[0].NFe.infNFe.Id).trimmed();
    return id.isEmpty() ? QString() : SomenteNumeros(id).trimmed() + "-nfe";
}

QString EstadoAposEnvio(const NotaFiscal& nota, TpcnTipoEmissao forma)
{
    const QString motivo = nota.Msg().toUpper();
    if (motivo.contains("AUTORIZADO") || forma != teNormal)
        return forma == teDPEC      ? QStringLiteral("DPEC")
               : forma == teFSDA    ? QStringLiteral("FSDA")
               : forma == teOffLine ? DanfeOffline
               : forma == teSVCAN   ? QStringLiteral("SVCAN")
               : forma == teSVCRS   ? QStringLiteral("SVCRS")
               : forma == teSVCSP   ? QStringLiteral("SVCSP")
                                    : DanfeAutorizado;
    return motivo.contains("CANCELAMENTO") ? DanfeCancelada : DanfePendente;
}

namespace {

// The state of an NFC-e row after a send. The NFC-e knows no state word of its own for the SVC
// contingencies: a note the SVC service authorised is "Autorizado", as every reader of the rows
// (the issued-note guard, the owed receipts, the menu's re-send) takes an issued note; one it did
// not confirm is cancelled or pending by the protocol's reason, never recorded as issued.
QString EstadoAposEnvioNFCe(const NotaFiscal& nota, TpcnTipoEmissao forma)
{
    if (forma == teSVCAN || forma == teSVCRS || forma == teSVCSP)
        return nota.Confirmada()                               ? DanfeAutorizado
               : nota.Msg().toUpper().contains("CANCELAMENTO") ? DanfeCancelada
                                                               : DanfePendente;
    return EstadoAposEnvio(nota, forma);
}

} // namespace

QString ContextoNFCe::TextoAmbiente() const
{
    return AmbienteNFCe == 0 ? QStringLiteral("Produção") : QStringLiteral("Homologação");
}

namespace {
thread_local EmissaoNFCeDaThread* EmissaoPropriaDaThread = nullptr;
}

EmissaoNFCeDaThread::EmissaoNFCeDaThread(TZEDiNFe& componente, ContextoNFCe& contexto)
    : componente_(componente), contexto_(contexto), anterior_(EmissaoPropriaDaThread)
{
    EmissaoPropriaDaThread = this;
}

EmissaoNFCeDaThread::~EmissaoNFCeDaThread()
{
    EmissaoPropriaDaThread = anterior_;
}

ContextoNFCe& ContextoNFCeGlobal()
{
    if (EmissaoPropriaDaThread)
        return EmissaoPropriaDaThread->contexto_;
    static ContextoNFCe contexto;
    return contexto;
}

TZEDiNFe& ComponenteNFCe()
{
    if (EmissaoPropriaDaThread)
        return EmissaoPropriaDaThread->componente_;
    static TZEDiNFe componente;
    static const bool modelo = [] {
        componente.Configuracoes().Geral().setModeloDF(nfe::moNFCe);
        return true;
    }();
    Q_UNUSED(modelo);
    return componente;
}

bool NotaDenegadaNFCe(int cStat)
{
    return cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302;
}

QString SituacaoAutorizacaoNFCe(const QString& texto, bool interativo)
{
    // The reply's status codes decide first (a batch reply carries the batch's code before the
    // note's protocol: the last code that means something wins); never its message text. A
    // cancellation wins over any authorisation: the query of a cancelled note answers 101 and
    // then carries the note's own protocol (100) and the cancellation event.
    // No reply yet (the row a note is stored under before it is sent): nothing to read in it.
    if (texto.isEmpty())
        return QStringLiteral("0");
    static const QRegularExpression cStat(QStringLiteral("<cStat>\\s*(\\d+)\\s*</cStat>"));
    QString porCodigo;
    bool cancelada = false;
    for (auto it = cStat.globalMatch(texto); it.hasNext();) {
        const int codigo = it.next().captured(1).toInt();
        if (codigo == 100 || codigo == 150)
            porCodigo = DanfeAutorizado;
        else if (codigo == 101 || codigo == 151 || codigo == 218 || codigo == 420)
            cancelada = true;
        else if (NotaDenegadaNFCe(codigo))
            porCodigo = DanfeDenegada;
    }
    if (cancelada)
        return DanfeCancelada;
    if (!porCodigo.isEmpty())
        return porCodigo;
    if (texto.contains("<xEvento>Cancelamento Homologado</xEvento>"))
        return DanfeCancelada;
    if (texto.contains("<xMotivo>Autorizado o uso da NF-e</xMotivo>"))
        return DanfeAutorizado;
    const QString motivo = ExtrairEntreTags(texto, "<xMotivo>", "</xMotivo>").trimmed();
    if (!motivo.isEmpty() && interativo)
        MostrarMensagem(NomeUsuario + ", " + motivo, "Atenção", "OK");
    return QStringLiteral("0");
}

namespace {

// A row of a note issued (authorised, cancelled, denied or voided) in the environment given, or in
// none; `marcado`: the environment as a statement's marker.
QString CondicaoEmitidaDanfe(const QString& ambiente, bool marcado = false)
{
    return "coalesce(ambiente,'') in (''," + (marcado ? QStringLiteral("?") : ColocarAspas(ambiente)) +
           ") and autorizacao in (" +
           QStringList{ColocarAspas(DanfeAutorizado), ColocarAspas(DanfeCancelada),
                       ColocarAspas(DanfeDenegada), ColocarAspas(DanfeInutilizada)}
               .join(',') +
           ")";
}

} // namespace

QString EstadoEmitidoDanfe(Connection& c, const QString& onde, const QString& ambiente)
{
    // A locking read: the unit's snapshot may be older than a note another workstation stored
    // while this one waited for the company's lock.
    const ResultSet r = c.query("select autorizacao from danfe" + onde + " and " +
                                CondicaoEmitidaDanfe(ambiente) + " order by recno limit 1 for update");
    return r.rows.empty() ? QString() : Celula(r, 0, 0);
}

QString GravarDanfePendenteNFCe(const QString& empresa, const QString& numero, const QStringList& resposta,
                                Connection* conexao)
{
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    TZEDiNFe& componente = ComponenteNFCe();
    const QString chave = ChaveDaPrimeiraNota(componente);
    QString estado = SituacaoAutorizacaoNFCe(resposta.join("\r\n"), ctx.EmissaoInterativa);
    if (estado == "0")
        estado = DanfePendente;
    const QString nf = NumeroOitoDigitos(SomenteNumeros(ctx.NumeroNFCe).toLongLong());
    const QString xml = XmlDaPrimeiraNota(componente);
    Connection& c = ConexaoDanfe(conexao);
    const QString onde = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    const SqlParameter bytesXml = SqlParameter::bytes(xml.toUtf8());
    return RunInTransaction(c, [&]() -> QString {
        TravarEmpresaDanfe(c, empresa);
        // The signed XML goes as bytes of a bound parameter: one copy, nothing escaped, nothing read
        // as text by the server (the column is a blob). The row is inserted only where the movement
        // has no NFC-e row yet (the company lock above keeps another workstation from adding one
        // meanwhile), nor, for a pending note, a row of a note already issued; nothing inserted
        // means there is one. The insert's own test reads the rows as they stand, so the first
        // note of a movement is stored in one statement.
        // Every value bound, so the statement is one and the same at every sale and the session keeps
        // it prepared.
        const bool pendente = estado == DanfePendente;
        std::vector<SqlParameter> valores{empresa,
                                          ctx.FantasiaDestinatario,
                                          nf,
                                          chave,
                                          bytesXml,
                                          numero,
                                          ctx.TextoAmbiente(),
                                          estado,
                                          MomentoDanfeNFCe(&c),
                                          CodigoMaquina,
                                          empresa,
                                          numero};
        if (pendente)
            valores.emplace_back(ctx.TextoAmbiente());
        const quint64 inseridas = c.executeKept(
            "insert into danfe (empresa,cliente,notafiscal,tiponfcnfe,danfe,xmlx,numero,ambiente,autorizacao,"
            "datahora,maquina) select ?,?,?,'NFC',?,?,?,?,?,?,? from dual where not exists (select 1 from "
            "danfe where empresa=? and numero=? and (tiponfcnfe='NFC'" +
                (pendente ? " or (" + CondicaoEmitidaDanfe({}, true) + ")" : QString()) + "))",
            valores);
        if (inseridas == 0) {
            // A pending note never replaces a note issued meanwhile by another workstation.
            if (estado == DanfePendente)
                if (const QString estadoEmitido = EstadoEmitidoDanfe(c, onde, ctx.TextoAmbiente());
                    !estadoEmitido.isEmpty())
                    return estadoEmitido;
            // Every row of the movement, whatever its kind: one movement, one live note.
            c.execute(
                "update danfe set cliente=?,notafiscal=?,danfe=?,xmlx=?,ambiente=?,autorizacao=?,maquina=? "
                "where empresa=? and numero=?",
                {ctx.FantasiaDestinatario, nf, chave, bytesXml, ctx.TextoAmbiente(), estado, CodigoMaquina,
                 empresa, numero});
        }
        return QString();
    });
}

void GravarSituacaoDanfeNFCe(const QString& empresa, const QString& cliente, const QString& numero,
                             Connection* conexao)
{
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    TZEDiNFe& componente = ComponenteNFCe();
    const bool normal = ctx.FormaEmissao() == teNormal;
    if (componente.NotasFiscais.Count() == 0)
        return;
    const NotaFiscal& nota = componente.NotasFiscais[0];
    if (!nota.Confirmada() && normal)
        return;
    const QString chave = ChaveDaPrimeiraNota(componente);
    const QString estado = EstadoAposEnvioNFCe(nota, ctx.FormaEmissao());
    const QString nf = NumeroOitoDigitos(nota.NFe.Ide.nNF);
    const QString xml = XmlDaPrimeiraNota(componente);
    Connection& c = ConexaoDanfe(conexao);
    RunInTransaction(c, [&] {
        TravarEmpresaDanfe(c, empresa);
        const QString digitos = chave.left(chave.size() - 4);
        const bool existe =
            !c.query("select recno from danfe where danfe like " + ColocarAspas(digitos + "%") +
                     " and empresa=" + ColocarAspas(empresa) + " and tiponfcnfe='NFC'")
                 .rows.empty();
        if (existe)
            c.execute("update danfe set tiponfcnfe='NFC',xmlx=?,autorizacao=?,ambiente=? where empresa=? and "
                      "numero=?",
                      {xml, estado, ctx.TextoAmbiente(), empresa, numero});
        else
            c.execute("insert into danfe (empresa,datahora,cliente,tiponfcnfe,notafiscal,danfe,xmlx,numero,"
                      "ambiente,autorizacao,maquina) values (?,?,?,'NFC',?,?,?,?,?,?,?)",
                      {empresa, Agora(c), cliente, nf, chave, xml, numero, ctx.TextoAmbiente(), estado,
                       CodigoMaquina});
    });
}

void AtualizarDanfeAutorizadoNFCe(const QString& empresa, const QString& maquina, const QString& cliente,
                                  const QString& ambiente, const QString& numero, Connection* conexao)
{
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    TZEDiNFe& componente = ComponenteNFCe();
    if (componente.NotasFiscais.Count() == 0)
        return;
    const NotaFiscal& nota = componente.NotasFiscais[0];
    if (!nota.Confirmada() && ctx.FormaEmissao() == teNormal)
        return;
    const QString chave = ChaveDaPrimeiraNota(componente);
    const QString estado = EstadoAposEnvioNFCe(nota, ctx.FormaEmissao());
    const QString xml = XmlDaPrimeiraNota(componente);
    Connection& c = ConexaoDanfe(conexao);
    RunInTransaction(c, [&] {
        TravarEmpresaDanfe(c, empresa);
        const ResultSet achado = c.query(
            "select recno from danfe where danfe like " + ColocarAspas(chave.left(chave.size() - 4) + "%") +
            " and empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero) +
            " and tiponfcnfe='NFC' limit 1");
        if (!achado.rows.empty())
            // A blank first date is null or, written as '' by the lenient server, the zero date.
            c.execute("update danfe set datahora=if(datahora is null or datahora='',?,datahora),"
                      "tiponfcnfe='NFC',xmlx=?,autorizacao=?,ambiente=? where recno=?",
                      {Agora(c), xml, estado, ambiente, Celula(achado, 0, 0)});
        else
            c.execute("insert into danfe (empresa,cliente,tiponfcnfe,datahora,notafiscal,danfe,xmlx,numero,"
                      "ambiente,autorizacao,maquina) values (?,?,'NFC',?,?,?,?,?,?,?,?)",
                      {empresa, cliente, Agora(c), NumeroOitoDigitos(nota.NFe.Ide.nNF), chave, xml, numero,
                       ambiente, estado, maquina});
    });
}

QString ChaveDanfeDocumentoNFCe(const QString& empresa, const QString& numero, Connection* conexao)
{
    return ChaveDanfeDocumento(QStringLiteral("NFC"), empresa, numero, conexao);
}

QString ChaveDanfeDocumento(const QString& tipo, const QString& empresa, const QString& numero,
                            Connection* conexao)
{
    const ResultSet r = ConexaoDanfe(conexao).query(
        "select danfe,autorizacao from danfe where tiponfcnfe=" + ColocarAspas(tipo) +
        " and empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero) + " order by recno");
    if (r.rows.empty() || Celula(r, 0, 0).trimmed().isEmpty())
        return {};
    return Celula(r, 0, 0) + "(" + Celula(r, 0, 1).toUpper() + ")";
}

void RestaurarDanfeNFCeDoBackup(const QString& arquivo, const QString& empresa, const QString& cliente,
                                const QString& maquina, const QString& numero, const QString& numeroNFCe,
                                Connection* conexao)
{
    RestaurarDanfeDoBackup(QStringLiteral("NFC"), arquivo, empresa, cliente, maquina, numero, numeroNFCe,
                           conexao);
}

QString SituacaoDoCodigoBackup(const QString& tipo, const QString& cStat)
{
    if (tipo == "NFC")
        return (cStat == "100" || cStat == "150")   ? DanfeAutorizado
               : (cStat == "101" || cStat == "151") ? DanfeCancelada
               : cStat == "102"                     ? DanfeInutilizada
               : NotaDenegadaNFCe(cStat.toInt())    ? DanfeDenegada
                                                    : DanfePendente;
    // An NF-e authorised late (150) or denied for another reason is asked about again by its query.
    return cStat == "100"   ? DanfeAutorizado
           : cStat == "101" ? DanfeCancelada
           : cStat == "102" ? DanfeInutilizada
           : cStat == "110" ? DanfeDenegada
                            : DanfePendente;
}

void RestaurarDanfeDoBackup(const QString& tipo, const QString& arquivo, const QString& empresa,
                            const QString& cliente, const QString& maquina, const QString& numero,
                            const QString& numeroNota, Connection* conexao)
{
    // Only a file of the backup folder: the name is taken without any folder it may carry.
    const QString nome = QFileInfo(arquivo).fileName();
    QFile f(PastaBackup() + "/" + nome);
    // A file the folder lists and that cannot be read ends the caller's run with the file's error:
    // the row is not rebuilt from nothing, nor the note issued again under its number.
    if (!f.open(QIODevice::ReadOnly))
        throw EZEDiException(
            QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(f.fileName(), f.errorString()));
    const QString xml = QString::fromUtf8(f.readAll());
    QString estado, ambiente;
    bool temEstado = false;
    for (const QString& linha : xml.split('\n')) {
        const QString baixa = linha.toLower();
        if (const qsizetype p = baixa.indexOf("cstat"); p >= 0) {
            const QString cStat = linha.mid(p + 6, 3);
            temEstado = true;
            estado = SituacaoDoCodigoBackup(tipo, cStat);
        }
        if (const qsizetype p = baixa.indexOf("tpamb"); p >= 0) {
            const QString tp = linha.mid(p + 6, 1);
            if (tp == "1")
                ambiente = QStringLiteral("Produção");
            else if (tp == "2")
                ambiente = QStringLiteral("Homologação");
        }
    }
    const QString chave = nome.left(nome.indexOf(".xml", 0, Qt::CaseInsensitive));
    const QString nf = NumeroOitoDigitos(SomenteNumeros(numeroNota).toLongLong());
    Connection& c = ConexaoDanfe(conexao);
    const QString onde = " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero) +
                         " and tiponfcnfe=" + ColocarAspas(tipo);
    RunInTransaction(c, [&] {
        TravarEmpresaDanfe(c, empresa);
        const ResultSet linhas = c.query("select recno from danfe" + onde + " order by recno limit 1");
        // The XML goes as a bound parameter, as every writer of these rows sends it.
        QString sets =
            "empresa=?,cliente=?,notafiscal=?,danfe=?,tiponfcnfe=?,numero=?,ambiente=?,xmlx=?,maquina=?";
        QStringList valores{empresa, cliente, nf, chave, tipo, numero, ambiente, xml, maquina};
        if (temEstado) {
            sets += ",autorizacao=?";
            valores << estado;
        } else if (linhas.rows.empty() && tipo != "NFC") {
            sets += ",autorizacao=?";
            valores << DanfePendente;
        }
        if (linhas.rows.empty()) {
            c.execute("insert into danfe set datahora=?," + sets, QStringList{Agora(c)} + valores);
        } else {
            valores << Celula(linhas, 0, 0);
            c.execute("update danfe set " + sets + " where recno=?", valores);
        }
    });
}

bool RemoverDanfeDuplicado(const QString& empresa, const QString& numero, Connection* conexao)
{
    Connection& c = ConexaoDanfe(conexao);
    const QString onde = " and empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero);
    bool autorizado = false;
    RunInTransaction(c, [&] {
        autorizado = false;
        TravarEmpresaDanfe(c, empresa);
        const ResultSet linhas =
            c.query("select recno,autorizacao from danfe where 1=1" + onde + " order by autorizacao,recno");
        if (linhas.rows.size() <= 1)
            return;
        QString manter;
        for (size_t i = 0; i < linhas.rows.size(); ++i)
            if (Celula(linhas, i, 1).toUpper() == "AUTORIZADO")
                manter = Celula(linhas, i, 0);
        autorizado = !manter.isEmpty();
        if (!autorizado)
            for (size_t i = 0; i < linhas.rows.size(); ++i)
                if (Celula(linhas, i, 1).toUpper() == DanfeOffline)
                    manter = Celula(linhas, i, 0);
        if (manter.isEmpty())
            return;
        c.execute("delete from danfe where recno<>" + ColocarAspas(manter) + onde);
    });
    if (autorizado)
        GravarLog("Danfe duplicado", "Verificado que existe um danfe autorizado para o movimento: \n\r" +
                                         empresa + " " + numero);
    return autorizado;
}

QString ChaveDoXmlNFCe(const QString& xml)
{
    // The letters of an issuer's alphanumeric CNPJ are part of the key.
    static const QRegularExpression id(QStringLiteral("Id=\"NFe([0-9A-Z]{44})\""));
    QString chave = id.match(xml).captured(1);
    if (chave.isEmpty())
        chave = ChaveDoId(ExtrairEntreTags(xml, "<chNFe>", "</chNFe>"));
    return chave.size() == 44 ? chave : QString();
}

qint64 CodigoNumericoDaChaveNFCe(const QString& chave)
{
    return chave.size() == 44 ? chave.mid(35, 8).toLongLong() : 0;
}

qint64 NumeroDaChaveNFCe(const QString& chave)
{
    return chave.size() == 44 ? chave.mid(25, 9).toLongLong() : 0;
}

void CarregarXmlNFCe(const QString& xml)
{
    if (xml.trimmed().isEmpty())
        return;
    TZEDiNFe& componente = ComponenteNFCe();
    componente.NotasFiscais.Clear();
    componente.NotasFiscais.LoadFromString(xml);
}

QString ExtrairEntreTags(const QString& texto, const QString& abertura, const QString& fechamento,
                         const QString& padrao)
{
    const qsizetype a = texto.indexOf(abertura, 0, Qt::CaseInsensitive);
    const qsizetype f = texto.indexOf(fechamento, 0, Qt::CaseInsensitive);
    if (a < 0 || f < 0 || a >= f)
        return padrao;
    const qsizetype inicio = a + abertura.size();
    return f > inicio ? texto.mid(inicio, f - inicio) : QString();
}

void SalvarXmlTemporario(const QStringList& lista, bool interativo)
{
    const QString caminho = interativo ? CaminhoSistema("temp.xml") : CaminhoSistema("nfe/autotemp/temp.xml");
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        f.write(lista.join("\r\n").toUtf8());
}

void ApagarXmlsPasta(const QString& subpasta)
{
    const QDir pasta(CaminhoSistema(subpasta));
    for (const QString& nome : pasta.entryList({"*.xml"}, QDir::Files))
        QFile::remove(pasta.filePath(nome));
}

QString LocalizarXmlBackup(const QString& cnpj, int numero, const QString& modelo)
{
    const QString nove = QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0'));
    for (const QString& nome : QDir(PastaBackup()).entryList({"*.xml"}, QDir::Files, QDir::Unsorted))
        if (nome.mid(25, 9) == nove && nome.mid(6, 14) == cnpj && nome.mid(20, 2) == modelo)
            return nome;
    return {};
}
