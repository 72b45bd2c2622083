#include "fiscal/nfce/issuing/envio_nfce.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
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
#include "fiscal/nfce/issuing/consulta_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/preparo_emissao_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/ibpt/ibptax.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/clock.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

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
    const QString inicio = QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss");
    // The form, its reason and its start are one setting: all written or none.
    RunInTransaction(QvDbGlobal().Rede, [&] {
        MudarFormaEmissaoNFCe(teOffLine);
        GravarConfigFiscalNFCe(ctx.IdEmpresa, "nfcemotivocontingencia", "Sem acesso a internet");
        GravarConfigFiscalNFCe(ctx.IdEmpresa, "nfcedatahoracontingencia", inicio);
    });
}

// Step 1: the status service decides whether the note goes out normally or offline.
void VerificarServicoNFCe()
{
    const bool emServico = AvisarFalhaSefazNFCe(3);
    const bool offline = ContextoNFCeGlobal().FormaEmissao() == teOffLine;
    if (!emServico && !offline) {
        const QString motivo = TestarInternet(false)
                                   ? QStringLiteral(" nao consigo me conectar com o servidor da Sefaz ")
                                   : QStringLiteral(" não consigo conectar na internet ");
        MostrarMensagem(NomeUsuario + ", " + motivo + ", entrarei em contingência!", "Atenção", "OK",
                        {.cor = Amarelo, .tempo = 5});
        EntrarContingenciaOffline();
    } else if (emServico && offline && TestarInternet(false)) {
        MostrarMensagem(NomeUsuario +
                            ", foi identificado acesso a internet e a Sefaz, voltarei para emissão normal!",
                        "Atenção", "OK", {.cor = Amarelo, .tempo = 5});
        MudarFormaEmissaoNFCe(teNormal);
    }
}

// The note of a row already issued, loaded from its stored XML and printed again (twice for an
// offline note).
ResultadoEnvioNFCe ReimprimirDaLinha(const LinhaDanfeNFCe& linha)
{
    ResultadoEnvioNFCe r;
    r.Desfecho = DesfechoEnvioNFCe::Reimpressa;
    r.Situacao = linha.Autorizacao;
    TZEDiNFe& componente = ComponenteNFCe();
    componente.NotasFiscais.Clear();
    CarregarXmlNFCe(linha.Xml);
    if (componente.NotasFiscais.Count() > 0 && componente.NotasFiscais[0].NFe.Ide.mod == 65)
        r.Impressoes = ImprimirReciboNFCe(componente.NotasFiscais[0].NFe.Ide.tpEmis == teOffLine ? 2 : 1);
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

// The results of a send, in one unit of work: the row with the note's XML and state, the
// movement's emission date (when it has none) and kind, and after an authorisation the ICMS
// figures; then the backup copy of the note. A row another workstation issued meanwhile is not
// replaced by a note this one could not confirm: nothing is written, its state is given (and put
// in `emitida`).
QString GravarResultadoEnvio(const DocumentoNFCe& doc, const QString& resposta, bool notaNormal,
                             QString* emitida = nullptr)
{
    Connection& rede = QvDbGlobal().Rede;
    TZEDiNFe& componente = ComponenteNFCe();
    const NotaFiscal& nota = componente.NotasFiscais[0];
    const int cStat = nota.CodigoStatus();
    const QString onde =
        " where empresa=" + ColocarAspas(doc.Empresa) + " and numero=" + ColocarAspas(doc.Numero);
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
        rede.execute("update " + doc.Tabela + " set emissao=" + AgoraSqlNFCe() + ",tiponota='E'" + onde +
                     " and (emissao is null or emissao='')");
        if (!notaNormal) // a note referencing another marks its movement
            rede.execute("update " + doc.Tabela +
                         " set placa=" + ColocarAspas("Nota Referênciada " + doc.NumeroNF.right(6)) + onde);
        rede.execute("update danfe set datahora=" + AgoraSqlNFCe() + onde +
                     " and tiponfcnfe='NFC' and (datahora is null or datahora='')");
    });
    const auto linha = LerDanfeNFCe(doc.Empresa, doc.Numero);
    return linha ? linha->Autorizacao : QString();
}

