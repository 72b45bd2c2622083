#include "fiscal/nfce/issuing/cancelamento_nfce.h"

#include "core/business/estorno_cartao.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/documents/document_counters.h"
#include "core/documents/estornos.h"
#include "core/documents/materia_prima.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

// The NF-e's notices of the cancellation's progress.
const QColor Azul{0, 0, 255};

Connection& RedeCancelamento()
{
    return QvDbGlobal().Rede;
}

QString OndeCancelamento(const QString& numero, const QString& empresa)
{
    return " where numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa);
}

QString NovoNumeroCancelamento(const QString& empresa, const QString& tipo, const QString& tabela)
{
    QString numero;
    ProximoNumeroDocumento(empresa, tipo, tabela, {}, numero);
    if (numero.trimmed().isEmpty())
        throw std::runtime_error(("Sem numeração para o tipo " + tipo).toStdString());
    return numero;
}

// Copies the rows a select gives into `tabela` under another number (and kind, when given).
void CopiarLinhas(Connection& rede, const QString& select, const QString& tabela, const QString& numero,
                  const QString& tipo = {})
{
    Dataset origem;
    AbrirSql(origem, &rede, select);
    if (origem.isEmpty())
        return;
    ClonarRegistro(origem, &rede, tabela, "numero", numero,
                   tipo.isEmpty() ? QString() : QStringLiteral("tipo"), tipo, "2", {});
}

// The receivables of the old number follow the new one: "<N>-F01" becomes "<R>-F01".
void RenumerarReceber(Connection& rede, const QString& antigo, const QString& novo, const QString& empresa)
{
    const ResultSet linhas = rede.query("select recno,documento from recpag where documento like " +
                                        ColocarAspas(antigo + "%") + " and empresa=" + ColocarAspas(empresa));
    for (const auto& l : linhas.rows) {
        const QString documento = l[1].value_or(QString());
        const qsizetype f = documento.indexOf("-F");
        rede.execute(
            "update recpag set documento=" + ColocarAspas(novo + (f < 0 ? QString() : documento.mid(f, 4))) +
            ",DataHoraAtualizado=" + AgoraSqlNFCe() +
            ",nf='' where recno=" + ColocarAspas(l[0].value_or(QString())));
    }
}

// The till's rows of the old number follow the kept movement too ("<N>-F01" becomes "<R>-F01"): a
// sale paid at the till without receivables has its payments there alone, and its new note takes
// them from there.
void RenumerarCaixa(Connection& rede, const QString& antigo, const QString& novo, const QString& empresa)
{
    const QString prefixo = antigo + "-";
    const QString tamanho = QString::number(prefixo.size());
    rede.execute("update caixa set documento=concat(" + ColocarAspas(novo) + ",substring(documento," +
                 tamanho + ")) where empresa=" + ColocarAspas(empresa) + " and left(documento," + tamanho +
                 ")=" + ColocarAspas(prefixo));
}

// The exchange return the sale names in `placa` goes with what it did and its cash row
// (ExcluirDevolucaoDaVenda).
void DesfazerTrocaDaVenda(Connection& rede, const QString& numero, const QString& empresa)
{
    const ResultSet venda = rede.query("select placa from venda" + OndeCancelamento(numero, empresa));
    if (!venda.rows.empty())
        ExcluirDevolucaoDaVenda(venda.rows[0][0].value_or(QString()).trimmed(), empresa, numero);
}

