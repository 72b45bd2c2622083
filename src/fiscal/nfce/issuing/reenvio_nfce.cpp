/*
 * Sends again the NFC-e notes a station left offline or pending, in a background thread with its
 * own connection, component and context. VerificarReenvioNFCe, run at each timer tick, collects
 * the finished pass, looks for rows to send and starts the next thread, which runs
 * EnviarNFCeContingencia. That pass takes the offline notes first and then the pending ones, and
 * counts each attempt on the note's row. The thread and its result sit in Passagem(), shared
 * between threads under the mutex of TravaPassagem().
 */
#include "fiscal/nfce/issuing/reenvio_nfce.h"
#include "fiscal/nfce/issuing/reenvio_menu_nfce.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/consulta_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/envio_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QCoreApplication>
#include <QThread>
#include <memory>
#include <mutex>

namespace {

const QString OperacaoReenvioNFCe = QStringLiteral("EnviarNFCeContingência");

void LogReenvio(const QString& empresa, const QString& numero, const QString& erro)
{
    GravarLog(OperacaoReenvioNFCe, "erro dentro desta rotina(EnviarNFCeContingencia), verifique: \n" +
                                       QString("Empresa: ") + empresa + "  Número: " + numero + "\n " + erro);
}

// The fields follow the column order of the selects that fill them, so a change in either must be
// made in both.
struct LinhaReenvio
{
    QString Recno, RecnoVenda, Numero, Cliente, Xml;
};

std::vector<LinhaReenvio> LerLinhasReenvio(const QString& sql)
{
    std::vector<LinhaReenvio> linhas;
    const ResultSet rs = QvDbGlobal().Rede.query(sql);
    for (const auto& l : rs.rows) {
        // A null column reads as empty text. For a binary column, toLatin1 turns the characters
        // back into single bytes before they are decoded as text.
        auto v = [&](size_t i) {
            const QString valor = l[i].value_or(QString());
            return rs.columns[i].binary ? TextFromStoredBytes(valor.toLatin1()) : valor;
        };
        linhas.push_back({v(0), v(1), v(2), v(3), v(4)});
    }
    return linhas;
}

// The text starts with " from" and ends inside the where clause, so callers put the columns before
// it and add " and ..." after it. The inner join drops rows that have no sale.
QString FiltroLinhas(const QString& empresa, const QString& maquina)
{
    return " from danfe inner join venda on venda.empresa=danfe.empresa and venda.numero=danfe.numero where "
           "danfe.empresa=" +
           ColocarAspas(empresa) + " and danfe.maquina=" + ColocarAspas(maquina) +
           " and danfe.tiponfcnfe='NFC'";
}

// A null count is taken as 0, so the first attempt stores 1. Once it holds 5, a filter of
// qttentou<5 no longer picks the row.
void ContarTentativa(const QString& recno)
{
    QvDbGlobal().Rede.execute("update danfe set qttentou=coalesce(qttentou,0)+1 where recno=" +
                              ColocarAspas(recno));
}

} // namespace

// Works on the current thread's component and leaves the note loaded there, in normal emission.
// False means the XML held no model 65 note or the send ended unconfirmed; errors thrown on the
// way reach the caller.
bool EnviarNFCeOfflineGuardada(const QString& empresa, const QString& maquina, const QString& ambiente,
                               const QString& numero, const QString& cliente, const QString& xml)
{
    TZEDiNFe& componente = ComponenteNFCe();
    // The code below reads the note at index 0, so notes left from earlier work must go first.
    componente.NotasFiscais.Clear();
    componente.NotasFiscais.LoadFromString(xml, false);
    if (componente.NotasFiscais.Count() == 0 || componente.NotasFiscais[0].NFe.Ide.mod != 65)
        return false;
    componente.Configuracoes().Geral().setModeloDF(nfe::moNFCe);
    // The note goes out in normal emission: its row is recorded by its confirmation.
    componente.Configuracoes().Geral().FormaEmissao = teNormal;
    ContextoNFCeGlobal().FormaEmissaoNFCe = teNormal;
    componente.WebServices().Envia(QStringLiteral("0"), true);
    if (!componente.NotasFiscais[0].Confirmada())
        return false;
    // Reached only with a confirmed note; on the false returns above, this update of the row is
    // not made.
    AtualizarDanfeAutorizadoNFCe(empresa, maquina, cliente, ambiente, numero);
    return true;
}

namespace {

// Reads the row afresh, since the calls made in between may have changed it; a missing row or a
// null state gives empty text.
QString EstadoDaLinha(const QString& recno)
{
    const ResultSet rs =
        QvDbGlobal().Rede.query("select autorizacao from danfe where recno=" + ColocarAspas(recno));
    return rs.rows.empty() ? QString() : rs.rows[0][0].value_or(QString());
}

// The pass of the timer, its thread and what it did.
struct PassagemReenvio
{
    // Null before the first pass and again once EsperarReenvioNFCe has taken the thread.
    std::unique_ptr<QThread> thread;
    ResultadoReenvioNFCe resultado;
};

// Guards both members of Passagem(), which the worker and the threads that start or await it
// touch.
std::mutex& TravaPassagem()
{
    static std::mutex trava;
    return trava;
}

PassagemReenvio& Passagem()
{
    static PassagemReenvio p;
    return p;
}

} // namespace

