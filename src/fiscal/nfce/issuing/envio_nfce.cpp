#include "fiscal/nfce/issuing/envio_nfce.h"

#include "core/config/config_flags.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/impostos_movimento.h"
#include "core/net/internet.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/cancelamento_nfce.h"
#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfce/issuing/consulta_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/preparo_emissao_nfce.h"
#include "fiscal/nfce/issuing/validacao_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/clock.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The writers of `danfe` show a rejection's reason when the issue is interactive: the send shows
// it once itself, so they work silently for as long as this lives.
class WritersSilenciosos
{
public:
    WritersSilenciosos() : anterior_(ContextoNFCeGlobal().EmissaoInterativa)
    {
        ContextoNFCeGlobal().EmissaoInterativa = false;
    }
    ~WritersSilenciosos() { ContextoNFCeGlobal().EmissaoInterativa = anterior_; }

private:
    bool anterior_;
};

void EntrarContingenciaOffline()
{
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    // The contingency starts by the clock the notes are issued by, the database server's: a note's
    // moment never falls before the start of its contingency.
    const QString inicio = MomentoEmissaoNFCe(QvDbGlobal().Rede).toString("dd/MM/yyyy hh:mm:ss");
    // The form, its reason and its start are one setting: all written or none.
    RunInTransaction(QvDbGlobal().Rede, [&] {
        MudarFormaEmissaoNFCe(teOffLine);
        GravarConfigFiscalNFCe(ctx.IdEmpresa, "nfcemotivocontingencia", "Sem acesso a internet");
        GravarConfigFiscalNFCe(ctx.IdEmpresa, "nfcedatahoracontingencia", inicio);
    });
}

// Step 1: the status service decides whether the note goes out normally or offline. The cash
// desk says it in its own words; the form names what it could not reach. False: SEFAZ is out of
// reach and the send may not switch by itself, the user was told and nothing is to be sent.
// The cash desk asks SEFAZ's status plainly (any reply counts) and, already offline, goes back to
// normal only when SEFAZ answers: while it stays silent the cashier is asked whether to go on in
// contingency or keep trying.
bool VerificarServicoNFCe(const PedidoEnvioNFCe& pedido)
{
    const bool doCaixa = pedido.EmissaoDoCaixa;
    const bool offline = ContextoNFCeGlobal().FormaEmissao() == teOffLine;
    if (doCaixa && offline) {
        if (PerguntarContingenciaNFCe(QStringLiteral("S"))) {
            MostrarMensagem(
                NomeUsuario + ", foi identificado acesso a internet e a Sefaz, voltarei para emissão normal!",
                "Atenção", "OK", {.cor = Amarelo, .tempo = 5});
            MudarFormaEmissaoNFCe(teNormal);
        }
        return true;
    }
    const bool emServico = doCaixa ? PerguntarContingenciaNFCe({}) : AvisarFalhaSefazNFCe(3);
    if (!emServico && !offline) {
        const QString motivo = doCaixa ? QStringLiteral("não consegui acesso ao serviço da sefaz")
                               : TestarInternet(false)
                                   ? QStringLiteral(" nao consigo me conectar com o servidor da Sefaz ")
                                   : QStringLiteral(" não consigo conectar na internet ");
        if (!pedido.ContingenciaAutomatica) {
            // A preview sends nothing: it is built as the form stands.
            if (pedido.Previa)
                return true;
            MostrarMensagem(NomeUsuario + ", " + motivo +
                                ", a contingência automática está desmarcada, a nota não foi enviada!",
                            "Atenção", "OK", {.cor = Amarelo});
            return false;
        }
        MostrarMensagem(NomeUsuario + ", " + motivo + ", entrarei em contingência!", "Atenção", "OK",
                        {.cor = Amarelo, .tempo = 5});
        EntrarContingenciaOffline();
    } else if (emServico && offline && TestarInternet(false)) {
        MostrarMensagem(NomeUsuario +
                            ", foi identificado acesso a internet e a Sefaz, voltarei para emissão normal!",
                        "Atenção", "OK", {.cor = Amarelo, .tempo = 5});
        MudarFormaEmissaoNFCe(teNormal);
    }
    return true;
}

// The note of a row already issued, loaded from its stored XML and printed again (twice for an
// offline note); a cancelled note's receipt says it is cancelled.
ResultadoEnvioNFCe ReimprimirDaLinha(const LinhaDanfeNFCe& linha)
{
    ResultadoEnvioNFCe r;
    r.Desfecho = DesfechoEnvioNFCe::Reimpressa;
    r.Situacao = linha.Autorizacao;
    TZEDiNFe& componente = ComponenteNFCe();
    componente.NotasFiscais.Clear();
    CarregarXmlNFCe(linha.Xml);
    if (componente.NotasFiscais.Count() > 0 && componente.NotasFiscais[0].NFe.Ide.mod == 65)
        r.Impressoes = ImprimirReciboNFCe(componente.NotasFiscais[0].NFe.Ide.tpEmis == teOffLine ? 2 : 1,
                                          false, linha.Autorizacao == DanfeCancelada);
    return r;
}

QString DecimalTexto(const nfe::Decimal& d)
{
    return QString::fromStdString(d.formatar(2));
}

// The unit storing a note before its send found the movement's note already issued.
struct NotaEmitidaEmOutraEstacao : std::runtime_error
{
    NotaEmitidaEmOutraEstacao() : std::runtime_error("nota já emitida") {}
};

// The note's own emission moment as the movement keeps it: a note built again for the movement
// (the offline one SEFAZ already holds, say) is dated as the first one was.
QString EmissaoSqlDaNota(const nfe::TNFe& nota)
{
    const auto& d = nota.Ide.dEmi;
    if (d.vazia())
        return AgoraSqlNFCe();
    return ColocarAspas(
        QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.ano, d.mes, d.dia, d.hora, d.minuto, d.segundo));
}

// The results of a send, in one unit of work: the row with the note's XML and state, the
// movement's emission date and kind, and after an authorisation the ICMS figures; then the backup
// copy of the note. A normal note SEFAZ answered about (authorised, cancelled or denied) dates its
// movement with its own emission moment; otherwise only a movement without a date takes it. A row another
// workstation issued meanwhile is not replaced by a note this one could not confirm: nothing is written, its
// state is given (and put in `emitida`). `cStatResposta`: the note's protocol code in SEFAZ's last
// reply, for a note whose own protocol was not filled (a denial the component does not record).
QString GravarResultadoEnvio(const DocumentoNFCe& doc, const QString& resposta, bool notaNormal,
                             QString* emitida = nullptr, int cStatResposta = 0)
{
    Connection& rede = QvDbGlobal().Rede;
    TZEDiNFe& componente = ComponenteNFCe();
    const NotaFiscal& nota = componente.NotasFiscais[0];
    const int cStat = nota.CodigoStatus() != 0 ? nota.CodigoStatus() : cStatResposta;
    const QString onde =
        " where empresa=" + ColocarAspas(doc.Empresa) + " and numero=" + ColocarAspas(doc.Numero);
    const bool respondida = ContextoNFCeGlobal().FormaEmissao() == teNormal &&
                            SituacaoAutorizacaoNFCe(resposta, false) != QLatin1String("0");
    WritersSilenciosos silencio;
    RunInTransaction(rede, [&] {
        if (const QString estado = GravarDanfePendenteNFCe(doc.Empresa, doc.Numero, {resposta}, &rede);
            !estado.isEmpty()) {
            if (emitida)
                *emitida = estado;
            return;
        }
        GravarSituacaoDanfeNFCe(doc.Empresa, doc.Cliente, doc.Numero, &rede);
        if (cStat == 100 || cStat == 124 || cStat == 0)
            GravarIcmsMovimentoNFCe(rede, doc, nota.NFe);
        rede.execute("update " + doc.Tabela + " set emissao=" + EmissaoSqlDaNota(nota.NFe) + ",tiponota='E'" +
                     onde +
                     (respondida ? QString() : QStringLiteral(" and (emissao is null or emissao='')")));
        if (!notaNormal) // a note referencing another marks its movement
            rede.execute("update " + doc.Tabela +
                         " set placa=" + ColocarAspas("Nota Referênciada " + doc.NumeroNF.right(6)) + onde);
        rede.execute("update danfe set datahora=" + ColocarAspas(MomentoDanfeNFCe(&rede)) + onde +
                     " and tiponfcnfe='NFC' and (datahora is null or datahora='')");
    });
    const auto linha = LerDanfeNFCe(doc.Empresa, doc.Numero);
    return linha ? linha->Autorizacao : QString();
}