// The movement after its note was cancelled; the cancelled copy's number.
QString AlterarMovimentoCancelado(const PedidoCancelamentoNFCe& p, QString& reemissao)
{
    Connection& rede = RedeCancelamento();
    const QString N = p.Numero.trimmed().isEmpty() ? QStringLiteral("INDEFINIDO") : p.Numero;
    const QString E = p.Empresa;
    const QString onde = OndeCancelamento(N, E);
    // The cash desk's "DAV" quotes are rows of `os`, as the service orders are.
    const bool ordemServico = N.startsWith("OS") || N.startsWith("DAV");
    const QString tabela = ordemServico ? QStringLiteral("os") : QStringLiteral("venda");
    QString C;
    if (!p.ManterVenda) {
        // Goods taken back in exchange at this sale were a credit towards it: the sale undone,
        // the exchange goes too (its goods out of stock again, its items, header and cash row),
        // or the credit would stay in the till and the goods counted in stock with no sale.
        if (!ordemServico)
            DesfazerTrocaDaVenda(rede, N, E);
        rede.execute("delete from recpag where documento like " + ColocarAspas(N + "%") +
                     " and empresa=" + ColocarAspas(E));
        rede.execute("delete from caixa where documento like " + ColocarAspas(N + "%") +
                     " and empresa=" + ColocarAspas(E));
        const ResultSet itens = rede.query("select recno from " + tabela + "det" + onde);
        for (const auto& l : itens.rows) {
            EstornarItemNotaCancelada(tabela + "det", l[0].value_or(QString()));
            // A produced item's raw materials, written off when the sale was posted, come back.
            EstornarBaixaMateriaPrima(tabela, N, l[0].value_or(QString()), E);
        }
        C = NovoNumeroCancelamento(E, "CV", "Venda");
        if (!ordemServico) {
            rede.execute("update venda set placa=" + ColocarAspas(N) + ",numero=" + ColocarAspas(C) +
                         ",tipo='C'" + onde);
            rede.execute("update vendadet set numero=" + ColocarAspas(C) + ",tipo='C'" + onde);
        } else {
            CopiarLinhas(rede, "select * from os" + onde, "venda", C, "C");
            CopiarLinhas(rede, "select * from osdet" + onde, "vendadet", C, "C");
            rede.execute("update venda set placa=" + ColocarAspas(N) + OndeCancelamento(C, E));
            rede.execute("delete from os" + onde);
            rede.execute("delete from osdet" + onde);
        }
        rede.execute("delete from grademovimento" + onde);
        return C;
    }
    if (!ordemServico) {
        // The kept copy is numbered in the movement's own kind (checked before the event).
        const QString R = NovoNumeroCancelamento(E, N.left(2).toUpper(), "Venda");
        CopiarLinhas(rede, "select * from venda" + onde, "venda", R);
        CopiarLinhas(rede, "select * from vendadet" + onde, "vendadet", R);
        rede.execute("update venda set nf='',emissao=null,tiponota=''" + OndeCancelamento(R, E));
        RenumerarReceber(rede, N, R, E);
        RenumerarCaixa(rede, N, R, E);
        C = NovoNumeroCancelamento(E, "CV", "Venda");
        rede.execute("update venda set numero=" + ColocarAspas(C) + ",placa=" + ColocarAspas(N) +
                     ",tipo='C'" + onde);
        rede.execute("update vendadet set tipo='C',numero=" + ColocarAspas(C) + onde);
        rede.execute("update grademovimento set numero=" + ColocarAspas(R) + onde);
        rede.execute("update serievn set numero=" + ColocarAspas(R) + onde);
        reemissao = R;
        return C;
    }
    const QString R = NovoNumeroCancelamento(E, "OS", "os");
    const QString cabecalho = p.RecnoMovimento.trimmed().isEmpty()
                                  ? "select * from os" + onde
                                  : "select * from os where recno=" + ColocarAspas(p.RecnoMovimento);
    CopiarLinhas(rede, cabecalho, "os", R);
    CopiarLinhas(rede, "select * from osdet" + onde, "osdet", R);
    rede.execute("update os set nf=''" + OndeCancelamento(R, E));
    RenumerarReceber(rede, N, R, E);
    RenumerarCaixa(rede, N, R, E);
    C = NovoNumeroCancelamento(E, "CV", "Venda");
    // The cancelled sale is the same header the kept order was copied from.
    CopiarLinhas(rede, cabecalho, "venda", C, "C");
    CopiarLinhas(rede, "select * from osdet" + onde, "vendadet", C, "C");
    // The cancelled copy keeps the old number, as a sale's does.
    rede.execute("update venda set placa=" + ColocarAspas(N) + OndeCancelamento(C, E));
    rede.execute("update grademovimento set numero=" + ColocarAspas(C) + onde);
    rede.execute("delete from os" + onde);
    rede.execute("delete from osdet" + onde);
    reemissao = R;
    return C;
}

} // namespace