// The offline contingency: marked, signed and checked against the schema; nothing is transmitted.
void EmitirOffline(NotaFiscal& nota)
{
    const ContextoNFCe& ctx = ContextoNFCeGlobal();
    nota.NFe.Ide.tpEmis = teOffLine;
    const QDateTime inicio = QDateTime::fromString(ctx.DataHoraContingencia, "dd/MM/yyyy hh:mm:ss");
    const QDateTime cont = inicio.isValid() ? inicio : QDateTime::currentDateTime();
    nota.NFe.Ide.dhCont = dfe::DataHora{cont.date().year(), cont.date().month(),  cont.date().day(),
                                        cont.time().hour(), cont.time().minute(), cont.time().second()};
    nota.NFe.Ide.xJust = (ctx.MotivoContingencia.trimmed().isEmpty() ? QStringLiteral("Sem acesso a internet")
                                                                     : ctx.MotivoContingencia)
                             .toStdString();
    nota.NFe.Ide.finNFe = nfe::fnNormal;
    nota.NFe.Ide.indFinal = nfe::cfConsumidorFinal;
    nota.NFe.Ide.indPres = nfe::pcPresencial;
    nota.NFe.Ide.tpImp = tiNFCe;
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

bool NotaDenegadaNFCe(int cStat)
{
    return cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302;
}

// Sends the component's first note as it was signed and stored (the signature is never made
// again: a note sent twice is the same note) and reads SEFAZ's word on it, asking by its key when
// the send's own reply told nothing. False when nothing could be learnt: the row stays pending
// with the signed note, the user told (unless unattended).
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
    QString situacao = SituacaoAutorizacaoNFCe(resposta, erro.isEmpty() && !pedido.Orientada);
    cStatEnvio = CStatProtocolo(resposta);
    // A denied note is SEFAZ's last word on it (the component raises it as an error): it is
    // recorded and cancelled by the caller, never left pending to be sent again.
    const bool denegada = NotaDenegadaNFCe(cStatEnvio);
    if (denegada)
        erro.clear();
    r.Erro = erro;
    if (situacao == "0" && !denegada) {
        // A late or lost reply, or a duplicate: SEFAZ is asked about this note by its key.
        try {
            componente.Consultar();
            resposta = ws.Consulta.RespostaXml;
            situacao = SituacaoAutorizacaoNFCe(resposta, false);
        } catch (const std::exception& e) {
            if (erro.isEmpty())
                erro = TextoErroNFCe(e);
        }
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
        if (!pedido.Orientada)
            MostrarMensagem(NomeUsuario + ", aconteceu erro(s) na tentativa de gerar a nota: \r\n" + erro,
                            "Atenção", "OK", {.cor = Vermelho});
        r.Desfecho = DesfechoEnvioNFCe::Falhou;
        r.Situacao = DanfePendente;
        r.Resposta = XmlIndentadoNFCe(resposta);
        return false;
    }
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
    const ResultSet itens = rede.query("select recno,sittrib from " + doc.Tabela + "det" + onde +
                                       " and tipo<>'R' and tipo<>'X' order by " + ordem + ",recno");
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

bool ConstruirNFCe(DocumentoNFCe& doc, nfe::TNFe& nota, bool previa, const FormularioFechamentoNFCe& form)
{
    // The loader's tax figures serve this build only: a build after it computes them again.
    const std::optional<TotaisImpostos> calculados = std::exchange(doc.ImpostosCalculados, std::nullopt);
    const std::optional<QHash<QString, QString>> empresa = std::exchange(doc.EmpresaCarregada, std::nullopt);
    const std::optional<TransporteNFCe> transporte = std::exchange(doc.TransporteCarregado, std::nullopt);
    const std::optional<LeiturasPreparoNFCe> preparo = std::exchange(doc.PreparoLido, std::nullopt);
    // The items' approximate taxes come from the issuer's state's table, when there is one.
    nfe::TZEDiIBPTax tabela;
    FormularioMontagemNFCe montagem;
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
    return ConcluirNFCe(doc, somas, fechamento, nota, calculados ? &*calculados : nullptr);
}

int ImprimirReciboNFCe(int vezes, bool previa)
{
    TZEDiNFe& componente = ComponenteNFCe();
    TZEDiDFeDANFeReport* recibo = componente.DANFE();
    if (!recibo)
        return 0;
    const bool previaAntes = recibo->MostraPreview;
    if (previa)
        recibo->MostraPreview = true;
    // This machine's consumer-note printer, when it names one, takes the receipt: that job only.
    const QString impressoraAntes = recibo->Impressora;
    const QString consumidor = Settings().text("ImpressoraNotaConsumidor").trimmed();
    if (!consumidor.isEmpty())
        recibo->Impressora = consumidor;
    int feitas = 0;
    try {
        for (; feitas < vezes; ++feitas)
            componente.NotasFiscais.Imprimir();
    } catch (const std::exception&) {
        // A receipt that does not print leaves the note recorded as it is.
    }
    recibo->MostraPreview = previaAntes;
    recibo->Impressora = impressoraAntes;
    return feitas;
}

namespace {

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
    r.Situacao = GravarResultadoEnvio(doc, resposta, pedido.NotaNormal);
    GravarBackupDaLinha(doc);
    r.Resposta = XmlIndentadoNFCe(resposta);
    r.Desfecho = DesfechoEnvioNFCe::Registrada;
    if (!pedido.Orientada && r.Situacao == DanfeAutorizado)
        r.Impressoes = ImprimirReciboNFCe(1);
    return r;
}

} // namespace