// The note marked as issued in offline contingency: its emission type, the contingency's start and
// reason, and the fields an offline NFC-e carries.
void MarcarNotaOffline(NotaFiscal& nota)
{
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    nota.NFe.Ide.tpEmis = teOffLine;
    const QDateTime inicio = QDateTime::fromString(ctx.DataHoraContingencia, "dd/MM/yyyy hh:mm:ss");
    const QDateTime cont = inicio.isValid() ? inicio : MomentoEmissaoNFCe(QvDbGlobal().Rede);
    nota.NFe.Ide.dhCont = dfe::DataHora{cont.date().year(), cont.date().month(),  cont.date().day(),
                                        cont.time().hour(), cont.time().minute(), cont.time().second()};
    nota.NFe.Ide.xJust = (ctx.MotivoContingencia.trimmed().isEmpty() ? QStringLiteral("Sem acesso a internet")
                                                                     : ctx.MotivoContingencia)
                             .toStdString();
    nota.NFe.Ide.finNFe = nfe::fnNormal;
    nota.NFe.Ide.indFinal = nfe::cfConsumidorFinal;
    nota.NFe.Ide.indPres = nfe::pcPresencial;
    nota.NFe.Ide.tpImp = tiNFCe;
}

// The offline contingency: marked, signed and checked against the schema; nothing is transmitted.
void EmitirOffline(NotaFiscal& nota)
{
    MarcarNotaOffline(nota);
    nota.Assinar();
    nota.Validar();
}

// Inside the unit of work that stores the note: the number drawn for a movement without one, put
// into the built note (its key is formed from it when it is signed).
void NumerarNotaNaGravacao(DocumentoNFCe& doc, NotaFiscal& nota)
{
    NumerarEmissaoNFCe(doc, QStringLiteral("NFCE"), nota.NFe.Ide.cNF);
    ContextoNFCeGlobal().NumeroNFCe = doc.NumeroNF;
    nota.NFe.Ide.nNF = int(SomenteNumeros(doc.NumeroNF).toLongLong());
    if (!nota.NFe.Cobr.fat.nFat.empty())
        nota.NFe.Cobr.fat.nFat = doc.NumeroNF.toStdString();
}

void GravarBackupDaLinha(const DocumentoNFCe& doc)
{
    if (const auto linha = LerDanfeNFCe(doc.Empresa, doc.Numero))
        GravarBackupNFCe(linha->Chave, linha->Xml);
}

int SerieMovimentoNFCe(const DocumentoNFCe& doc)
{
    return PrimeiroCampoSql("select serie from " + doc.Tabela +
                                " where recno=" + ColocarAspas(QString::number(doc.Recno)),
                            &QvDbGlobal().Rede)
        .trimmed()
        .toInt();
}

void MarcarDenegadaNFCe(const DocumentoNFCe& doc)
{
    QvDbGlobal().Rede.execute("update danfe set autorizacao=" + ColocarAspas(DanfeDenegada) +
                              " where empresa=" + ColocarAspas(doc.Empresa) +
                              " and numero=" + ColocarAspas(doc.Numero) + " and tiponfcnfe='NFC'");
}

// The status code of the note's protocol in a reply; 0 without one.
int CStatProtocolo(const QString& resposta)
{
    return ExtrairEntreTags(ExtrairEntreTags(resposta, "<protNFe", "</protNFe>"), "<cStat>", "</cStat>")
        .trimmed()
        .toInt();
}

// The code a query by the key gives the note: its protocol's, or the answer's own when that is a
// denial without the protocol; 0 otherwise.
int CStatDaConsultaNFCe(const QString& resposta)
{
    if (const int c = CStatProtocolo(resposta); c != 0)
        return c;
    const int c = ExtrairEntreTags(resposta, "<cStat>", "</cStat>").trimmed().toInt();
    return NotaDenegadaNFCe(c) ? c : 0;
}

} // namespace

QString CodigoItemRejeitadoNFCe(const QString& erro)
{
    const qsizetype p = erro.indexOf("nItem:", 0, Qt::CaseInsensitive);
    if (p < 0 || !erro.contains(QStringLiteral("rejeicao"), Qt::CaseInsensitive))
        return {};
    const qsizetype f = erro.indexOf(']', p);
    const int n = erro.mid(p + 6, f < 0 ? -1 : f - p - 6).trimmed().toInt();
    TZEDiNFe& componente = ComponenteNFCe();
    if (n < 1 || componente.NotasFiscais.Count() == 0 ||
        std::size_t(n) > componente.NotasFiscais[0].NFe.Det.Count())
        return {};
    return QString::fromStdString(componente.NotasFiscais[0].NFe.Det[n - 1].Prod.cProd);
}