bool HaNFCeParaReenviar(const QString& empresa, const QString& maquina)
{
    return !QvDbGlobal()
                .Rede
                .query("select danfe.recno" + FiltroLinhas(empresa, maquina) +
                       " and coalesce(danfe.qttentou,0)<5 and (danfe.autorizacao='NFCEOFFLINE' or "
                       "danfe.autorizacao=" +
                       ColocarAspas(DanfePendente) + ") order by danfe.recno desc limit 1")
                .rows.empty();
}

// Runs on the component, context and connection of the calling thread. An error while sending one
// note is logged and the pass goes on to the next; an error outside those sends is logged and ends
// the pass, returning the counts reached so far.
ResultadoReenvioNFCe EnviarNFCeContingencia(const QString& empresa, const QString& maquina)
{
    ResultadoReenvioNFCe r;
    try {
        PrepararComponenteNFCe(empresa, {}, {});
        ContextoNFCe& ctx = ContextoNFCeGlobal();
        ctx.EmissaoInterativa = false;
        const QString ambiente = ctx.TextoAmbiente();
        // Returning here leaves SefazRespondeu unset and qttentou untouched, so a time when SEFAZ
        // is unreachable uses up none of a note's attempts.
        if (!AvisarFalhaSefazNFCe(3))
            return r;
        r.SefazRespondeu = true;
        const QString filtro =
            FiltroLinhas(empresa, maquina) + " and danfe.ambiente=" + ColocarAspas(ambiente);

        // The rows are read whole before the loop, so the updates made inside it do not disturb
        // the list. The newest five are taken.
        for (const LinhaReenvio& l : LerLinhasReenvio(
                 "select danfe.recno,venda.recno,danfe.numero,venda.cliente,danfe.xmlx" + filtro +
                 " and danfe.autorizacao='NFCEOFFLINE' order by danfe.recno desc limit 5")) {
            ++r.Offline;
            try {
                if (EnviarNFCeOfflineGuardada(empresa, maquina, ambiente, l.Numero, l.Cliente, l.Xml))
                    ++r.Autorizadas;
            } catch (const std::exception& e) {
                LogReenvio(empresa, l.Numero, TextoErroNFCe(e));
            }
            // Outside the try, so the attempt counts whether the note was authorised, left
            // unconfirmed or threw.
            ContarTentativa(l.Recno);
        }

        for (const LinhaReenvio& l :
             LerLinhasReenvio("select danfe.recno,venda.recno,danfe.numero,venda.cliente,danfe.xmlx" +
                              filtro + " and danfe.autorizacao=" + ColocarAspas(DanfePendente) +
                              " and coalesce(danfe.qttentou,0)<5 order by danfe.recno desc limit 5")) {
            ++r.Pendentes;
            try {
                // The note is asked about before it is sent: SEFAZ may have authorised it although
                // the answer never arrived. What decides is the row's state read afterwards, and a
                // note no longer pending is not sent again.
                RepararNFCe(l.RecnoVenda, "venda", true);
                if (EstadoDaLinha(l.Recno) == DanfePendente) {
                    // SEFAZ does not know it: the stored note goes again as it was signed (or,
                    // when SEFAZ had refused it, the sale's note is built again).
                    DocumentoNFCe doc;
                    // The checkout record's consumer is the sale's at the checkout now, not this one's.
                    if (CarregarDocumentoNFCe(doc, empresa, l.Numero, l.Cliente, "codigo",
                                              VendaCaixaNFCe{.registroDoCaixa = false}) ==
                        CargaNFCe::Carregada) {
                        PedidoEnvioNFCe envio;
                        // A note this issues offline (SEFAZ gone meanwhile) owes its receipts to
                        // the main thread, which prints them.
                        envio.Orientada = true;
                        // Nobody is there to say whether a denied note's sale stays: it is only
                        // recorded and logged.
                        envio.CancelarDenegada = false;
                        envio.Fechamento.Observacao = doc.Observacoes.join("\r\n");
                        EnviarNFCe(doc, envio);
                    }
                }
            } catch (const std::exception& e) {
                LogReenvio(empresa, l.Numero, TextoErroNFCe(e));
            }
            try {
                RepararNFCe(l.RecnoVenda, "venda", true);
            } catch (const std::exception&) {
                // The last question is only a chance to learn the outcome.
            }
            // Judged by the row and not by the calls above, so a note settled by the first
            // question, the send or the last question counts once.
            if (EstadoDaLinha(l.Recno) == DanfeAutorizado)
                ++r.Autorizadas;
            ContarTentativa(l.Recno);
        }
    } catch (const std::exception& e) {
        GravarLog(OperacaoReenvioNFCe,
                  "erro dentro desta rotina(EnviarNFCeContingencia), verifique: " + TextoErroNFCe(e));
    }
    return r;
}

