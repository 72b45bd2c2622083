#include "fiscal/nfe/issuing/operations/carta_correcao_nfe.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/http_curl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int MaximoCartas = 19;

int SequenciaSeguinte(Connection& c, const QString& danfe, bool travar)
{
    const ResultSet r = c.query("select nseqevento from danfecc where danfe=" + ColocarAspas(danfe) +
                                " order by nseqevento desc limit 1" + (travar ? " for update" : ""));
    if (r.rows.empty())
        return 1;
    return r.rows[0][0].value_or(QString()).toInt() + 1;
}

// The letter takes its sequence in the note's list before it goes out, in one unit with the
// locking read of the list: a second workstation writing a letter for the same note meanwhile
// waits and takes the next one, where SEFAZ would refuse the same sequence twice. The row is
// written only under the limit; its recno, 0 when none.
qint64 ReservarSequenciaCartaCorrecao(Connection& rede, const QString& danfe, const QString& correcao,
                                      int& sequencia)
{
    return RunInTransaction(rede, [&]() -> qint64 {
        sequencia = SequenciaSeguinte(rede, danfe, true);
        if (sequencia > MaximoCartas)
            return 0;
        rede.execute("insert into danfecc (danfe,correcao,nseqevento) values (" +
                     ListaAspas({danfe, correcao}) + "," + QString::number(sequencia) + ")");
        return qint64(rede.lastInsertId());
    });
}

} // namespace

int ProximaSequenciaCartaCorrecao(const QString& danfe, Connection* conexao)
{
    return SequenciaSeguinte(conexao ? *conexao : QvDbGlobal().Rede, danfe, false);
}

ResultadoCartaCorrecaoNFe EnviarCartaCorrecaoNFe(TZEDiNFe& componente, const PedidoCartaCorrecaoNFe& p)
{
    ResultadoCartaCorrecaoNFe r;
    if (p.Danfe.trimmed().isEmpty()) {
        MostrarMensagem("Nenhuma nota fiscal disponível.", "Carta de Correção", "OK");
        return r;
    }
    if (p.Correcao.size() < 15) {
        r.Desfecho = DesfechoCartaCorrecaoNFe::TextoCurto;
        return r;
    }
    Connection& rede = QvDbGlobal().Rede;
    const qint64 reservada = ReservarSequenciaCartaCorrecao(rede, p.Danfe, p.Correcao, r.Sequencia);
    if (reservada == 0) {
        MostrarMensagem("Limite de envios de Carta de Correção por Nota Fiscal alcançado: 19 envios.",
                        "Carta de Correção", "OK", {.cor = Vermelho});
        r.Desfecho = DesfechoCartaCorrecaoNFe::Limite;
        return r;
    }
    componente.Configuracoes().Geral().setModeloDF(nfe::moNFe);
    componente.Configuracoes().Geral().VersaoDF = nfe::ve400;
    // A letter that did not go out gives its sequence back: nothing is recorded for it.
    const auto liberar = [&] {
        rede.execute("delete from danfecc where recno=" + QString::number(reservada));
    };
    const QString chave = p.Danfe.left(44);
    bool enviando = false;
    try {
        TNFeStatusServico& status = componente.WebServices().StatusServico;
        status.Executar();
        if (status.cStat != 107) {
            liberar();
            MostrarMensagem(status.xMotivo, "Atenção", "OK", {.cor = Vermelho});
            r.Desfecho = DesfechoCartaCorrecaoNFe::Falhou;
            return r;
        }
        componente.EventoNFe.Evento.Clear();
        auto& ev = componente.EventoNFe.Evento.New().InfEvento;
        ev.chNFe = chave.toStdString();
        ev.CNPJ = CnpjSemMascara(p.CnpjEmitente).toStdString(); // letters of an alphanumeric CNPJ kept
        // Dated by the database server's moment, the clock the note was issued by, three minutes
        // back: a workstation clock running behind would date the letter before its note.
        const QDateTime quando = MomentoEmissaoNFCe(rede).addSecs(-180);
        ev.dhEvento = dfe::DataHora{quando.date().year(), quando.date().month(),  quando.date().day(),
                                    quando.time().hour(), quando.time().minute(), quando.time().second()};
        ev.tpEvento = evCCe;
        ev.cOrgao = chave.left(2).toInt();
        ev.tpAmb = p.Homologacao ? taHomologacao : taProducao;
        ev.nSeqEvento = r.Sequencia;
        ev.detEvento.xCorrecao = p.Correcao.toStdString();
        ev.detEvento.setxCondUso({});
        enviando = true;
        componente.EnviarEvento(p.Recno.toLongLong());
    } catch (const std::exception& e) {
        // The letter went and its answer was lost: SEFAZ may hold it under its sequence. Its row
        // stays, without an answer ("Falha ao enviar"), and the next letter takes the next number;
        // given back, the number would go out again, be refused as a repeated event, and a letter
        // SEFAZ holds would be missing from the note's list.
        TDFeSSL& ssl = componente.SSL();
        const bool semResposta = enviando && !componente.WebServices().EnvEvento.EnvelopeSoap.isEmpty() &&
                                 componente.WebServices().EnvEvento.RespostaSoap.isEmpty() &&
                                 ssl.HTTPResultCode() == 0 &&
                                 TDFeHttpOpenSSL::RespostaPerdida(ssl.InternalErrorCode());
        if (!semResposta)
            liberar();
        MostrarMensagem(NomeUsuario + ", não foi possível enviar a carta de correção: " + TextoErroNFCe(e),
                        "Carta de Correção", "OK", {.cor = Vermelho});
        r.Resposta = XmlIndentadoNFCe(componente.WebServices().EnvEvento.RespostaXml);
        r.Desfecho = DesfechoCartaCorrecaoNFe::Falhou;
        return r;
    }
    const QString resposta = componente.WebServices().EnvEvento.RespostaXml;
    r.Resposta = XmlIndentadoNFCe(resposta);
    if (componente.EventoNFe.Evento.Count() > 0) {
        const auto& ret = componente.EventoNFe.Evento[0].RetInfEvento;
        r.cStat = ret.cStat;
        r.Motivo = QString::fromStdString(ret.xMotivo);
    }
    if (r.cStat == 578 || r.cStat == 579)
        r.Motivo += QStringLiteral(". Ajuste a data/hora do sistema.");
    // Recorded whatever the answer: a refused letter still takes its sequence number.
    rede.execute("update danfecc set xmlresp=" + ColocarAspas(resposta) +
                 " where recno=" + QString::number(reservada));
    r.Desfecho = DesfechoCartaCorrecaoNFe::Registrada;
    MostrarMensagem(r.Motivo, "Carta de Correção", "OK", {.cor = QColor(0, 0, 255)});
    return r;
}