namespace {

// What the cashier is told of a note whose reply never came: it stays pending, and its receipt is
// printed once SEFAZ authorises it (a later question, the NFC-e menu or the background re-send).
QString AvisoReciboPendenteNFCe(const DocumentoNFCe& doc)
{
    const QString nota = doc.NumeroNF.trimmed().isEmpty() ? QString() : " nº " + doc.NumeroNF.trimmed();
    return NomeUsuario + ", a Sefaz não respondeu sobre a NFC-e" + nota + " da venda [" + doc.Numero +
           "]: ela ficou pendente de autorização e o cupom será impresso assim que a Sefaz autorizá-la (o "
           "sistema consulta e reenvia a nota sozinho). Não entregue ao cliente cupom sem autorização.";
}

// The key a duplicate refusal names when SEFAZ holds this sale's note issued offline: the 44
// digits after "[chNFe:" of a refusal for a duplicate with another key, whose emission type (the
// 35th digit) is offline, for the same issuer, model, series and number as the note sent (any
// other key is another note and stays a refusal). Empty otherwise.
QString ChaveOfflineDaDuplicidadeNFCe(const QString& erro, const QString& chaveNota)
{
    const QString baixa = erro.toLower();
    for (const char* palavra : {"rejeicao", "duplicidade", "diferenca", "chave", "chnfe"})
        if (!baixa.contains(QLatin1String(palavra)))
            return {};
    const qsizetype p = baixa.indexOf(QStringLiteral("[chnfe:"));
    if (p < 0)
        return {};
    const QString chave = erro.mid(p + 7).trimmed().left(44);
    static const QRegularExpression digitos(QStringLiteral("^\\d{44}$"));
    if (!digitos.match(chave).hasMatch() || chave[34] != QLatin1Char('9') || chave == chaveNota ||
        chaveNota.size() != 44 || chave.left(2) != chaveNota.left(2) ||
        chave.mid(6, 28) != chaveNota.mid(6, 28))
        return {};
    return chave;
}

// SEFAZ holds this sale's note issued offline under `chave` (its row and copy lost here since, a
// normal note built again under its number): the note becomes that offline note again (emission
// type, the contingency's start and reason, the random code of its key, the movement's emission
// moment), signed and checked. With SEFAZ's key it is stored pending and SEFAZ asked about it:
// true, with SEFAZ's reply, when SEFAZ authorised this very note (its digest is the note's). Else
// the row keeps the note, never dropped for this refusal, and the user is told to compare the data
// at SEFAZ; false.
bool AssumirNotaOfflineNFCe(const DocumentoNFCe& doc, const PedidoEnvioNFCe& pedido, ResultadoEnvioNFCe& r,
                            QString& resposta, const QString& chave, const QString& erro)
{
    TZEDiNFe& componente = ComponenteNFCe();
    NotaFiscal& nota = componente.NotasFiscais[0];
    MarcarNotaOffline(nota);
    const QString codigoNumerico = QString::number(chave.mid(35, 8).toLongLong());
    nota.NFe.Ide.cNF = codigoNumerico.toInt();
    if (const QDateTime emissao = LerDataHora(doc.DataHoraEmissao); emissao.isValid())
        nota.NFe.Ide.dEmi = DataHoraDe(emissao);
    QString falha;
    QString situacao = QStringLiteral("0");
    try {
        nota.Assinar();
        nota.Validar();
        if (nota.ChaveNumerica() != chave)
            throw std::runtime_error("a chave remontada " + nota.ChaveNumerica().toStdString() +
                                     " difere da chave da Sefaz");
        // The note and its random code are stored before SEFAZ is asked: the next issue forms the
        // same key.
        RunInTransaction(QvDbGlobal().Rede, [&] {
            WritersSilenciosos silencio;
            QvDbGlobal().Rede.execute("update " + doc.Tabela + " set cnf=" + ColocarAspas(codigoNumerico) +
                                      " where recno=" + ColocarAspas(QString::number(doc.Recno)));
            GravarDanfePendenteNFCe(doc.Empresa, doc.Numero, {});
        });
        componente.Consultar();
        resposta = componente.WebServices().Consulta.RespostaXml;
        situacao = SituacaoAutorizacaoNFCe(resposta, false);
    } catch (const std::exception& e) {
        falha = TextoErroNFCe(e);
    }
    GravarLog(QStringLiteral("NFC"),
              "Duplicidade com a nota offline " + chave + " da venda [" + doc.Numero + "]: " +
                  (situacao == DanfeAutorizado ? QStringLiteral("autorizada") : situacao + " " + falha));
    if (situacao == DanfeAutorizado)
        return true;
    r.Erro = erro;
    if (!pedido.Orientada)
        MostrarMensagem(NomeUsuario + ", erro ao tentar gerar: " + erro + "\r\n" +
                            "A Sefaz já tem a nota desta venda emitida em contingência offline (chave " +
                            chave +
                            "). Tentei remontar os dados do XML, mas eles não conferem com os da Sefaz" +
                            (falha.isEmpty() ? QString() : " (" + falha + ")") +
                            ", verifique consultando diretamente na sefaz, acessando o site e comparando os "
                            "dados manualmente!",
                        "Atenção", "OK", {.cor = Amarelo});
    r.Desfecho = DesfechoEnvioNFCe::Falhou;
    r.Situacao = DanfePendente;
    r.Resposta = XmlIndentadoNFCe(resposta);
    return false;
}

// Sends the component's first note as it was signed and stored (the signature is never made
// again: a note sent twice is the same note) and reads SEFAZ's word on it, asking by its key when
// the send's own reply told nothing. False when nothing could be learnt: the row stays pending
// with the signed note, the user told (unless unattended).
// A step of the send told to whoever watches it (the form's or the cash desk's progress window).
void AvisarPassoNFCe(const PedidoEnvioNFCe& pedido, const QString& passo)
{
    if (pedido.Fechamento.Progresso && !pedido.Orientada)
        pedido.Fechamento.Progresso(passo);
}

bool EnviarNotaAssinada(const DocumentoNFCe& doc, const PedidoEnvioNFCe& pedido, ResultadoEnvioNFCe& r,
                        QString& resposta, int& cStatEnvio)
{
    TZEDiNFe& componente = ComponenteNFCe();
    TWebServices& ws = componente.WebServices();
    QString erro;
    try {
        ws.Enviar.Clear();
        ws.Retorno.Clear();
        ws.Envia(QStringLiteral("0"), true);
        resposta = ws.Enviar.RespostaXml;
    } catch (const std::exception& e) {
        erro = TextoErroNFCe(e);
        resposta = ws.Enviar.RespostaXml;
    }
    if (pedido.EmissaoDoCaixa)
        AvisarPassoNFCe(pedido, QStringLiteral("Testando Xml..."));
    QString situacao = SituacaoAutorizacaoNFCe(resposta, erro.isEmpty() && !pedido.Orientada);
    if (pedido.EmissaoDoCaixa)
        AvisarPassoNFCe(pedido, QStringLiteral("Fim dos testes do Xml..."));
    cStatEnvio = CStatProtocolo(resposta);
    // A denied note is SEFAZ's last word on it (the component raises it as an error): it is
    // recorded and cancelled by the caller, never left pending to be sent again.
    const bool denegada = NotaDenegadaNFCe(cStatEnvio);
    if (denegada)
        erro.clear();
    r.Erro = erro;
    if (situacao == "0" && !denegada && componente.NotasFiscais.Count() > 0) {
        const QString chaveOffline =
            ChaveOfflineDaDuplicidadeNFCe(erro, componente.NotasFiscais[0].ChaveNumerica());
        if (!chaveOffline.isEmpty()) {
            if (!AssumirNotaOfflineNFCe(doc, pedido, r, resposta, chaveOffline, erro))
                return false;
            r.Erro.clear();
            cStatEnvio = CStatProtocolo(resposta);
            return true;
        }
    }
    if (situacao == "0" && !denegada) {
        // A late or lost reply, or a duplicate: SEFAZ is asked about this note by its key.
        if (pedido.EmissaoDoCaixa)
            AvisarPassoNFCe(pedido, QStringLiteral("Consultando a Sefaz.."));
        try {
            componente.Consultar();
            resposta = ws.Consulta.RespostaXml;
            situacao = SituacaoAutorizacaoNFCe(resposta, false);
            // SEFAZ's word on the note by its key: a denial told here (the component fills no
            // protocol for it) is handled as the send's own would be.
            if (const int c = CStatDaConsultaNFCe(resposta); c != 0)
                cStatEnvio = c;
        } catch (const std::exception& e) {
            if (erro.isEmpty())
                erro = TextoErroNFCe(e);
        }
        if (pedido.EmissaoDoCaixa)
            AvisarPassoNFCe(pedido, QStringLiteral("Fim da Consulta..."));
    }
    if (situacao == "0" && !erro.isEmpty()) {
        r.Erro = erro;
        // SEFAZ answered about this very note and refused it (not a reply lost on the way, nor
        // a duplicate): when asked, the refused note is dropped from the row, so the next issue
        // builds it again under the same number instead of sending the refused one once more.
        if (pedido.RefazerNotaRecusada && cStatEnvio > 0 && cStatEnvio != 204)
            QvDbGlobal().Rede.execute("update danfe set xmlx='' where empresa=" + ColocarAspas(doc.Empresa) +
                                      " and numero=" + ColocarAspas(doc.Numero) +
                                      " and tiponfcnfe='NFC' and autorizacao=" + ColocarAspas(DanfePendente));
        if (!pedido.Orientada && resposta.trimmed().isEmpty())
            // No word of SEFAZ on the note at all (the reply lost or late, and the question by
            // its key unanswered): the cashier learns that the customer's receipt comes later.
            MostrarMensagem(AvisoReciboPendenteNFCe(doc) + "\r\n" + erro, "Atenção", "OK", {.cor = Amarelo});
        else if (const QString item = CodigoItemRejeitadoNFCe(erro);
                 !pedido.Orientada && !pedido.EmissaoDoCaixa && !item.isEmpty())
            // The form's send names the item refused and what to look at (the cash desk corrects
            // it first, and names it itself when it cannot).
            AvisarErroItemNFCe(item, erro);
        else if (!pedido.Orientada)
            MostrarMensagem(NomeUsuario + ", aconteceu erro(s) na tentativa de gerar a nota: \r\n" + erro,
                            "Atenção", "OK", {.cor = Vermelho});
        r.Desfecho = DesfechoEnvioNFCe::Falhou;
        r.Situacao = DanfePendente;
        r.Resposta = XmlIndentadoNFCe(resposta);
        return false;
    }
    // SEFAZ's word on the note (asked by its key after a reply lost on the way) is the outcome:
    // the send's own failure is no longer its error.
    r.Erro.clear();
    return true;
}

// The number drawn in a unit that was undone is not the movement's.
void DesfazerNumero(DocumentoNFCe& doc, const QString& numeroLido)
{
    doc.NumeroNF = numeroLido;
    ContextoNFCeGlobal().NumeroNFCe = numeroLido;
}

// Numbers the note and stores it by `gravar` (which gives the state of the movement's note found
// issued, or nothing) in one unit of work. A note issued meanwhile by another workstation keeps
// its row: nothing of the unit (the number either) is kept, the user is told, and its state is the
// result's; false then. So does a movement numbered meanwhile by another workstation still sending
// its note: that note's number and pending row stay as they are.
bool NumerarEGuardarNota(DocumentoNFCe& doc, NotaFiscal& nota, const PedidoEnvioNFCe& pedido,
                         ResultadoEnvioNFCe& r, const std::function<QString()>& gravar)
{
    QString emitida;
    const QString numeroLido = doc.NumeroNF;
    try {
        RunInTransaction(QvDbGlobal().Rede, [&] {
            NumerarNotaNaGravacao(doc, nota);
            emitida = gravar();
            if (!emitida.isEmpty())
                throw NotaEmitidaEmOutraEstacao();
        });
    } catch (const MovimentoNumeradoEmOutraEstacao&) {
        // The other workstation's note may be issued by now: then it is told as such.
        emitida = EstadoEmitidoDanfe(QvDbGlobal().Rede,
                                     " where empresa=" + ColocarAspas(doc.Empresa) +
                                         " and numero=" + ColocarAspas(doc.Numero),
                                     ContextoNFCeGlobal().TextoAmbiente());
        if (emitida.isEmpty()) {
            DesfazerNumero(doc, numeroLido);
            if (!pedido.Orientada)
                MostrarMensagem(AvisoMovimentoNumeradoNFCe(doc), "Atenção", "OK", {.cor = Amarelo});
            return false;
        }
    } catch (const NotaEmitidaEmOutraEstacao&) {
    }
    if (!emitida.isEmpty()) {
        DesfazerNumero(doc, numeroLido);
        if (!pedido.Orientada)
            MostrarMensagem(NomeUsuario + ", a nota desta venda já foi emitida em outra estação (" + emitida +
                                "), verifique!",
                            "Atenção", "OK", {.cor = Amarelo});
        r.Situacao = emitida;
        return false;
    }
    return true;
}

// True when the text is a signed note (a row written before its send holds one).
bool XmlAssinadoNFCe(const QString& xml)
{
    return xml.contains(QStringLiteral("<SignatureValue")) && xml.contains(QStringLiteral("<infNFe"));
}

// The component in SCAN form ("3") for as long as this lives, its own form put back after.
class ComponenteEmModoScan
{
public:
    ComponenteEmModoScan()
        : componente_(ComponenteNFCe()), anterior_(componente_.Configuracoes().Geral().FormaEmissao)
    {
        componente_.Configuracoes().WebServices().Ambiente =
            ContextoNFCeGlobal().AmbienteNFCe == 0 ? taProducao : taHomologacao;
        componente_.Configuracoes().Geral().FormaEmissao = teSCAN;
    }
    ~ComponenteEmModoScan() { componente_.Configuracoes().Geral().FormaEmissao = anterior_; }
    ComponenteEmModoScan(const ComponenteEmModoScan&) = delete;
    ComponenteEmModoScan& operator=(const ComponenteEmModoScan&) = delete;

private:
    TZEDiNFe& componente_;
    TpcnTipoEmissao anterior_;
};

// SEFAZ's status for the SVC-AN contingency: in service first (otherwise its message is raised),
// then asked in SCAN form: 107 makes the contingency available; 113 and 114 (the contingency
// service not open to this issuer) are told and stop the send. False when it stops.
bool StatusModoScanNFCe(ResultadoEnvioNFCe& r, bool& disponivel)
{
    TNFeStatusServico& status = ComponenteNFCe().WebServices().StatusServico;
    status.Executar();
    if (status.cStat != 107)
        throw std::runtime_error(status.xMotivo.toStdString());
    ComponenteEmModoScan scan;
    status.Executar();
    r.Resposta = XmlIndentadoNFCe(status.RespostaXml);
    disponivel = status.cStat == 107;
    if (status.cStat == 113 || status.cStat == 114) {
        MostrarMensagem(status.xMotivo, "Modo SCAN", "OK", {.cor = Vermelho});
        return false;
    }
    return true;
}

// The SVC-AN send: the note in SCAN form with the contingency's start and reason, numbered and
// stored as the pending row in one unit of work, sent on the SCAN service, SEFAZ's reason told.
bool EnviarModoScan(DocumentoNFCe& doc, NotaFiscal& nota, const PedidoEnvioNFCe& pedido,
                    ResultadoEnvioNFCe& r, QString& resposta, int& cStatEnvio)
{
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    nota.NFe.Ide.tpEmis = teSCAN;
    const QDateTime inicio = QDateTime::fromString(ctx.DataHoraContingencia, "dd/MM/yyyy hh:mm:ss");
    const QDateTime cont = inicio.isValid() ? inicio : MomentoEmissaoNFCe(QvDbGlobal().Rede);
    nota.NFe.Ide.dhCont = dfe::DataHora{cont.date().year(), cont.date().month(),  cont.date().day(),
                                        cont.time().hour(), cont.time().minute(), cont.time().second()};
    nota.NFe.Ide.xJust = ctx.MotivoContingencia.trimmed().toStdString();
    ComponenteEmModoScan scan;
    if (!NumerarEGuardarNota(doc, nota, pedido, r, [&] {
            ComponenteNFCe().NotasFiscais.Assinar();
            ComponenteNFCe().NotasFiscais.Validar();
            WritersSilenciosos silencio;
            return GravarDanfePendenteNFCe(doc.Empresa, doc.Numero, {});
        }))
        return false;
    const bool sabido = EnviarNotaAssinada(doc, pedido, r, resposta, cStatEnvio);
    const QString motivo =
        ExtrairEntreTags(ExtrairEntreTags(resposta, "<protNFe", "</protNFe>"), "<xMotivo>", "</xMotivo>")
            .trimmed();
    if (sabido && !pedido.Orientada && !motivo.isEmpty())
        MostrarMensagem(motivo, "Envio de NFe em modo SCAN", "OK", {.cor = QColor(0, 0, 255)});
    return sabido;
}

} // namespace