// False also for a pass that has finished but whose thread is still to be collected.
bool ReenvioNFCeEmAndamento()
{
    std::lock_guard<std::mutex> trava(TravaPassagem());
    PassagemReenvio& p = Passagem();
    return p.thread && !p.thread->isFinished();
}

ResultadoReenvioNFCe EsperarReenvioNFCe()
{
    // The thread is taken out under the lock but awaited without it: the worker needs the same
    // lock to store its result before ending, so waiting with it held would block both for good.
    std::unique_ptr<QThread> thread;
    {
        std::lock_guard<std::mutex> trava(TravaPassagem());
        thread = std::move(Passagem().thread);
    }
    if (thread)
        thread->wait();
    // With no thread to wait for, this is the result last stored, so a second call returns the
    // same one again.
    std::lock_guard<std::mutex> trava(TravaPassagem());
    return Passagem().resultado;
}

// On a thread other than the main one, the pass is still awaited but Recibos keeps its default.
ResultadoReenvioNFCe AguardarReenvioNFCe()
{
    ResultadoReenvioNFCe feito = EsperarReenvioNFCe();
    // The receipts print on the program's component and printer: the main thread's.
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        feito.Recibos = ImprimirRecibosDevidosNFCe();
    return feito;
}

void VerificarReenvioNFCe()
{
    // One pass at a time: a tick while one runs, or while the menu's resend works, starts nothing.
    if (ReenvioNFCeEmAndamento()) {
        ImprimirRecibosDevidosNFCe();
        return;
    }
    AguardarReenvioNFCe(); // the finished one's thread is released, the receipts now due printed
    // Tested after the collection above, so a finished pass is released even while the menu's
    // resend holds new ones back.
    if (ReenvioNFCeBloqueado())
        return;
    const QString empresa = EmpresaPadrao;
    const QString maquina = CodigoMaquina;
    try {
        // Asked on this thread's connection first, so a tick with nothing to send creates no
        // thread and opens no connection.
        if (!HaNFCeParaReenviar(empresa, maquina))
            return;
    } catch (const SqlError&) {
        return; // the next tick asks again
    }
    // What the pass's own component takes from the program's.
    const QString servicos = ComponenteNFCe().Configuracoes().Arquivos().IniServicos();
    const QString cas = ComponenteNFCe().Configuracoes().WebServices().ArquivoCAs();
    // Shared with the lambda, because the thread goes on using the module after this function has
    // returned.
    auto modulo = std::make_shared<TQvDb>();
    ApontarModuloDaThread(QvDbGlobal(), *modulo);
    try {
        std::unique_ptr<QThread> thread(QThread::create([empresa, maquina, servicos, cas, modulo] {
            ModuloDaThread conexao(*modulo);
            TZEDiNFe componente;
            ContextoNFCe contexto;
            componente.Configuracoes().Geral().setModeloDF(nfe::moNFCe);
            componente.Configuracoes().Arquivos().setIniServicos(servicos);
            if (!cas.isEmpty())
                componente.Configuracoes().WebServices().setArquivoCAs(cas);
            // Declared after componente and contexto, which it refers to, so it is destroyed
            // before them.
            EmissaoNFCeDaThread emissao(componente, contexto);
            ResultadoReenvioNFCe feito;
            // Connecting happens inside the worker, so a slow server does not hold up the tick.
            // The catch matters because an exception leaving the thread's function would end the
            // program.
            try {
                modulo->Rede.connect();
                feito = EnviarNFCeContingencia(empresa, maquina);
            } catch (const std::exception& e) {
                GravarLog(OperacaoReenvioNFCe,
                          "erro dentro desta rotina(EnviarNFCeContingencia), verifique: " +
                              QString::fromUtf8(e.what()));
            }
            for (Connection* c : {&modulo->Rede, &modulo->Local, &modulo->Tmp})
                c->disconnect();
            std::lock_guard<std::mutex> trava(TravaPassagem());
            // After a failure this stores the empty result, so whoever waits reads zero counts and
            // not those of an earlier pass.
            Passagem().resultado = feito;
        }));
        std::lock_guard<std::mutex> trava(TravaPassagem());
        // Cleared before the start, under the lock the worker needs to publish, so even a very
        // short pass cannot have its result wiped.
        Passagem().resultado = {};
        Passagem().thread = std::move(thread);
        Passagem().thread->start(QThread::IdlePriority);
    } catch (const std::exception& e) {
        MostrarMensagem("Erro ao tentar enviar de forma automática as NFCe, verifique: \n" +
                            QString::fromUtf8(e.what()),
                        "Atenção", "OK");
    }
}
