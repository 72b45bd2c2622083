#include "fiscal/sat/issuing/cancelamento_sat.h"

#include "core/business/estorno_cartao.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/documents/document_counters.h"
#include "core/documents/estornos.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/issuing/danfecfe_sat.h"
#include "fiscal/sat/issuing/emissao_sat.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <stdexcept>
#include <typeinfo>

namespace {

QString Onde(const QString& numero, const QString& empresa)
{
    return " where numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa);
}

void CopiarLinhas(Connection& rede, const QString& select, const QString& tabela, const QString& numero,
                  const QString& tipo)
{
    Dataset origem;
    AbrirSql(origem, &rede, select);
    if (origem.isEmpty())
        return;
    if (!ClonarRegistro(origem, &rede, tabela, "numero", numero, "tipo", tipo, "2", {}))
        throw std::runtime_error(("cópia de " + tabela + " não gravada").toStdString());
}

QString ChaveSemPrefixo(QString id)
{
    return id.startsWith(QLatin1String("CFe")) ? id.mid(3) : id;
}

// Whether the movement of the number still stands as it was sold (not yet a cancelled document).
bool MovimentoPendente(const QString& empresa, const QString& numero)
{
    const bool os = numero.contains("OS-");
    const ResultSet r =
        QvDbGlobal().Rede.query("select count(*) from " + QString(os ? "os" : "venda") +
                                Onde(numero, empresa) + (os ? QString() : " and coalesce(tipo,'')<>'C'"));
    return !r.rows.empty() && r.rows[0][0].value_or("0").toInt() > 0;
}

// The movement was undone meanwhile by another workstation: nothing more is changed here.
ResultadoCancelamentoSat DesfeitoEmOutraEstacao(const QString& empresa, const QString& numero)
{
    MostrarMensagem(NomeUsuario + ", o movimento desta venda já foi desfeito em outra estação, verifique!",
                    "Atenção", "OK", {.cor = Amarelo});
    GravarLog("SAT-VENDA CANCELADA", "Movimento do cancelamento de SAT empresa[" + empresa + "] e Número[" +
                                         numero + "] já desfeito em outra estação");
    ResultadoCancelamentoSat r;
    r.Desfecho = DesfechoCancelamentoSat::JaCancelado;
    return r;
}

// The cancellation receipt names the sold CF-e (its issuer, number, key, bar and QR codes): the
// component holds it only when this screen cancelled it, never when the cancellation came from a
// session query or is printed again, so it is read from the stored authorised XML of the row.
void CarregarCFeVendido(TZEDiSAT& sat, const QString& recno, const QString& empresa, const QString& numero)
{
    const ResultSet r =
        QvDbGlobal().Rede.query("select xmlautorizado from danfecfe where recno=" + ColocarAspas(recno));
    sat.CFe.Clear();
    try {
        if (!r.rows.empty())
            sat.CFe.SetXMLString(r.rows[0][0].value_or(QString()));
    } catch (const EZEDiException& e) {
        GravarLog("SAT-Impressão Cancelamento", "xml autorizado ilegível Empresa [" + empresa + "] Número [" +
                                                    numero + "]: " + e.Mensagem());
    }
}

void ImprimirCancelamento(TEmissaoSat& emissao, const QString& empresa, const QString& numero)
{
    emissao.ConfigurarImpressao();
    try {
        emissao.SAT.ImprimirExtratoCancelamento();
    } catch (const std::exception&) {
        AvisarImpressaoSatDemorada(QStringLiteral("SAT-Impressão Cancelamento"), empresa, numero);
    }
}

// The device has cancelled (its answer, or a session query's, is in the component): the reply is
// kept before anything else, so it is never lost, then the movement is undone.
ResultadoCancelamentoSat ConcluirCancelamento(TEmissaoSat& emissao, const QString& empresa,
                                              const QString& numero, const QString& recno,
                                              const QString& ambiente, const QString& chave)
{
    TZEDiSAT& sat = emissao.SAT;
    ResultadoCancelamentoSat r;
    const QString xmlResposta = sat.CFeCanc.AsXMLString();
    const QString momento =
        QDateTime(sat.CFeCanc.infCFe.dEmi(), sat.CFeCanc.infCFe.hEmi()).toString("dd/MM/yyyy HH:mm:ss");
    // The device has cancelled and a step after it failed: told and logged, the cancellation to
    // be repeated.
    const auto falhou = [&](const std::exception& e, const QString& oQue, const QString& repetir) {
        MostrarMensagem(NomeUsuario + ", o SAT cancelou o cupom mas " + oQue + ": " +
                            QString::fromUtf8(e.what()) + "\r\nRepita o cancelamento para " + repetir + ".",
                        "Atenção", "OK", {.cor = Vermelho});
        GravarLog("SAT-ERRO", QString::fromLatin1(typeid(e).name()) + " - " + QString::fromUtf8(e.what()));
        r.Desfecho = DesfechoCancelamentoSat::MovimentoFalhou;
        return r;
    };
    try {
        QvDbGlobal().Rede.execute("update danfecfe set xmlcancelado=" + ColocarAspas(xmlResposta) +
                                  ",DataHoraCancel=" + DataHoraSql(momento) + ",ambiente=" +
                                  ColocarAspas(ambiente) + " where recno=" + ColocarAspas(recno));
    } catch (const std::exception& e) {
        // The device has cancelled and the database refused its reply: the session is kept as an
        // unanswered cancellation, so the next cancellation of the sale asks the device for it
        // (the device refuses a second one) and the movement is undone then.
        emissao.GuardarSemResposta({sat.Resposta.NumeroSessao, empresa, numero, true});
        return falhou(e, "o cancelamento não foi gravado", "gravá-lo");
    }
    GravarLog("SAT-VENDA CANCELADA",
              "Realizado cancelamento de SAT e todos os registros atrelados a empresa[" + empresa +
                  "] e Número[" + numero + "]. Chave [" + chave + "] \r\n (" + chave + ")");
    const QStringList cartoes = CartoesPagosNaVenda(empresa, numero);
    try {
        r.NumeroCancelado = DesfazerMovimentoCFeCancelado(empresa, numero, recno);
    } catch (const std::exception& e) {
        return falhou(e, "o movimento não foi desfeito", "desfazê-lo");
    }
    if (r.NumeroCancelado.isEmpty())
        return DesfeitoEmOutraEstacao(empresa, numero);
    r.Desfecho = DesfechoCancelamentoSat::Cancelado;
    CarregarCFeVendido(sat, recno, empresa, numero);
    ImprimirCancelamento(emissao, empresa, numero);
    AvisarEstornoCartoes(numero, cartoes);
    return r;
}

} // namespace