void GravarIcmsMovimentoNFCe(Connection& rede, const DocumentoNFCe& doc, const nfe::TNFe& nota)
{
    const QString onde =
        " where numero=" + ColocarAspas(doc.Numero) + " and empresa=" + ColocarAspas(doc.Empresa);
    const auto& tot = nota.Total.ICMSTot;
    rede.execute("update " + doc.Tabela + " set ValorBCIcms=" + ColocarAspas(DecimalTexto(tot.vBC)) +
                 ",ValorIcms=" + ColocarAspas(DecimalTexto(tot.vICMS)) +
                 ",ValorBCIcmsST=" + ColocarAspas(DecimalTexto(tot.vBCST)) +
                 ",ValorIcmsST=" + ColocarAspas(DecimalTexto(tot.vST)) + onde);
    const QString ordem = doc.Ordem.contains(QRegularExpression("^[A-Za-z_][A-Za-z0-9_]*$"))
                              ? doc.Ordem
                              : QStringLiteral("codigo");
    // The items as the note carries them (an exchange item too), in its order: each row takes the
    // figures of its own item.
    const ResultSet itens = rede.query("select recno,sittrib from " + doc.Tabela + "det" + onde +
                                       " and tipo<>'R' order by " + ordem + ",recno");
    for (size_t i = 0; i < itens.rows.size() && i < nota.Det.Count(); ++i) {
        const QString sit = itens.rows[i][1].value_or(QString());
        const auto& icms = nota.Det[i].Imposto.ICMS;
        const bool soma = CstSomaIcmsTotal(sit), st = CstComSubstituicaoTributaria(sit);
        rede.execute("update " + doc.Tabela +
                     "det set ValorBCIcms=" + ColocarAspas(soma ? DecimalTexto(icms.vBC) : "0") +
                     ",ValorIcms=" + ColocarAspas(soma ? DecimalTexto(icms.vICMS) : "0") +
                     ",ValorBCIcmsST=" + ColocarAspas(st ? DecimalTexto(icms.vBCST) : "0") +
                     ",ValorIcmsST=" + ColocarAspas(st ? DecimalTexto(icms.vICMSST) : "0") +
                     " where recno=" + ColocarAspas(itens.rows[i][0].value_or(QString())));
    }
}

