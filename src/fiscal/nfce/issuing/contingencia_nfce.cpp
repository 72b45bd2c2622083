/*
 * Takes NFC-e sales of a contingency to SEFAZ one at a time, along two paths: the XML stored in
 * the row is sent as it stands, or the note is built again from the sale and issued anew. The
 * period way starts on the first path and moves a note to the second on one particular refusal.
 * The component and its context are shared by the whole run, so a note is loaded, sent and
 * recorded before the next one replaces it. One result object travels through the steps, gathering
 * the count, the failure lines and the flags that decide whether a closing message is shown.
 */
#include "fiscal/nfce/issuing/contingencia_nfce.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfce/issuing/tributacao_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

namespace {

// The company's emission form as the run found it, put back when the run ends (a failed send,
// a stop, an error thrown through) in its settings row and on the component.
class FormaEmissaoGuardada
{
public:
    FormaEmissaoGuardada() : forma_(ContextoNFCeGlobal().FormaEmissaoNFCe) {}
    ~FormaEmissaoGuardada()
    {
        // A destructor must not let an exception out: leaving during the unwinding of another
        // error, it would end the program.
        try {
            MudarFormaEmissaoNFCe(forma_);
        } catch (...) {
            // A lost connection leaves the stored form to the next run's service check.
        }
    }
    // One object, one restore: a copy would put the form back a second time, when the copy died.
    FormaEmissaoGuardada(const FormaEmissaoGuardada&) = delete;
    FormaEmissaoGuardada& operator=(const FormaEmissaoGuardada&) = delete;

private:
    int forma_;
};

// The fields stand in the column order of the two selects below, because LerNotas fills them by
// position. Changing the order here means changing both selects.
struct NotaContingencia
{
    QString Empresa, Maquina, Numero, Cliente, Xml;
};

// Adds two entries per sale, which RetirarFalha counts on when it takes them out. A sale already
// listed keeps its first error, so a period run that passes over the same notes again does not
// grow the list.
void AnotarFalha(QStringList& falhas, const NotaContingencia& n, const QString& erro)
{
    for (const QString& l : falhas)
        if (l.contains(n.Numero))
            return;
    falhas << "evento: " + n.Empresa + "|" + n.Maquina + "|" + n.Numero << "Erro: " + erro;
}

// Clears the failure of an earlier pass once the sale has gone through; a sale that is not listed
// changes nothing.
void RetirarFalha(QStringList& falhas, const QString& numero)
{
    for (qsizetype i = 0; i < falhas.size(); ++i)
        if (falhas[i].contains(numero)) {
            // The "evento" entry goes together with the "Erro" entry after it: a match at index 2
            // of 4 removes 2 and 3. The minimum keeps the count inside the list, so a match at
            // index 3 of 4 removes one entry.
            falhas.remove(i, std::min<qsizetype>(2, falhas.size() - i));
            return;
        }
}

// SEFAZ's status asked before a batch: whether it is in service is not awaited (each note tells),
// but a service out of reach ends the batch before any note is tried, the user told why.
bool SefazAlcancadaContingencia()
{
    try {
        ComponenteNFCe().WebServices().StatusServico.Executar();
        return true;
    } catch (const std::exception& e) {
        MostrarMensagem(NomeUsuario + ", não foi possível conectar a Sefaz com a mensagem:" +
                            TextoErroNFCe(e).trimmed() + " !!! verifique.",
                        "Atenção", "OK", {.cor = Amarelo});
        return false;
    }
}

// Sends the stored note of a row; true when SEFAZ confirmed it and the row was recorded so.
bool EnviarNotaGuardada(const NotaContingencia& n, bool sincrono)
{
    TZEDiNFe& componente = ComponenteNFCe();
    CarregarXmlNFCe(n.Xml);
    // The steps below read note 0, so the component must hold one, and only model 65 goes out from
    // here.
    if (componente.NotasFiscais.Count() == 0 || componente.NotasFiscais[0].NFe.Ide.mod != 65)
        return false;
    componente.Configuracoes().Geral().setModeloDF(nfe::moNFCe);
    componente.Configuracoes().Geral().VersaoDF = nfe::ve400;
    // Both tests are needed: a send can come back true with the note not confirmed. On false the
    // row is left as it was, still in its contingency state.
    if (!componente.Enviar(0, false, sincrono) || !componente.NotasFiscais[0].Confirmada())
        return false;
    // Reads the key, the XML and the state from the component's first note, so it has to run while
    // the note just sent is still loaded. The emission form must be normal by now: under teDPEC,
    // for example, even a confirmed note would be recorded as "DPEC".
    AtualizarDanfeAutorizadoNFCe(n.Empresa, n.Maquina, n.Cliente, ContextoNFCeGlobal().TextoAmbiente(),
                                 n.Numero);
    return true;
}

// True means stop. A request without a Continuar callback cannot be stopped. The failures gathered
// so far are shown here because the caller skips its closing message for an interrupted run.
bool PararContingencia(const PedidoContingenciaNFCe& p, ResultadoContingenciaNFCe& r)
{
    if (!p.Continuar || p.Continuar())
        return false;
    r.Interrompido = true;
    if (!r.Falhas.isEmpty())
        MostrarMensagem(
            "Processo interrompido pelo usuário, segue lista de notas que houve problemas ao enviar. Isso "
            "não confirma se ocorreu erro ou alguma outra inconsistência com a conexão, servidor ou dados "
            "nesse momento.\n\rSomente servirá para sinalizar os registros que não foi enviado: \r\n" +
                r.Falhas.join("\r\n"),
            "Atenção", "OK", {.registrar = true});
    return true;
}

// Expects a select of five columns: company, machine, sale, client and XML. A null column becomes
// an empty string, as the XML does in the rebuild way, where no danfe row was joined.
std::vector<NotaContingencia> LerNotas(const QString& sql)
{
    std::vector<NotaContingencia> notas;
    const ResultSet rs = QvDbGlobal().Rede.query(sql);
    for (const auto& l : rs.rows) {
        auto v = [&](size_t i) {
            const QString valor = l[i].value_or(QString());
            return rs.columns[i].binary ? TextFromStoredBytes(valor.toLatin1()) : valor;
        };
        notas.push_back({v(0), v(1), v(2), v(3), v(4)});
    }
    return notas;
}

void Focada(const PedidoContingenciaNFCe& p, ResultadoContingenciaNFCe& r)
{
    const auto linha = LerDanfeEscolhidaNFCe(p.Empresa, p.Numero, p.Recno);
    // The empty state is tested apart because any string contains the empty one, so the search in
    // the list would let it through.
    if (!linha || linha->Autorizacao.isEmpty() ||
        !QStringLiteral("DPEC,FSDA,NFCEOFFLINE").contains(linha->Autorizacao)) {
        MostrarMensagem(NomeUsuario +
                            ", esta nota não está pendente de envio para Sefaz, as notas pendentes devem "
                            "ter status de contingência!",
                        "Atenção", "OK");
        r.Recusado = true;
        return;
    }
    // Only a note of the normal form goes from here: any other contingency form is left first.
    if (ContextoNFCeGlobal().FormaEmissaoNFCe != 0) {
        MostrarMensagem(NomeUsuario + ", Mude o modo de emissão para normal, antes de usar esta função!",
                        "Atenção", "OK");
        r.Recusado = r.FormaNaoNormal = true;
        return;
    }
    // A false answer ends the focused way with the result untouched: nothing sent, no failure
    // noted, Recusado still false.
    if (!AvisarFalhaSefazNFCe(1))
        return;
    const NotaContingencia n{linha->Empresa, linha->Maquina, linha->Numero, linha->Cliente, linha->Xml};
    try {
        if (EnviarNotaGuardada(n, true)) {
            ++r.Enviadas;
            // The receipt comes after the row has been recorded as sent, so a note that was not
            // confirmed prints nothing here.
            ImprimirReciboNFCe(1);
        }
    } catch (const std::exception& e) {
        AnotarFalha(r.Falhas, n, TextoErroNFCe(e));
        MostrarMensagem(NomeUsuario + ", " + TextoErroNFCe(e), "Atenção", "OK", {.cor = Vermelho});
    }
}

// The sale's note built again (the rebuild way, and a note SEFAZ refused for its CFOP and CST)
// and sent by the issue itself, which stores the signed note as pending before it leaves and,
// should SEFAZ be gone meanwhile, issues it offline (form 8) to be sent on a later run. True when
// it came back authorised; otherwise the failure is noted.
bool RemontarEEnviar(const PedidoContingenciaNFCe& p, const NotaContingencia& n, ResultadoContingenciaNFCe& r)
{
    try {
        // Done before the document is loaded, so that the load reads the sale's items as this
        // leaves them.
        AtualizarTributacaoItensVenda(n.Empresa, n.Numero);
        DocumentoNFCe doc;
        // The checkout record's consumer is the sale's at the checkout now, not this one's: the
        // movement keeps its own recipient.
        if (CarregarDocumentoNFCe(doc, n.Empresa, n.Numero, n.Cliente, "codigo",
                                  VendaCaixaNFCe{.registroDoCaixa = false}) != CargaNFCe::Carregada)
            throw std::runtime_error("Movimento não encontrado");
        PedidoEnvioNFCe envio;
        envio.Orientada = true;
        envio.EnvioLote = true;
        envio.Remontar = true;
        envio.Montar = p.Montar;
        const ResultadoEnvioNFCe emitida = EnviarNFCe(doc, envio);
        // Any other state counts as a failure of this run, a note issued offline meanwhile
        // included: it is listed and left out of Enviadas.
        if (emitida.Situacao == DanfeAutorizado)
            return true;
        AnotarFalha(r.Falhas, n,
                    emitida.Situacao.isEmpty() ? QStringLiteral("Nota não gerada") : emitida.Situacao);
    } catch (const std::exception& e) {
        AnotarFalha(r.Falhas, n, TextoErroNFCe(e));
    }
    return false;
}

void Remontar(const PedidoContingenciaNFCe& p, ResultadoContingenciaNFCe& r)
{
    if (!SefazAlcancadaContingencia()) {
        r.Recusado = true;
        return;
    }
    const QString ambiente = ContextoNFCeGlobal().TextoAmbiente();
    // The conditions on danfe belong to the join: in the where clause they would discard the very
    // sales that have no row. The number is padded to match the eight digits stored in danfe, so a
    // sale with nf 123 looks for '00000123'. A sale whose only row is of the other environment is
    // therefore selected too.
    const auto notas =
        LerNotas("select venda.empresa,venda.maquina,venda.numero,venda.cliente,danfe.xmlx from venda left "
                 "join danfe on "
                 "danfe.empresa=venda.empresa and danfe.numero=venda.numero and danfe.ambiente=" +
                 ColocarAspas(ambiente) +
                 " and danfe.notafiscal=lpad(venda.nf,8,'0') and danfe.tiponfcnfe='NFC' where venda.data=" +
                 ColocarAspas(p.Data.toString("yyyy-MM-dd")) +
                 " and venda.tipo='1' and venda.modelo='65' and venda.empresa=" + ColocarAspas(p.Empresa) +
                 " and venda.nf is not null and venda.nf<>'' and danfe.recno is null order by venda.recno");
    if (notas.empty()) {
        MostrarMensagem(
            NomeUsuario +
                ", não foi encontrado notas nesse período para montagem do xml e envio contingência!",
            "Atenção", "OK");
        return;
    }
    int feitas = 0;
    for (const NotaContingencia& n : notas) {
        if (PararContingencia(p, r))
            return;
        if (RemontarEEnviar(p, n, r)) {
            ++r.Enviadas;
            RetirarFalha(r.Falhas, n.Numero);
        }
        // Counts notes tried, not notes sent: with three notes and the second one failing, the
        // gauge still gets 1, 2 and 3 of 3.
        if (p.Progresso)
            p.Progresso(++feitas, int(notas.size()));
    }
}

void Periodo(const PedidoContingenciaNFCe& p, ResultadoContingenciaNFCe& r)
{
    if (!SefazAlcancadaContingencia()) {
        r.Recusado = true;
        return;
    }
    // The state recorded after a send depends on the form, so the period's notes must go out under
    // the normal one. The guard in EnviarContingenciaNFCe puts the earlier form back.
    MudarFormaEmissaoNFCe(teNormal);
    // Kept in a variable because the same reading is repeated after each pass to find what is
    // still offline.
    const QString sql =
        "select venda.empresa,venda.maquina,venda.numero,venda.cliente,danfe.xmlx from danfe inner "
        "join venda on venda.empresa=danfe.empresa and venda.numero=danfe.numero where "
        "danfe.autorizacao='NFCEOFFLINE' and danfe.ambiente=" +
        ColocarAspas(ContextoNFCeGlobal().TextoAmbiente()) +
        " and venda.data=" + ColocarAspas(p.Data.toString("yyyy-MM-dd")) +
        " and danfe.empresa=" + ColocarAspas(p.Empresa) + " order by danfe.recno";
    auto notas = LerNotas(sql);
    if (notas.empty()) {
        MostrarMensagem(NomeUsuario +
                            ", não foi encontrado notas nesse período para envio como contingência!",
                        "Atenção", "OK");
        return;
    }
    while (!notas.empty()) {
        int feitas = 0;
        for (const NotaContingencia& n : notas) {
            if (PararContingencia(p, r))
                return;
            try {
                if (EnviarNotaGuardada(n, p.Sincrono)) {
                    ++r.Enviadas;
                    RetirarFalha(r.Falhas, n.Numero);
                } else {
                    // The send came back without an exception, so the reason is taken from the
                    // protocol of the loaded note; the count is checked first because the
                    // component may hold none.
                    AnotarFalha(
                        r.Falhas, n,
                        QString::fromStdString(ComponenteNFCe().NotasFiscais.Count() > 0
                                                   ? ComponenteNFCe().NotasFiscais[0].NFe.procNFe.xMotivo
                                                   : std::string()));
                }
            } catch (const std::exception& e) {
                const QString erro = TextoErroNFCe(e);
                // The refusal is recognised by its text, whatever its case. Any other error only
                // gets noted, and the stored XML can be tried again on the next pass.
                if (erro.contains("CFOP nao permitido para o CST informado", Qt::CaseInsensitive)) {
                    // Built again from its sale under the same number and series; its row is
                    // marked pending (so the issue builds it anew instead of reprinting it) and
                    // rewritten by the issue, never deleted before a new note exists.
                    QvDbGlobal().Rede.execute("update danfe set autorizacao=" + ColocarAspas(DanfePendente) +
                                              " where empresa=" + ColocarAspas(n.Empresa) + " and numero=" +
                                              ColocarAspas(n.Numero) + " and tiponfcnfe='NFC'");
                    // A false answer needs nothing more here, since RemontarEEnviar has already
                    // noted the failure.
                    if (RemontarEEnviar(p, n, r)) {
                        ++r.Enviadas;
                        RetirarFalha(r.Falhas, n.Numero);
                    }
                } else {
                    AnotarFalha(r.Falhas, n, erro);
                }
            }
            if (p.Progresso)
                p.Progresso(++feitas, int(notas.size()));
        }
        MostrarAlerta(QStringLiteral("Verificando notas não enviadas para repetir o processo"), 0);
        // Notes recorded as authorised no longer match the select, so the list shrinks from pass
        // to pass. A sale whose rebuild left its row pending drops out as well, while its failure
        // stays listed.
        notas = LerNotas(sql);
        MostrarAlerta({}, 0);
        // The question is asked only while notes remain, and any answer other than "SIM" ends the
        // loop with the failures kept for the closing message.
        if (notas.empty() ||
            MostrarMensagem(NomeUsuario + ", existem registros não enviados deseja continuar tentando?",
                            "Responda-me", "?") != "SIM")
            break;
    }
}

} // namespace