QString DesfazerMovimentoCFeCancelado(const QString& empresa, const QString& numero,
                                      const QString& recnoDanfeCFe)
{
    Connection& rede = QvDbGlobal().Rede;
    const bool os = numero.contains("OS-");
    return RunInTransaction(rede, [&]() -> QString {
        const QString onde = Onde(numero, empresa);
        // The header is read locked and only while it still stands as sold: a workstation undoing
        // the same movement waits here for the one ahead of it and then finds nothing to undo,
        // instead of renumbering that one's cancelled document a second time.
        const ResultSet cab =
            rede.query("select cliente,placa,recno from " + QString(os ? "os" : "venda") + onde +
                       (os ? QString() : QStringLiteral(" and coalesce(tipo,'')<>'C'")) + " for update");
        if (cab.rows.empty())
            return QString();
        const QString cliente = cab.rows[0][0].value_or(QString());
        const QString placa = cab.rows[0][1].value_or(QString());
        const QString recno = cab.rows[0][2].value_or(QString());
        rede.execute("delete from recpag where Cliente like " + ColocarAspas(cliente + "%") +
                     " and empresa=" + ColocarAspas(empresa) + " and Documento like " +
                     ColocarAspas(numero + "%"));
        rede.execute("delete from caixa where empresa=" + ColocarAspas(empresa) + " and Documento like " +
                     ColocarAspas(numero + "%"));
        if (placa.startsWith("DV"))
            ExcluirDevolucao(placa, empresa, numero);
        const QString itens = os ? QStringLiteral("osdet") : QStringLiteral("vendadet");
        EstornarEstoqueDocumento(itens, numero, empresa, -1);
        // Each sold item's batch gets back what the sale took out of it, in the product's own
        // units; the sale's exchange rows ("X": the goods brought back, which came in by the
        // return document) and removed ones took nothing out of a batch.
        const ResultSet lotes =
            rede.query("select codigo,lote,qtde*if(coalesce(qtderelacionada,0)>0,"
                       "qtderelacionada,1) from " +
                       itens + onde + " and coalesce(lote,'')<>'' and coalesce(tipo,'') not in ('X','R')");
        for (const auto& l : lotes.rows)
            AtualizarValidade("+", empresa, l[0].value_or(QString()), l[1].value_or(QString()), {}, "1",
                              l[2].value_or(QString()).toDouble());
        rede.execute("delete from grademovimento" + onde);
        EstornarSeriesDocumento(empresa, numero, itens);
        QString novo;
        ProximoNumeroDocumento(empresa, "CV", "Venda", {}, novo);
        if (novo.trimmed().isEmpty())
            throw std::runtime_error("sem numeração para documentos cancelados (CV)");
        if (!os) {
            rede.execute("update venda set numero=" + ColocarAspas(novo) +
                         ",tipo='C',placa=" + ColocarAspas(numero) + " where recno=" + ColocarAspas(recno));
            rede.execute("update vendadet set Numero=" + ColocarAspas(novo) + ",Tipo='C' where Numero=" +
                         ColocarAspas(numero) + " and Empresa=" + ColocarAspas(empresa));
        } else {
            // The order's own header and items become the cancelled document before they go.
            CopiarLinhas(rede, "select * from os" + onde, "venda", novo, "C");
            CopiarLinhas(rede, "select * from osdet" + onde, "vendadet", novo, "C");
            rede.execute("update venda set placa=" + ColocarAspas(numero) + Onde(novo, empresa));
            rede.execute("delete from os where Numero=" + ColocarAspas(numero) +
                         " and Empresa=" + ColocarAspas(empresa));
            rede.execute("delete from osdet where Numero=" + ColocarAspas(numero) +
                         " and Empresa=" + ColocarAspas(empresa));
        }
        rede.execute("update danfecfe set numero=" + ColocarAspas(novo) +
                     " where recno=" + ColocarAspas(recnoDanfeCFe));
        return novo;
    });
}