bool AvisarFalhaSefazNFCe(int tentativas)
{
    TNFeStatusServico& status = ComponenteNFCe().WebServices().StatusServico;
    QString erro;
    for (int i = 0; i < tentativas; ++i) {
        try {
            status.Executar();
            return status.cStat == 107;
        } catch (const std::exception& e) {
            erro = TextoErroNFCe(e);
            if (i + 1 < tentativas)
                Clock::pause(3000);
        }
    }
    MostrarMensagem(NomeUsuario + ", não foi possível conectar a Sefaz com a mensagem:" + erro.trimmed() +
                        " !!! verifique.",
                    "Atenção", "OK", {.cor = Amarelo, .tempo = 5});
    return false;
}

bool ConstruirNFCe(DocumentoNFCe& doc, nfe::TNFe& nota, bool previa, const FormularioFechamentoNFCe& form,
                   const FormularioMontagemNFCe& escolhas)
{
    // The loader's tax figures serve this build only: a build after it computes them again.
    const std::optional<TotaisImpostos> calculados = std::exchange(doc.ImpostosCalculados, std::nullopt);
    const std::optional<QHash<QString, QString>> empresa = std::exchange(doc.EmpresaCarregada, std::nullopt);
    const std::optional<TransporteNFCe> transporte = std::exchange(doc.TransporteCarregado, std::nullopt);
    std::optional<LeiturasPreparoNFCe> preparo = std::exchange(doc.PreparoLido, std::nullopt);
    // The items' approximate taxes come from the issuer's state's table, when there is one.
    nfe::TZEDiIBPTax tabela;
    FormularioMontagemNFCe montagem = escolhas;
    if (!montagem.Progresso)
        montagem.Progresso = form.Progresso;
    // A note numbered as it is stored has its random code written with the number.
    montagem.CodigoNumericoNaNumeracao = true;
    if (empresa)
        montagem.EmpresaCarregada = &*empresa;
    if (preparo)
        montagem.Preparo = &*preparo;
    if (AbrirTabelaIbptNFCe(doc.Partes.UfEmitente, tabela))
        montagem.Ibpt = &tabela;
    SomasItensNFCe somas;
    if (!MontarNFCe(doc, montagem, nota, previa, somas))
        return false;
    FormularioFechamentoNFCe fechamento = form;
    if (transporte)
        fechamento.TransporteCarregado = &*transporte;
    if (calculados && preparo && preparo->Cabecalho)
        fechamento.CabecalhoCarregado = &*preparo->Cabecalho;
    if (!ConcluirNFCe(doc, somas, fechamento, nota, calculados ? &*calculados : nullptr))
        return false;
    // A note that carries approximate taxes while some item has none (its code missing from the
    // table, let through by the user or by the unattended run) is logged.
    if (!previa && nota.Total.ICMSTot.vTotTrib.positivo()) {
        bool semTributo = false;
        for (std::size_t i = 0; i < nota.Det.Count(); ++i)
            semTributo = semTributo || !nota.Det[i].Imposto.vTotTrib.positivo();
        if (semTributo)
            GravarLog("NFC", "Gerando nota com item sem NCM válido pelo usuário " + NomeUsuario + " para " +
                                 doc.Numero + " Número da nota fiscal " +
                                 (nota.Ide.nNF > 0 ? QString::number(nota.Ide.nNF) : doc.NumeroNF));
    }
    return true;
}

FormularioMontagemNFCe EscolhasMontagemNFCe(const QString& empresa)
{
    const ConfiguracaoFormNFCe c = LerConfiguracaoFormNFCe(empresa);
    FormularioMontagemNFCe escolhas;
    escolhas.DescricaoResumida = c.DescricaoResumida;
    escolhas.NumeroPedido = c.EnviaNumPedido;
    escolhas.VendaVeiculos = c.VendaVeiculos;
    return escolhas;
}

int ImprimirReciboNFCe(int vezes, bool previa, bool cancelada)
{
    TZEDiNFe& componente = ComponenteNFCe();
    TZEDiDFeDANFeReport* recibo = componente.DANFE();
    // No form linked its own receipt (the cash desk): the program's receipt, for this print only.
    TZEDiDFeDANFeReport* caixa = nullptr;
    if (!recibo && ReciboCaixaNFCe() && (caixa = ReciboCaixaNFCe()()) != nullptr) {
        componente.setDANFE(caixa);
        recibo = caixa;
    }
    struct DesligarRecibo
    {
        TZEDiNFe& componente;
        TZEDiDFeDANFeReport* caixa;
        ~DesligarRecibo()
        {
            if (caixa && componente.DANFE() == caixa)
                componente.setDANFE(nullptr);
        }
    } desligar{componente, caixa};
    if (!recibo)
        return 0;
    const bool previaAntes = recibo->MostraPreview, canceladaAntes = recibo->Cancelada;
    if (previa)
        recibo->MostraPreview = true;
    // A caller may have marked it already (the NF-e form, by its row's state).
    recibo->Cancelada = canceladaAntes || cancelada;
    int feitas = 0;
    try {
        for (; feitas < vezes; ++feitas)
            componente.NotasFiscais.Imprimir();
    } catch (const std::exception& e) {
        // A receipt that does not print leaves the note recorded as it is; the cashier is told
        // (an unattended run's messages go to the activity log).
        MostrarMensagem(NomeUsuario + ", erro ao imprimir NFCE: \n" + TextoErroNFCe(e), "Atenção", "OK");
    }
    recibo->MostraPreview = previaAntes;
    recibo->Cancelada = canceladaAntes;
    return feitas;
}