ResultadoEnvioNFCe EnviarNFCe(DocumentoNFCe& doc, const PedidoEnvioNFCe& pedido)
{
    ResultadoEnvioNFCe r;
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    TZEDiNFe& componente = ComponenteNFCe();

    VerificarServicoNFCe();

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
                                              "novamente assim que houver conexão.",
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
            !pedido.Previa)
            return ReimprimirDaLinha(*linha);
    }

    if (ctx.FormaEmissao() == teSVCAN && !pedido.Previa) {
        const int serie = SerieMovimentoNFCe(doc);
        if (serie < 900 || serie > 999) {
            MostrarMensagem("A serie da Nfe para modo Scan deve ser preenchida com valor entre 900 e 999!",
                            "Modo SCAN", "OK", {.cor = Vermelho});
            return r;
        }
    }

    const TpcnTipoEmissao forma = ctx.FormaEmissao();
    // Normal and offline notes take their number in the unit of work that stores them signed.
    const bool numeroNaGravacao = !pedido.Previa && (forma == teNormal || forma == teOffLine);
    if (!PrepararEmissaoNFCe(doc, pedido.Previa, !numeroNaGravacao))
        return r;
    ctx.NumeroNFCe = doc.NumeroNF; // the rows name the note by it

    componente.NotasFiscais.Clear();
    NotaFiscal& nota = componente.NotasFiscais.Add();
    const bool montada = pedido.Montar ? pedido.Montar(doc, nota.NFe, pedido.Previa)
                                       : ConstruirNFCe(doc, nota.NFe, pedido.Previa, pedido.Fechamento);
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
        if (!pedido.EnvioLote && !pedido.Orientada)
            r.Impressoes = ImprimirReciboNFCe(2);
        r.Desfecho = DesfechoEnvioNFCe::Registrada;
        return r;
    } else if (forma == teFSDA) {
        componente.NotasFiscais.Assinar();
        componente.NotasFiscais.GravarXML();
        MostrarMensagem(NomeUsuario +
                            ", Gerado nota em FS-DA - Contingência com uso do Formulário de Segurança para "
                            "impressão de Documento Auxiliar do Documento Fiscal eletrônico. Fique atento "
                            "para o prazo legal de transmissão que é de sua responsabilidade.",
                        "Atenção", "OK", {.cor = Verde});
        r.Impressoes = ImprimirReciboNFCe(1);
    } else if (forma != teNormal) {
        // The other contingency forms are not sent from here.
        return r;
    } else {
        ApagarXmlsPasta(pedido.Orientada ? "nfe/autotemp" : "nfe");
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
        if (!EnviarNotaAssinada(doc, pedido, r, resposta, cStatEnvio))
            return r;
    }

    r.Situacao = GravarResultadoEnvio(doc, resposta, pedido.NotaNormal);
    GravarBackupDaLinha(doc);
    r.Resposta = XmlIndentadoNFCe(resposta);
    r.Desfecho = DesfechoEnvioNFCe::Registrada;

    const int cStat = nota.CodigoStatus() != 0 ? nota.CodigoStatus() : cStatEnvio;
    if (NotaDenegadaNFCe(cStat)) {
        // A denied note cannot stand: it is cancelled here, the sale kept or undone as answered.
        MarcarDenegadaNFCe(doc);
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
        r.Situacao = DanfeDenegada;
        return r;
    }
    if (ctx.FormaEmissao() == teNormal && !pedido.Orientada && r.Situacao == DanfeAutorizado)
        r.Impressoes = ImprimirReciboNFCe(1);
    return r;
}