ResultadoCancelamentoSat CancelarVendaSat(TEmissaoSat& emissao, const QString& empresa, const QString& numero,
                                          const QDateTime& agora)
{
    ResultadoCancelamentoSat r;
    emissao.LerConfiguracao(empresa);
    GarantirTabelaDanfeCFe();
    emissao.AplicarConfiguracao();
    TZEDiSAT& sat = emissao.SAT;
    sat.setInicializado(true);
    if (!sat.Inicializado()) {
        r.Desfecho = DesfechoCancelamentoSat::NaoInicializado;
        return r;
    }
    // The environment the settings issue in, as the CF-e was stored.
    const QString ambiente = emissao.Ambiente();
    const ResultSet linhas = QvDbGlobal().Rede.query(
        "select recno,cliente,xmlautorizado,xmlvenda,xmlcancelado,datahora from danfecfe where numero=" +
        ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa) +
        " and ambiente=" + ColocarAspas(ambiente) + " limit 1");
    if (linhas.rows.empty()) {
        MostrarMensagem(NomeUsuario + ", não foi encontrado xml gerado e autorizado pelo SAT, verifique!",
                        "Atenção", "OK", {.cor = Amarelo});
        return r;
    }
    const auto& l = linhas.rows[0];
    const QString recno = l[0].value_or(QString());
    const QString xmlAutorizado = l[2].value_or(QString());
    const QString xmlCancelado = l[4].value_or(QString());
    const QString dataHora = l[5].value_or(QString());

    if (!xmlCancelado.trimmed().isEmpty()) {
        sat.CFeCanc.Clear();
        try {
            sat.CFeCanc.SetXMLString(xmlCancelado);
        } catch (const EZEDiException& e) {
            // The device's cancellation is stored already: the movement is undone all the same, and
            // the unreadable reply is named in the log (the key below is only the log's).
            GravarLog("SAT-VENDA CANCELADA", "xml do cancelamento gravado ilegível Empresa [" + empresa +
                                                 "] Número [" + numero + "]: " + e.Mensagem());
        }
        const QString chave = ChaveSemPrefixo(sat.CFeCanc.infCFe.chCanc);
        if (MovimentoPendente(empresa, numero)) {
            // Cancelled on the device while the movement stayed as sold: it is undone now, once.
            const QStringList cartoes = CartoesPagosNaVenda(empresa, numero);
            try {
                r.NumeroCancelado = DesfazerMovimentoCFeCancelado(empresa, numero, recno);
            } catch (const std::exception& e) {
                MostrarMensagem(NomeUsuario + ", o SAT cancelou o cupom mas o movimento não foi desfeito: " +
                                    QString::fromUtf8(e.what()),
                                "Atenção", "OK", {.cor = Vermelho});
                r.Desfecho = DesfechoCancelamentoSat::MovimentoFalhou;
                return r;
            }
            if (r.NumeroCancelado.isEmpty())
                return DesfeitoEmOutraEstacao(empresa, numero);
            GravarLog("SAT-VENDA CANCELADA", "Desfeito o movimento do cancelamento de SAT empresa[" +
                                                 empresa + "] e Número[" + numero + "]. Chave [" + chave +
                                                 "] ");
            r.Desfecho = DesfechoCancelamentoSat::Cancelado;
            AvisarEstornoCartoes(numero, cartoes);
            return r;
        }
        r.Desfecho = DesfechoCancelamentoSat::JaCancelado;
        if (MostrarMensagem(NomeUsuario + ", a venda encontra-se cancelada deseja realizar a impressão ?",
                            "Responda", "?", {.cor = Amarelo, .tempo = 10}) == "SIM") {
            CarregarCFeVendido(sat, recno, empresa, numero);
            GravarLog("SAT-CANCELADA REIMPRESSÃO", "reimpressão do cancelamento de SAT [" + empresa +
                                                       "] Número [" + numero + "] Chave [" + chave +
                                                       "] \r\n (" + chave + ")");
            ImprimirCancelamento(emissao, empresa, numero);
        }
        return r;
    }
    if (xmlAutorizado.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", não foi encontrado xml gerado e autorizado pelo SAT, verifique!",
                        "Atenção", "OK", {.cor = Amarelo});
        return r;
    }

    // A cancellation the device left unanswered is asked about first: the device may have signed
    // it, and a second one would be refused while the movement stayed as sold.
    if (const VendaSemRespostaSat perdida = emissao.SemResposta(); perdida.Da(empresa, numero, true)) {
        GravarLog("SAT-Preparar Cancelamento", "Consultando a sessão " + QString::number(perdida.sessao) +
                                                   " do cancelamento sem resposta Empresa [" + empresa +
                                                   "] Número [" + numero + "]");
        sat.ConsultarNumeroSessao(perdida.sessao);
        emissao.GuardarSemResposta({});
        if (sat.Resposta.CodigoRetorno == 7000 && !sat.CFeCanc.infCFe.chCanc.trimmed().isEmpty())
            return ConcluirCancelamento(emissao, empresa, numero, recno, ambiente,
                                        ChaveSemPrefixo(sat.CFeCanc.infCFe.chCanc));
    }

    const ResultSet minutos = QvDbGlobal().Rede.query("select TIMESTAMPDIFF(MINUTE, datahora, " +
                                                      DataHoraSql(agora.toString("dd/MM/yyyy HH:mm:ss")) +
                                                      ") from danfecfe where recno=" + ColocarAspas(recno));
    const QString decorridos = minutos.rows.empty() ? QString() : minutos.rows[0][0].value_or(QString());
    // A CF-e without a readable moment cannot be shown to be within the tolerance either.
    if (decorridos.isEmpty() || decorridos.toInt() >= 30) {
        MostrarMensagem(NomeUsuario +
                            ", este movimento já ultrapassou a tolerância de 30min para o seu cancelamento!" +
                            "\r\nRegistrado às " + dataHora,
                        "Atenção", "OK", {.cor = Vermelho, .tempo = 15});
        r.Desfecho = DesfechoCancelamentoSat::ForaDoPrazo;
        return r;
    }

    sat.CFe.Clear();
    try {
        sat.CFe.SetXMLString(xmlAutorizado);
    } catch (const EZEDiException& e) {
        // Without the CF-e read there is no key to cancel: the device is never asked.
        MostrarMensagem(NomeUsuario +
                            ", o xml autorizado gravado para este movimento não é um CF-e válido (" +
                            e.Mensagem() + "), verifique!",
                        "Atenção", "OK", {.cor = Vermelho});
        GravarLog("SAT-Preparar Cancelamento", "xml autorizado ilegível Empresa [" + empresa + "] Número [" +
                                                   numero + "]: " + e.Mensagem());
        r.Desfecho = DesfechoCancelamentoSat::NaoEncontrado;
        return r;
    }
    sat.InicializarCFeCanc();
    const QString dadosCanc = sat.CFeCanc.GerarXML(true);
    const QString chave = ChaveSemPrefixo(sat.CFe.infCFe.ID);
    GravarLog("SAT-Preparar Cancelamento", "Carregando XML para cancelamento SAT Empresa [" + empresa +
                                               "] Número [" + numero + "] Chave [" + chave + "] ");
    QString chCanc = sat.CFeCanc.infCFe.chCanc;
    if (chCanc.trimmed().isEmpty())
        chCanc = sat.CFe.infCFe.ID;
    try {
        sat.CancelarUltimaVenda(chCanc, dadosCanc);
    } catch (const EZEDiSATSemResposta& e) {
        // The device may have cancelled: its session is kept, and the next cancellation of this
        // sale (or the menu's session query) asks it before anything is sent again.
        emissao.GuardarSemResposta({e.Sessao(), empresa, numero, true});
        MostrarMensagem(NomeUsuario + ", o SAT não respondeu ao cancelamento: " + e.Mensagem(), "Atenção",
                        "OK", {.cor = Vermelho});
        GravarLog("SAT-ERRO", "Cancelamento sem resposta Empresa [" + empresa + "] Número [" + numero +
                                  "]: " + e.Mensagem());
        r.Desfecho = DesfechoCancelamentoSat::SemResposta;
        return r;
    }
    if (sat.Resposta.CodigoRetorno != 7000) {
        MostrarMensagem(NomeUsuario + ", não foi possível cancelar verifique!" +
                            "Código Retorno Erro: " + QString::number(sat.Resposta.CodigoAlerta) + " | " +
                            sat.Resposta.MensagemRetorno + " | " + sat.Resposta.MensagemSEFAZ,
                        "Atenção", "OK", {.cor = Vermelho});
        r.Desfecho = DesfechoCancelamentoSat::Recusado;
        return r;
    }

    return ConcluirCancelamento(emissao, empresa, numero, recno, ambiente, chave);
}