namespace {

// A denied note (SEFAZ's last word on it): its row marked "Denegada"; the form's note cancelled,
// the sale kept or undone as answered; the cash desk's only told and logged. False when `cStat`
// is no denial.
bool TratarNotaDenegadaNFCe(const DocumentoNFCe& doc, const PedidoEnvioNFCe& pedido, ResultadoEnvioNFCe& r,
                            int cStat)
{
    if (!NotaDenegadaNFCe(cStat))
        return false;
    MarcarDenegadaNFCe(doc);
    r.Situacao = DanfeDenegada;
    if (!pedido.CancelarDenegada) {
        // The cash desk's note: SEFAZ's last word, recorded; nothing is done to the note or the
        // sale, and the cashier is told what to do.
        const QString aviso = QStringLiteral("a nota fiscal foi denominada como DENEGADA, verifique o "
                                             "procedimento a ser feito. Caso deseje "
                                             "cancelar, tente o procedimento pelo movimento de estoque, "
                                             "ou entre em contato com a SEFAZ para "
                                             "verificar o motivo!");
        if (!pedido.Orientada)
            MostrarMensagem(NomeUsuario + ", " + aviso, "Atenção", "OK", {.cor = Vermelho});
        // The log's operation holds 30 characters: the text goes in the detail.
        GravarLog(QStringLiteral("NFC-e denegada"),
                  aviso + "\r\nEmpresa: " + doc.Empresa + "  Número: " + doc.Numero +
                      "  NFC-e: " + doc.NumeroNF + "  cStat: " + QString::number(cStat));
        return true;
    }
    // The form's note: cancelled here, the sale kept or undone as answered.
    const bool manter =
        MostrarMensagem(
            NomeUsuario +
                ", Nota Fiscal Denegada será cancelada. Manter a venda para reemitir Nota Fiscal ?",
            "Responda-me", "?", {.cor = Amarelo}) == "SIM";
    PedidoCancelamentoNFCe cancelamento;
    cancelamento.Empresa = doc.Empresa;
    cancelamento.Numero = doc.Numero;
    cancelamento.ManterVenda = manter;
    cancelamento.RecnoMovimento = QString::number(doc.Recno);
    CancelarNFCe(cancelamento);
    return true;
}

// The pending note of a row sent again exactly as it was stored, and its outcome recorded.
ResultadoEnvioNFCe ReenviarNotaPendente(DocumentoNFCe& doc, const PedidoEnvioNFCe& pedido,
                                        const LinhaDanfeNFCe& linha)
{
    ResultadoEnvioNFCe r;
    TZEDiNFe& componente = ComponenteNFCe();
    componente.NotasFiscais.Clear();
    componente.NotasFiscais.LoadFromString(linha.Xml, false);
    if (componente.NotasFiscais.Count() == 0)
        return r;
    componente.Configuracoes().Geral().setModeloDF(nfe::moNFCe);
    componente.Configuracoes().Geral().VersaoDF = nfe::ve400;
    ContextoNFCeGlobal().NumeroNFCe = doc.NumeroNF;
    QString resposta;
    int cStatEnvio = 0;
    r.Reenviada = true;
    if (!EnviarNotaAssinada(doc, pedido, r, resposta, cStatEnvio))
        return r;
    r.Situacao = GravarResultadoEnvio(doc, resposta, pedido.NotaNormal, nullptr, cStatEnvio);
    GravarBackupDaLinha(doc);
    r.Resposta = XmlIndentadoNFCe(resposta);
    r.Desfecho = DesfechoEnvioNFCe::Registrada;
    const NotaFiscal& nota = componente.NotasFiscais[0];
    if (TratarNotaDenegadaNFCe(doc, pedido, r, nota.CodigoStatus() != 0 ? nota.CodigoStatus() : cStatEnvio))
        return r;
    if (!pedido.Orientada && r.Situacao == DanfeAutorizado)
        r.Impressoes = ImprimirReciboNFCe(1);
    return r;
}

} // namespace