// Settles the form and the company first, runs the way asked for under the guard, then tells the
// user how it ended. Refusals come back as flags in the result, not as exceptions.
ResultadoContingenciaNFCe EnviarContingenciaNFCe(const PedidoContingenciaNFCe& p)
{
    ResultadoContingenciaNFCe r;
    if (ContextoNFCeGlobal().FormaEmissao() == teOffLine) {
        if (MostrarMensagem(
                NomeUsuario + ", antes de continuar tem que ser mudado para emissão normal deseja alterar a "
                              "configuração?",
                "Atenção", "?") != "SIM") {
            MostrarMensagem(NomeUsuario + ", altere a configuração antes de continuar?", "Atenção", "OK");
            r.Recusado = true;
            return r;
        }
        // This precedes the guard, which therefore finds the normal form and puts that one back:
        // the change the user agreed to outlives the run.
        MudarFormaEmissaoNFCe(teNormal);
    }
    // The other two ways select by company, and a blank one would match no company's sales. The
    // focused way starts from a chosen row and is not held to this.
    if (p.Forma != FormaContingenciaNFCe::Focada && p.Empresa.trimmed().isEmpty()) {
        MostrarMensagem("Selecione a emrpesa para continuar!", "Atenção", "OK");
        r.Recusado = true;
        return r;
    }
    {
        // The inner block ends the guard's life before the closing messages, so the form is
        // already back while they wait for the user. The focused way's return from inside the
        // block restores it too.
        FormaEmissaoGuardada guardada;
        switch (p.Forma) {
        case FormaContingenciaNFCe::Focada:
            // The focused way shows its own messages, so it returns past the closing ones.
            Focada(p, r);
            return r;
        case FormaContingenciaNFCe::Remontar:
            Remontar(p, r);
            break;
        case FormaContingenciaNFCe::Periodo:
            Periodo(p, r);
            break;
        }
    }
    // A refusal has already been explained to the user, and a stop has shown its failures if there
    // were any; a success message would be wrong for both.
    if (r.Interrompido || r.Recusado)
        return r;
    if (r.Falhas.isEmpty())
        MostrarMensagem(NomeUsuario + ", fim de processo verifique os envios no seu arquivo de danfe!",
                        "Sucesso", "OK", {.cor = Verde});
    else if (p.Forma == FormaContingenciaNFCe::Remontar)
        MostrarMensagem("Segue lista de notas que houve problemas ao enviar. Isso não confirma se ocorreu erro "
                        "ou alguma outra inconsistência com a conexão, servidor ou dados nesse momento.\n\r"
                        "Somente servirá para sinalizar os registros que não foi enviado: \r\n" +
                            r.Falhas.join("\r\n"),
                        "Atenção", "OK");
    else
        MostrarMensagem(NomeUsuario + ", foi encontrado erros segue lista abaixo: \r\n" +
                            r.Falhas.join("\r\n"),
                        "Atenção", "OK");
    return r;
}