bool TipoMantidoNFCe(const QString& numero)
{
    if (numero.startsWith("OS"))
        return true;
    static const QStringList tipos = QStringLiteral("VN,DF,SI,EI,CP,PD,CC,FR,TR,DV").split(',');
    return tipos.contains(numero.left(2).toUpper());
}

ResultadoCancelamentoNFCe CancelarNFCe(const PedidoCancelamentoNFCe& p)
{
    ResultadoCancelamentoNFCe r;
    // The note cancelled is the one the user was asked about: the row chosen in the list, when it
    // still belongs to the movement, else the movement's first.
    const bool escolhida = !p.RecnoDanfe.trimmed().isEmpty();
    auto linha = escolhida ? LerDanfeNFCePorRecno(p.RecnoDanfe, nullptr, p.Tipo)
                           : LerDanfeNFCe(p.Empresa, p.Numero, nullptr, p.Tipo);
    const auto mesmo = [](const QString& a, const QString& b) {
        return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    if (linha && escolhida && (!mesmo(linha->Empresa, p.Empresa) || !mesmo(linha->Numero, p.Numero)))
        linha.reset();
    if (!linha || linha->Xml.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", primeiro envie a NFe.", "Atenção", "OK");
        return r;
    }
    // A kept movement needs a new number of its own kind: one without a counter is refused
    // before anything is sent, so SEFAZ never cancels a note whose movement cannot follow.
    if (p.ManterVenda && !TipoMantidoNFCe(p.Numero)) {
        MostrarMensagem(NomeUsuario + ", o movimento [" + p.Numero +
                            "] não tem numeração própria para ser mantido; escolha \"Não manter a venda\".",
                        "Atenção", "OK", {.cor = Vermelho});
        return r;
    }
    const bool denegada = linha->Autorizacao == DanfeDenegada;
    const bool nfe = p.Tipo == QLatin1String("NFE");
    QString xmlCancelado;
    TZEDiNFe& componente = p.Componente ? *p.Componente : ComponenteNFCe();
    const QString cnpj = p.CnpjEmitente.isEmpty() ? ContextoNFCeGlobal().CnpjEmitente : p.CnpjEmitente;
    const QString uf = p.UfEmitente.isEmpty() ? ContextoNFCeGlobal().UfEmitente : p.UfEmitente;
    // The user's choice for the movement goes to the activity log once the note's fate is known
    // (SEFAZ answered, or a denied note that needs no event), under the note's operation. An NF-e
    // logs it once the user has also answered about a note SEFAZ already holds as cancelled (a
    // "NÃO" there ends the cancellation with nothing written), and before the outcome is told.
    const auto registrarEscolha = [&] {
        GravarLog(nfe ? "NFE" : "NFC",
                  "Usuário Cancelou nota e optou por " +
                      QString(p.ManterVenda ? "manter o movimento." : "excluir o movimento.") + " [número " +
                      p.Numero + "] [Empresa " + p.Empresa + "] [NF " + linha->NotaFiscal + "]");
    };
    if (denegada)
        registrarEscolha();
    if (!denegada) {
        if (p.Motivo.size() < 15) {
            MostrarMensagem("Preencha pelo menos 15 caracteres no motivo do cancelamento!", "Cancelamento",
                            "OK", {.cor = nfe ? Azul : Amarelo});
            return r;
        }
        componente.Configuracoes().Geral().setModeloDF(nfe ? nfe::moNFe : nfe::moNFCe);
        componente.Configuracoes().Geral().VersaoDF = nfe::ve400;
        componente.NotasFiscais.Clear();
        componente.NotasFiscais.LoadFromString(linha->Xml);
        try {
            TNFeStatusServico& status = componente.WebServices().StatusServico;
            status.Executar();
            if (status.cStat != 107) {
                MostrarMensagem(status.xMotivo, "Atenção", "OK", {.cor = Vermelho});
                return r;
            }
            componente.EventoNFe.Evento.Clear();
            auto& ev = componente.EventoNFe.Evento.New().InfEvento;
            ev.chNFe = linha->ChaveNumerica().toStdString();
            ev.CNPJ = CnpjSemMascara(cnpj).trimmed().toStdString(); // letters of an alphanumeric CNPJ kept
            // By the clock the note was issued by, the database server's: this machine's may run
            // behind it and date the event before the note.
            const QDateTime quando = MomentoEmissaoNFCe(QvDbGlobal().Rede).addSecs(-180);
            ev.dhEvento = dfe::DataHora{quando.date().year(), quando.date().month(),  quando.date().day(),
                                        quando.time().hour(), quando.time().minute(), quando.time().second()};
            ev.tpEvento = evCancelamento;
            ev.detEvento.nProt = ExtrairEntreTags(linha->Xml, "<nProt>", "</nProt>").trimmed().toStdString();
            ev.cOrgao = UFtoCUF(uf.toUpper());
            ev.detEvento.xJust = p.Motivo.toStdString();
            // The NFC-e's batch is numbered by its row; the NF-e's is always batch 1.
            componente.EnviarEvento(nfe ? 1 : linha->Recno.toLongLong());
        } catch (const std::exception& e) {
            MostrarMensagem(NomeUsuario + ", não foi possível cancelar : " + TextoErroNFCe(e), "Atenção",
                            "OK", {.cor = Vermelho});
            r.Resposta = XmlIndentadoNFCe(componente.WebServices().EnvEvento.RespostaXml);
            r.Desfecho = DesfechoCancelamentoNFCe::NaoCancelada;
            return r;
        }
        r.Resposta = XmlIndentadoNFCe(componente.WebServices().EnvEvento.RespostaXml);
        const auto& ret = componente.EventoNFe.Evento[0].RetInfEvento;
        const QString sufixo = (ret.cStat == 578 || ret.cStat == 579)
                                   ? QStringLiteral(". Ajuste a data/hora do sistema.")
                                   : QString();
        const QString motivo = QString::fromStdString(ret.xMotivo) + sufixo;
        if (!nfe)
            registrarEscolha();
        bool aceita = false;
        if (ret.cStat == 573 && p.PerguntarJaCancelada) {
            // Already cancelled at SEFAZ: the movement follows only when the user says so, and the
            // row keeps the XML it had (there is no new event to add to it).
            MostrarMensagem("O documento encontra-se cancelado na sefaz: " + motivo, "Cancelamento", "OK",
                            {.cor = Vermelho});
            if (MostrarMensagem(NomeUsuario +
                                    ", deseja continuar e realizar o cancelamento no movimento de estoque?",
                                "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
                r.Desfecho = DesfechoCancelamentoNFCe::NaoCancelada;
                r.MovimentoMantidoJaCancelada = true;
                return r;
            }
            aceita = true;
        } else if (ret.cStat == 135 || ret.cStat == 155) { // 155: registered after the deadline
            MostrarMensagem(motivo, "Cancelamento", "OK", {.cor = nfe ? Azul : Verde});
            xmlCancelado = linha->Xml;
            aceita = true;
        }
        if (nfe)
            registrarEscolha();
        if (!aceita) {
            // The NFC-e tells SEFAZ's reason on its own first; the NF-e tells it once, in the refusal.
            if (!nfe)
                MostrarMensagem(motivo, "Cancelamento", "OK", {.cor = Vermelho});
            MostrarMensagem(NomeUsuario + ", não foi possível cancelar : " + motivo, "Atenção", "OK",
                            {.cor = Vermelho});
            r.Desfecho = DesfechoCancelamentoNFCe::NaoCancelada;
            return r;
        }
        // The processed event comes as a document of its own: inside the note it goes without its
        // declaration, or the stored XML would no longer be well formed.
        if (!xmlCancelado.isEmpty()) {
            QString evento = QString::fromStdString(ret.XML).trimmed();
            if (evento.startsWith("<?xml"))
                evento = evento.mid(evento.indexOf("?>") + 2).trimmed();
            // A note kept as its file came may break the line between its protocol and the end.
            static const QRegularExpression fim(QStringLiteral("</protNFe>\\s*</nfeProc>"));
            const QRegularExpressionMatch m = fim.match(xmlCancelado);
            if (m.hasMatch())
                xmlCancelado.replace(m.capturedStart(), m.capturedLength(),
                                     "</protNFe>" + evento + "</nfeProc>");
        }
    }

    // SEFAZ has cancelled: its reply is kept first, whatever becomes of the movement.
    Connection& rede = RedeCancelamento();
    if (!xmlCancelado.isEmpty()) {
        try {
            rede.execute("update danfe set xmlx_cancelado=" + ColocarAspas(xmlCancelado) +
                         " where recno=" + ColocarAspas(linha->Recno));
        } catch (const std::exception& e) {
            MostrarMensagem(NomeUsuario + ", a resposta do cancelamento não foi gravada: " + TextoErroNFCe(e),
                            "Atenção", "OK", {.cor = Vermelho});
        }
    }
    // The row and the movement change together: a failure leaves the note's movement as it was.
    // A sale undone loses its receivables, not its card charges: those are read first.
    const QStringList cartoes = p.ManterVenda ? QStringList() : CartoesPagosNaVenda(p.Empresa, p.Numero);
    bool alterado = false;
    try {
        alterado = RunInTransaction(rede, [&] {
            r.NumeroReemissao.clear();
            r.NumeroCancelado.clear();
            // The row is the note's lock: a workstation cancelling the same note waits here for the
            // one ahead of it and then finds the row moved to that one's cancelled copy, so the
            // movement is never undone, copied or numbered twice.
            const ResultSet atual = rede.query(
                "select numero from danfe where recno=" + ColocarAspas(linha->Recno) + " for update");
            if (atual.rows.empty() || atual.rows[0][0].value_or(QString()) != p.Numero)
                return false;
            r.NumeroCancelado = AlterarMovimentoCancelado(p, r.NumeroReemissao);
            // A denied note stays "Denegada": it was never authorised, so never cancelled at SEFAZ.
            // Every row of the movement follows the cancelled sale; an NF-e's other rows (an earlier
            // note still pending, one restored from a backup) keep their own state: only the note
            // cancelled here reads so.
            const QString estado = denegada ? DanfeDenegada : DanfeCancelada;
            if (nfe) {
                rede.execute("update danfe set numero=" + ColocarAspas(r.NumeroCancelado) +
                             OndeCancelamento(p.Numero, p.Empresa) +
                             " and tiponfcnfe=" + ColocarAspas(p.Tipo));
                rede.execute("update danfe set autorizacao=" + ColocarAspas(estado) +
                             " where recno=" + ColocarAspas(linha->Recno));
            } else {
                rede.execute("update danfe set numero=" + ColocarAspas(r.NumeroCancelado) +
                             ",autorizacao=" + ColocarAspas(estado) + OndeCancelamento(p.Numero, p.Empresa) +
                             " and tiponfcnfe=" + ColocarAspas(p.Tipo));
            }
            GravarLogNaUnidade(rede, nfe ? "NFE" : "NFC",
                               "cancelada nota fiscal de número " + linha->NotaFiscal);
            return true;
        });
    } catch (const std::exception& e) {
        MostrarMensagem(NomeUsuario + ", o movimento não foi alterado: " + TextoErroNFCe(e), "Atenção", "OK",
                        {.cor = Vermelho});
        r.Desfecho = xmlCancelado.isEmpty() ? DesfechoCancelamentoNFCe::Recusado
                                            : DesfechoCancelamentoNFCe::NaoCancelada;
        return r;
    }
    if (!alterado) {
        MostrarMensagem(NomeUsuario +
                            ", esta nota já foi cancelada em outra estação; o movimento não foi alterado.",
                        "Atenção", "OK", {.cor = Vermelho});
        r.NumeroCancelado.clear();
        r.NumeroReemissao.clear();
        r.Desfecho = DesfechoCancelamentoNFCe::NaoCancelada;
        return r;
    }
    r.Desfecho = DesfechoCancelamentoNFCe::Cancelada;
    MostrarMensagem("Cancelamento de nota fiscal realizada com sucesso !!!", "Atenção", "ERRO",
                    {.cor = Verde});
    AvisarEstornoCartoes(p.Numero, cartoes);
    return r;
}