namespace {

// The offline note's receipts owed to the customer when the note was issued off the main thread
// (the background re-send): the main thread prints them from the stored row.
void DeverReciboOfflineNFCe(const QString& empresa, const QString& numero);

ResultadoEnvioNFCe EnviarNFCeDaVenda(DocumentoNFCe& doc, const PedidoEnvioNFCe& pedido)
{
    ResultadoEnvioNFCe r;
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    TZEDiNFe& componente = ComponenteNFCe();

    const int formaLida = ctx.FormaEmissaoNFCe;
    if (!VerificarServicoNFCe(pedido)) {
        r.Desfecho = DesfechoEnvioNFCe::Parado;
        return r;
    }
    // The movement was read under the form the company had: a note built after the switch follows
    // the new one (a normal note carries no contingency's start nor reason; SEFAZ refuses them).
    if (ctx.FormaEmissaoNFCe != formaLida) {
        doc.Partes.FormaEmissaoNFCe = ctx.FormaEmissaoNFCe;
        doc.Partes.MotivoContingencia = ctx.MotivoContingencia;
        doc.Partes.DataHoraContingencia = ctx.DataHoraContingencia;
    }

    // A note still pending is asked about first: SEFAZ may have authorised it already.
    auto linha = LerDanfeNFCe(doc.Empresa, doc.Numero);
    if (!pedido.Previa && linha && linha->Autorizacao.toLower().contains("pendente")) {
        // The query below may record what SEFAZ answers: the sale as loaded is read again.
        doc.VendaCarregada.reset();
        const ResultadoConsultaNFCe c =
            ConsultarNFCe(doc.Empresa, doc.Numero, doc.Tabela, false, pedido.Orientada);
        r.Resposta = c.Resposta;
        if (c.Situacao.toLower() == "autorizado") {
            r.Desfecho = DesfechoEnvioNFCe::JaAutorizada;
            r.Situacao = c.Situacao;
            return r;
        }
        linha = LerDanfeNFCe(doc.Empresa, doc.Numero);
        // SEFAZ does not know it (the reply was lost before it arrived): that same signed note is
        // sent again, never a new one under the same number.
        if (!pedido.Remontar && linha && linha->Autorizacao == DanfePendente && XmlAssinadoNFCe(linha->Xml)) {
            if (ctx.FormaEmissao() == teNormal)
                return ReenviarNotaPendente(doc, pedido, *linha);
            // SEFAZ out of reach: the stored note may already be there, so no other note is made
            // under its number; it waits for the background re-send.
            if (!pedido.Orientada)
                MostrarMensagem(NomeUsuario + ", a nota desta venda aguarda resposta da Sefaz e será enviada "
                                              "novamente assim que houver conexão; o cupom será impresso "
                                              "quando ela for autorizada.",
                                "Atenção", "OK", {.cor = Amarelo});
            r.Desfecho = DesfechoEnvioNFCe::Falhou;
            r.Situacao = DanfePendente;
            return r;
        }
    }

    // A numbered movement: its row rebuilt from the backup folder when it has none, and a note
    // already issued printed again instead of being sent.
    if (NumeradoNFCe(doc)) {
        if (ChaveDanfeDocumentoNFCe(doc.Empresa, doc.Numero).isEmpty()) {
            const QString arquivo = LocalizarXmlBackup(SomenteNumeros(ctx.CnpjEmitente),
                                                       SomenteNumeros(doc.NumeroNF).toInt(), "65");
            if (!arquivo.isEmpty()) {
                RestaurarDanfeNFCeDoBackup(arquivo, doc.Empresa, doc.Cliente, doc.Maquina, doc.Numero,
                                           doc.NumeroNF);
                doc.VendaCarregada.reset();
                linha = LerDanfeNFCe(doc.Empresa, doc.Numero);
            }
        }
        const QString estado = linha ? linha->Autorizacao.toLower() : QString();
        if (linha && !linha->Chave.trimmed().isEmpty() &&
            (estado.isEmpty() || !QStringLiteral("pendente autorização,dpec").contains(estado)) &&
            !pedido.Previa) {
            // The NFC-e menu's batch over the sales prints nobody's receipt.
            if (pedido.EmissaoDoCaixa && pedido.Orientada) {
                r.Desfecho = DesfechoEnvioNFCe::JaEmitida;
                r.Situacao = linha->Autorizacao;
                return r;
            }
            return ReimprimirDaLinha(*linha);
        }
    }

    // The SVC-AN contingency: the series of its own, then SEFAZ's status asked again in SCAN form;
    // the note goes out only when that service is available.
    bool svcDisponivel = false;
    if (ctx.FormaEmissao() == teSVCAN && !pedido.Previa) {
        const int serie = SerieMovimentoNFCe(doc);
        if (serie < 900 || serie > 999) {
            MostrarMensagem("A serie da Nfe para modo Scan deve ser preenchida com valor entre 900 e 999!",
                            "Modo SCAN", "OK", {.cor = Vermelho});
            return r;
        }
        if (!StatusModoScanNFCe(r, svcDisponivel))
            return r;
    }

    const TpcnTipoEmissao forma = ctx.FormaEmissao();
    // Normal, offline and SVC-AN notes take their number in the unit of work that stores them signed.
    const bool numeroNaGravacao =
        !pedido.Previa && (forma == teNormal || forma == teOffLine || (forma == teSVCAN && svcDisponivel));
    if (!PrepararEmissaoNFCe(doc, pedido.Previa, !numeroNaGravacao))
        return r;
    ctx.NumeroNFCe = doc.NumeroNF; // the rows name the note by it

    componente.NotasFiscais.Clear();
    NotaFiscal& nota = componente.NotasFiscais.Add();
    FormularioMontagemNFCe escolhas;
    if (!pedido.Montar) {
        escolhas = EscolhasMontagemNFCe(doc.Empresa);
        escolhas.TextosVenda = pedido.EmissaoDoCaixa;
        // Nobody answers an unattended send: an item the approximate-tax table lacks goes with its
        // share at 0 (and is logged), never stopped by a question no one sees.
        escolhas.SemPerguntaIbpt = pedido.Orientada;
    }
    const bool montada = pedido.Montar
                             ? pedido.Montar(doc, nota.NFe, pedido.Previa)
                             : ConstruirNFCe(doc, nota.NFe, pedido.Previa, pedido.Fechamento, escolhas);
    if (!montada)
        return r;
    // The environment and the emission form are the component's, whatever the building left.
    nota.NFe.Ide.tpAmb = componente.Configuracoes().WebServices().Ambiente;
    if (nota.NFe.Ide.tpEmis != teOffLine)
        nota.NFe.Ide.tpEmis = forma;

    if (pedido.Previa) {
        componente.NotasFiscais.GerarNFe();
        r.Impressoes = ImprimirReciboNFCe(1, true);
        r.Desfecho = DesfechoEnvioNFCe::Previa;
        return r;
    }

    QString resposta;
    int cStatEnvio = 0; // the protocol's code in the send's own reply
    if (forma == teOffLine) {
        if (nota.NFe.Ide.mod == 55) {
            MostrarMensagem("Modo NFC-e offline existe apenas para NFC-e!", "NFC-e", "OK", {.cor = Vermelho});
            return r;
        }
        // Number, signed note and its offline row: all stored or none; printed once stored. The
        // movement's note issued by another workstation since it was read above stops it.
        if (!NumerarEGuardarNota(doc, nota, pedido, r, [&] {
                EmitirOffline(nota);
                QString emitida;
                r.Situacao = GravarResultadoEnvio(doc, resposta, pedido.NotaNormal, &emitida);
                return emitida;
            }))
            return r;
        GravarBackupDaLinha(doc);
        // The customer leaves with the offline note's two receipts, also from an unattended run
        // (only the final print of a transmitted note is left out there); the contingency send's
        // batch prints none, its notes were printed when they were issued. A worker thread never
        // prints (the receipt and the printer are the main thread's): it owes them.
        if (!pedido.EnvioLote) {
            if (ThreadDaSessao())
                r.Impressoes = ImprimirReciboNFCe(2);
            else
                DeverReciboOfflineNFCe(doc.Empresa, doc.Numero);
        }
        r.Desfecho = DesfechoEnvioNFCe::Registrada;
        return r;
    } else if (forma == teFSDA) {
        componente.NotasFiscais.Assinar();
        componente.NotasFiscais.GravarXML();
        // A copy for the shop to transmit within the legal term, where the message says it is.
        const QString pastaFsda = CaminhoSistema("nfe/fsda/");
        // A copy that could not be written is told as such (the note stays in its row).
        const bool copiada =
            QDir().mkpath(pastaFsda) &&
            GravarArquivoPrivadoNFCe(pastaFsda + nota.ChaveNumerica() + "-nfe.xml", nota.XMLAssinadoDaNota());
        const QString copia = copiada
                                  ? "Gerado uma cópia da nota em xml na seguinte pasta: " + pastaFsda
                                  : "Não foi possível gravar a cópia da nota em xml na pasta: " + pastaFsda +
                                        ", a nota ficou gravada no arquivo de danfe, verifique!";
        MostrarMensagem(
            NomeUsuario +
                ", Gerado nota em FS-DA - Contingência com uso do Formulário de Segurança para impressão de "
                "Documento Auxiliar do Documento Fiscal eletrônico – FS-DA – é um modelo operacional similar "
                "ao "
                "modelo operacional da contingência com uso de Formulário de Segurança – FS, A única "
                "diferença é "
                "a substituição do FS pelo FS-DA. O FS-DA foi criado para aumentar a capilaridade dos pontos "
                "de "
                "venda do Formulário de Segurança com a criação da figura do estabelecimento distribuidor do "
                "FS-DA que poderá adquirir FS-DA dos fabricantes para distribuir para os emissores de NF-e "
                "de sua "
                "região.Fique atento para o prazo legal de transmissão que é de sua responsabilidade." +
                copia,
            "Atenção", "OK", {.cor = Verde});
        r.Impressoes = ImprimirReciboNFCe(1);
    } else if (forma == teSVCAN) {
        if (!svcDisponivel)
            return r;
        if (!EnviarModoScan(doc, nota, pedido, r, resposta, cStatEnvio))
            return r;
    } else if (forma != teNormal) {
        // The other contingency forms are not sent from here.
        return r;
    } else {
        ApagarXmlsPasta(pedido.Orientada ? "nfe/autotemp" : "nfe");
        if (pedido.EmissaoDoCaixa)
            AvisarPassoNFCe(pedido, QStringLiteral("Iniciando a geração da NFce agora..."));
        // The number, the signed note and its pending row are stored in one unit of work before
        // anything leaves: a send lost halfway is found under that number by the next run, which
        // asks SEFAZ about that same note or sends it again as it was signed.
        // The movement's note issued by another workstation since it was read above: its row
        // stays, and nothing of this unit (the number either) is kept.
        if (!NumerarEGuardarNota(doc, nota, pedido, r, [&] {
                componente.NotasFiscais.Assinar();
                componente.NotasFiscais.Validar();
                WritersSilenciosos silencio;
                return GravarDanfePendenteNFCe(doc.Empresa, doc.Numero, {});
            }))
            return r;
        if (pedido.EmissaoDoCaixa)
            AvisarPassoNFCe(pedido, QStringLiteral("Nfce Gerada ..."));
        AvisarPassoNFCe(pedido, pedido.EmissaoDoCaixa ? QStringLiteral("Enviando dados para sefaz...")
                                                      : QStringLiteral("Enviando dados sefaz. (2) "));
        if (!EnviarNotaAssinada(doc, pedido, r, resposta, cStatEnvio))
            return r;
    }

    if (pedido.EmissaoDoCaixa)
        AvisarPassoNFCe(pedido, QStringLiteral("Salvando Danfe ..."));
    r.Situacao = GravarResultadoEnvio(doc, resposta, pedido.NotaNormal, nullptr, cStatEnvio);
    if (pedido.EmissaoDoCaixa)
        AvisarPassoNFCe(pedido, QStringLiteral("Danfe Salvo..."));
    GravarBackupDaLinha(doc);
    r.Resposta = XmlIndentadoNFCe(resposta);
    r.Desfecho = DesfechoEnvioNFCe::Registrada;

    const int cStat = nota.CodigoStatus() != 0 ? nota.CodigoStatus() : cStatEnvio;
    if (TratarNotaDenegadaNFCe(doc, pedido, r, cStat))
        return r;
    if (ctx.FormaEmissao() == teNormal && !pedido.Orientada && r.Situacao == DanfeAutorizado)
        r.Impressoes = ImprimirReciboNFCe(1);
    return r;
}

// The receipts owed: the sales whose note a cashier sent and whose authorisation has not come yet,
// and the offline notes a worker thread issued. They are kept in a file of the program's folder,
// so a program closed or fallen meanwhile still prints them once the notes can be printed; the
// main thread prints them.
struct ReciboDevidoNFCe
{
    QString Base, Empresa, Numero;
    bool operator==(const ReciboDevidoNFCe&) const = default;
};

QString ArquivoRecibosDevidosNFCe()
{
    return QDir(PastaPrograma()).filePath(QStringLiteral("nfce_cupons_devidos.txt"));
}

// One line per receipt: database, company and sale, tab separated (none of them holds a tab).
std::vector<ReciboDevidoNFCe> LerRecibosDevidos()
{
    std::vector<ReciboDevidoNFCe> devidos;
    QFile arquivo(ArquivoRecibosDevidosNFCe());
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return devidos;
    while (!arquivo.atEnd()) {
        const QStringList campos = QString::fromUtf8(arquivo.readLine()).trimmed().split('\t');
        if (campos.size() == 3 && !campos[1].isEmpty() && !campos[2].isEmpty())
            devidos.push_back({campos[0], campos[1], campos[2]});
    }
    return devidos;
}

// The list written whole in place of the old one; a file that cannot be written leaves the old one
// and is logged (the receipts are still owed in this run).
void GravarRecibosDevidos(const std::vector<ReciboDevidoNFCe>& devidos)
{
    const QString caminho = ArquivoRecibosDevidosNFCe();
    if (devidos.empty()) {
        if (QFile::exists(caminho) && !QFile::remove(caminho))
            GravarLog("NFC", "Não foi possível limpar a lista de cupons devidos " + caminho);
        return;
    }
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile arquivo(caminho);
    bool gravado = arquivo.open(QIODevice::WriteOnly | QIODevice::Text);
    for (const ReciboDevidoNFCe& d : devidos)
        gravado = gravado && arquivo.write((d.Base + '\t' + d.Empresa + '\t' + d.Numero + '\n').toUtf8()) > 0;
    if (!gravado || !arquivo.commit())
        GravarLog("NFC", "Não foi possível gravar a lista de cupons devidos " + caminho);
}

// The shop's database a receipt is owed in: a program pointed at another one owes it nothing there.
QString BaseAtualNFCe()
{
    const Connection& rede = QvDbGlobal().Rede;
    return rede.hostName + ":" + QString::number(rede.port) + "/" + rede.database;
}

ReciboDevidoNFCe ReciboDaVenda(const QString& empresa, const QString& numero)
{
    return {BaseAtualNFCe(), empresa, numero};
}

// The list as this program's folder holds it, read again each time: the folder is the truth.
std::vector<ReciboDevidoNFCe> RecibosDevidos()
{
    return LerRecibosDevidos();
}

// The list is read, changed and written again by the main thread and by a worker issuing offline:
// one at a time, or one's change is lost.
std::mutex& TravaRecibosDevidos()
{
    static std::mutex trava;
    return trava;
}

void DeverReciboNFCe(const ReciboDevidoNFCe& recibo)
{
    std::lock_guard<std::mutex> trava(TravaRecibosDevidos());
    std::vector<ReciboDevidoNFCe> devidos = LerRecibosDevidos();
    if (std::ranges::find(devidos, recibo) != devidos.end())
        return;
    devidos.push_back(recibo);
    GravarRecibosDevidos(devidos);
}

void DeverReciboOfflineNFCe(const QString& empresa, const QString& numero)
{
    DeverReciboNFCe(ReciboDaVenda(empresa, numero));
}

void QuitarReciboNFCe(const QString& empresa, const QString& numero)
{
    std::lock_guard<std::mutex> trava(TravaRecibosDevidos());
    std::vector<ReciboDevidoNFCe> devidos = LerRecibosDevidos();
    if (std::erase(devidos, ReciboDaVenda(empresa, numero)) > 0)
        GravarRecibosDevidos(devidos);
}

// A send under way on this thread: the owed receipts wait for it (they print on the same
// component, and a tick may come while one of its messages is open).
thread_local int EnviosEmCurso = 0;

struct EnvioEmCurso
{
    EnvioEmCurso() { ++EnviosEmCurso; }
    ~EnvioEmCurso() { --EnviosEmCurso; }
    EnvioEmCurso(const EnvioEmCurso&) = delete;
    EnvioEmCurso& operator=(const EnvioEmCurso&) = delete;
};

// The owed receipt of a row now authorised or issued offline, printed from its stored note; a note
// issued offline prints its two receipts.
int ImprimirReciboDaLinha(const LinhaDanfeNFCe& linha)
{
    TZEDiNFe& componente = ComponenteNFCe();
    componente.NotasFiscais.Clear();
    CarregarXmlNFCe(linha.Xml);
    if (componente.NotasFiscais.Count() == 0)
        return 0;
    return ImprimirReciboNFCe(componente.NotasFiscais[0].NFe.Ide.tpEmis == teOffLine ? 2 : 1);
}

} // namespace