QString SqlCartasCorrecao(const QString& danfe)
{
    return " select * from danfecc where danfe=" + ColocarAspas(danfe) + " order by nseqevento desc";
}

QString ResultadoCartaCorrecao(const QString& xmlResposta)
{
    return xmlResposta.contains(QLatin1String("<cStat>135</cStat>")) ? QStringLiteral("Enviada com sucesso")
                                                                     : QStringLiteral("Falha ao enviar");
}

QString ContadorCartaCorrecao(const QString& texto)
{
    return "Preenchido: " + QString::number(texto.size()) + " caraceteres.";
}

QStringList SchemasCartaCorrecao()
{
    return {"envCCe_v1.00.xsd", "retEnvCCe_v1.00.xsd", "procCCeNFe_v1.00.xsd", "leiauteCCe_v1.00.xsd",
            "CCe_v1.00.xsd"};
}

QStringList SchemasCartaCorrecaoFaltando(const QString& pasta)
{
    QStringList faltando;
    for (const QString& nome : SchemasCartaCorrecao())
        if (!QFileInfo::exists(QDir(pasta).filePath(nome)))
            faltando << nome;
    return faltando;
}

QStringList InstalarSchemasCartaCorrecao(const QString& pasta)
{
    const QDir origem(QDir(PastaSchemasInstalados()).filePath(QStringLiteral("nfe-PL_010_V1.30")));
    QDir().mkpath(pasta);
    QStringList falhas;
    for (const QString& nome : SchemasCartaCorrecaoFaltando(pasta))
        if (!QFile::copy(origem.filePath(nome), QDir(pasta).filePath(nome)))
            falhas << nome;
    return falhas;
}