ResultadoCancelamentoSat GravarCancelamentoDaSessao(TEmissaoSat& emissao)
{
    ResultadoCancelamentoSat r;
    TZEDiSAT& sat = emissao.SAT;
    const VendaSemRespostaSat perdida = emissao.SemResposta();
    if (sat.Resposta.CodigoRetorno != 7000 || !perdida.Pendente() || !perdida.cancelamento ||
        perdida.sessao != sat.Resposta.NumeroSessao || perdida.empresa != emissao.Empresa)
        return r;
    const QString chave = ChaveSemPrefixo(sat.CFeCanc.infCFe.chCanc);
    if (chave.trimmed().isEmpty())
        return r;
    const QString ambiente = emissao.Ambiente();
    const ResultSet linha =
        QvDbGlobal().Rede.query("select recno from danfecfe where numero=" + ColocarAspas(perdida.numero) +
                                " and empresa=" + ColocarAspas(perdida.empresa) +
                                " and ambiente=" + ColocarAspas(ambiente) + " limit 1");
    if (linha.rows.empty())
        return r;
    if (MostrarMensagem(NomeUsuario + ", o SAT respondeu a sessão com o cancelamento do CF-e [" + chave +
                            "]. Deseja gravá-lo na venda [" + perdida.numero +
                            "] e desfazer o seu movimento ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return r;
    emissao.GuardarSemResposta({});
    return ConcluirCancelamento(emissao, perdida.empresa, perdida.numero,
                                linha.rows[0][0].value_or(QString()), ambiente, chave);
}