std::function<TZEDiDFeDANFeReport*()>& ReciboCaixaNFCe()
{
    static std::function<TZEDiDFeDANFeReport*()> recibo;
    return recibo;
}

ResultadoEnvioNFCe EnviarNFCe(DocumentoNFCe& doc, const PedidoEnvioNFCe& pedido)
{
    ResultadoEnvioNFCe r;
    {
        EnvioEmCurso emCurso;
        r = EnviarNFCeDaVenda(doc, pedido);
    }
    // Only a cashier's send owes a customer a receipt; the unattended ones print nothing.
    if (pedido.Previa || pedido.Orientada || pedido.EnvioLote)
        return r;
    const ReciboDevidoNFCe desta = ReciboDaVenda(doc.Empresa, doc.Numero);
    const std::vector<ReciboDevidoNFCe> devidos = RecibosDevidos();
    const bool devido = std::ranges::find(devidos, desta) != devidos.end();
    if (r.Situacao == DanfePendente) {
        if (!devido)
            DeverReciboNFCe(desta);
        return r;
    }
    if (devido && r.Desfecho == DesfechoEnvioNFCe::JaAutorizada) {
        // The note a cashier left pending is found authorised: its receipt is printed now.
        if (const auto linha = LerDanfeNFCe(doc.Empresa, doc.Numero))
            r.Impressoes = ImprimirReciboDaLinha(*linha);
    }
    if (!r.Situacao.isEmpty())
        QuitarReciboNFCe(doc.Empresa, doc.Numero);
    return r;
}

QStringList RecibosDevidosNFCe()
{
    QStringList numeros;
    const QString base = BaseAtualNFCe();
    for (const ReciboDevidoNFCe& d : RecibosDevidos())
        if (d.Base == base)
            numeros << d.Empresa + "|" + d.Numero;
    return numeros;
}

int ImprimirRecibosDevidosNFCe()
{
    if (EnviosEmCurso > 0)
        return 0;
    std::vector<ReciboDevidoNFCe> devidos = RecibosDevidos();
    if (devidos.empty())
        return 0;
    EnvioEmCurso emCurso; // a tick while this prints starts no other printing
    int impressos = 0;
    // Another database's receipts stay owed for the program pointed at it again.
    const QString base = BaseAtualNFCe();
    for (const ReciboDevidoNFCe& d : devidos) {
        if (d.Base != base)
            continue;
        std::optional<LinhaDanfeNFCe> linha;
        try {
            linha = LerDanfeNFCe(d.Empresa, d.Numero);
        } catch (const std::exception&) {
            continue; // the next tick asks again
        }
        if (linha && linha->Autorizacao == DanfePendente)
            continue;
        // Authorised meanwhile (asked about, or sent again by the re-send) or issued offline: the
        // customer's receipt. Any other end (refused and built again, cancelled, denied, the row
        // gone) owes none.
        QuitarReciboNFCe(d.Empresa, d.Numero);
        if (!linha || (linha->Autorizacao != DanfeAutorizado && linha->Autorizacao != DanfeOffline))
            continue;
        const int feitos = ImprimirReciboDaLinha(*linha);
        impressos += feitos;
        const QString quando = linha->Autorizacao == DanfeOffline
                                   ? QStringLiteral("impresso em contingência")
                                   : QStringLiteral("impresso após a autorização");
        GravarLog("NFC", "Cupom da NFC-e da venda [" + d.Numero + "] " + quando +
                             (feitos > 0 ? QString() : QStringLiteral(" (falhou a impressão)")));
    }
    return impressos;
}
