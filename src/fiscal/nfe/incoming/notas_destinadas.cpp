#include "fiscal/nfe/incoming/notas_destinadas.h"

#include "core/db/linhas_sql.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/distribuicao.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/nfe/incoming/nota_compra.h"
#include "fiscal/nfe/webservices/servicos_auxiliares.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/transaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <exception>
#include <stdexcept>

namespace {

QString SituacaoDestinada(TSituacaoDFe s, const QString& anterior)
{
    switch (s) {
    case snAutorizado:
        return "Autorizada";
    case snDenegado:
        return "Denegada";
    case snCancelado:
        return "Cancelada";
    case snEncerrado:
        return "Encerrado";
    }
    return anterior;
}

bool GravarArquivoDestinada(const QString& arquivo, const QString& texto)
{
    QDir().mkpath(QFileInfo(arquivo).path());
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The write is buffered: a full disk shows only at the flush.
    const QByteArray dados = texto.toUtf8();
    return f.write(dados) == dados.size() && f.flush();
}

// The key of a full note's text (its infNFe Id less the letters).
QString ChaveDoXml(const QString& xml)
{
    const int p = int(xml.indexOf("Id=\"NFe"));
    return p < 0 ? QString() : xml.mid(p + 7, 44);
}

} // namespace

QString ArquivoXmlDestinada(const QString& pastaXml, const QString& chave)
{
    // The key's digits and the letters of an alphanumeric CNPJ: nothing else of the text reaches
    // the name, so it never picks a folder.
    const QString caracteres = ChaveDoId(chave);
    return caracteres.isEmpty() ? QString() : QDir(pastaXml).filePath(caracteres + ".xml");
}

DownloadPorChave BaixarXmlPorChave(TZEDiNFe& componente, const QString& cnpj, const QString& chave,
                                   const QString& pasta)
{
    DownloadPorChave r;
    if (chave.trimmed().isEmpty())
        return r;
    componente.NotasFiscais.Clear();
    QString motivo;
    try {
        componente.DistribuicaoDFe(UFtoCUF(componente.Configuracoes().WebServices().UF()),
                                   SomenteNumeros(cnpj), {}, {}, chave.trimmed());
        const TRetDistDFeInt& ret = componente.WebServices().DistribuicaoDFe.RetDistDFeInt();
        r.cStat = ret.cStat;
        motivo = ret.xMotivo;
        if (ret.cStat == 138) {
            for (const TdocZipCollectionItem& doc : ret.docZip)
                if (doc.schema == schprocNFe && ChaveDoXml(doc.XML) == chave.trimmed())
                    componente.NotasFiscais.LoadFromString(doc.XML, false);
            if (componente.NotasFiscais.Count() > 0) {
                NotaFiscal& nota = componente.NotasFiscais[0];
                // Named by the digits of the note's own Id: its text never picks the folder.
                r.arquivo = QDir(pasta).filePath("NFe" + nota.ChaveNumerica() + ".xml");
                QDir().mkpath(pasta);
                if (!GravarArquivoDestinada(r.arquivo, nota.XMLDaNota())) {
                    // Downloaded but not kept: the user is told where it could not be written.
                    r.mensagem = "A nota foi baixada mas não foi possível gravar o arquivo " + r.arquivo +
                                 ", verifique a pasta e volte a tentar!";
                    r.arquivo.clear();
                    return r;
                }
                r.baixado = true;
                return r;
            }
            r.mensagem =
                "O retorno foi [" + motivo + "] mais não foi possível fazer o download da nota. " +
                "Um dos motivos para isso ocorrer é a falta de manifesto, realize a dessa nota caso não "
                "tenha feito e volte a tentar!";
        } else {
            r.mensagem = "Retorno: " + QString::number(ret.cStat) + " - " + motivo +
                         ". Não foi possível fazer o download da nota!";
        }
    } catch (const std::exception& e) {
        componente.NotasFiscais.Clear();
        // An answer the service refused (neither 137 nor 138) raises after it was read: its code is
        // the one the user is told, 0 only when no answer came.
        r.cStat = componente.WebServices().DistribuicaoDFe.RetDistDFeInt().cStat;
        r.mensagem = "Erro ao tentar iniciar o download: \n\r" + QString::fromUtf8(e.what()) +
                     "\n\r - cStat: " + QString::number(r.cStat);
    }
    return r;
}

namespace {

// One answer's documents into `danfemanifesto`, in one unit of work.
void GravarLoteDestinadas(const TRetDistDFeInt& ret, const QString& empresa, const QString& pastaXml)
{
    Connection& rede = QvDbGlobal().Rede;
    RunInTransaction(rede, [&] {
        QString situacao;
        for (const TdocZipCollectionItem& doc : ret.docZip) {
            const QString chave = doc.resDFe.chDFe.trimmed();
            if (chave.isEmpty())
                continue;
            situacao = SituacaoDestinada(doc.resDFe.cSitDFe, situacao);
            QString xml;
            if (doc.schema == schprocNFe) {
                xml = doc.XML;
                if (const QString arquivo = ArquivoXmlDestinada(pastaXml, chave); !arquivo.isEmpty())
                    GravarArquivoDestinada(arquivo, xml);
            }
            // An alphanumeric CNPJ keeps its letters: its digits alone would be another supplier's.
            const QString fornecedor = CnpjSemMascara(doc.resDFe.CNPJCPF);
            const auto linhas = LinhasSql(
                rede, "select recno,xml from danfemanifesto where empresa=" + ColocarAspas(empresa) +
                          " and fornec_cnpj=" + ColocarAspas(fornecedor) +
                          " and chavedfe=" + ColocarAspas(chave));
            // The sequence number as the 64-bit number it is, never cut to 32 bits.
            const QString numeroNSU = QString::number(NumeroNSU(doc.NSU));
            if (linhas.empty()) {
                ExecutaSql(
                    "insert into danfemanifesto (empresa,fornec_cnpj,fornec_ie,chavedfe,dhEmi,situacao,cstat,"
                    "nsu,nf,xml,manifdestconfirmacao) values (" +
                        ListaAspas({empresa, fornecedor, doc.resDFe.IE, chave}) + "," +
                        ColocarAspas(doc.resDFe.dhEmi.toString("yyyy-MM-dd HH:mm:ss")) + "," +
                        ListaAspas({situacao, "138", numeroNSU, chave.mid(25, 9), xml,
                                    xml.trimmed().isEmpty() ? "N" : "C"}) +
                        ")",
                    &rede, true);
            } else if (linhas.front().value("xml").trimmed().isEmpty() && !xml.trimmed().isEmpty()) {
                ExecutaSql("update danfemanifesto set xml=" + ColocarAspas(xml) +
                               ", manifdestconfirmacao='C' where recno=" +
                               ColocarAspas(linhas.front().value("recno")),
                           &rede, true);
            } else {
                ExecutaSql("update danfemanifesto set manifdestconfirmacao=" +
                               ColocarAspas(linhas.front().value("xml").trimmed().isEmpty() ? "N" : "C") +
                               " where recno=" + ColocarAspas(linhas.front().value("recno")),
                           &rede, true);
            }
        }
    });
}

} // namespace

int BaixarNotasDestinadas(TZEDiNFe& componente, const QString& empresa, const QString& cnpjEmpresa,
                          const QString& ultNSU, const QString& nsu, const QString& pastaXml)
{
    const int cUF = UFtoCUF(componente.Configuracoes().WebServices().UF());
    const auto resposta = [&componente]() -> const TRetDistDFeInt& {
        return componente.WebServices().DistribuicaoDFe.RetDistDFeInt();
    };
    componente.DistribuicaoDFe(cUF, SomenteNumeros(cnpjEmpresa), ultNSU, nsu, {});
    const int cStat = resposta().cStat;
    if (cStat != 138)
        return cStat;
    GravarLoteDestinadas(resposta(), empresa, pastaXml);
    // The service answers one batch of documents at a time: while the answer's last NSU is behind
    // its maximum NSU the documents that follow are asked from there, or those past the first
    // batch would never reach the list (every refresh asks from the start again). A single NSU
    // asked for is one document; a last NSU that does not move ends the walk.
    if (nsu.trimmed().isEmpty()) {
        qint64 anterior = NumeroNSU(ultNSU);
        qint64 ultimo = NumeroNSU(resposta().ultNSU);
        while (ultimo > anterior && ultimo < NumeroNSU(resposta().maxNSU)) {
            componente.DistribuicaoDFe(cUF, SomenteNumeros(cnpjEmpresa), QString::number(ultimo), {}, {});
            if (resposta().cStat != 138)
                break;
            GravarLoteDestinadas(resposta(), empresa, pastaXml);
            anterior = ultimo;
            ultimo = NumeroNSU(resposta().ultNSU);
        }
    }
    return cStat;
}

Manifestacao EnviarManifestacao(TZEDiNFe& componente, const QString& empresa, const QString& cnpjEmpresa,
                                const QString& recno, TpcnTpEvento tipo, const QString& pastaXml)
{
    Manifestacao m;
    Connection& rede = QvDbGlobal().Rede;
    const auto linhas =
        LinhasSql(rede, "select chavedfe,nsu from danfemanifesto where recno=" + ColocarAspas(recno));
    if (recno.trimmed().isEmpty() || linhas.empty()) {
        m.mensagem = "Não existe registro para manifestar, atualize a lista!";
        return m;
    }
    componente.NotasFiscais.Clear();
    componente.EventoNFe.Evento.Clear();
    nfe::TInfEvento& ev = componente.EventoNFe.Evento.New().InfEvento;
    ev.cOrgao = 91;
    ev.chNFe = linhas.front().value("chavedfe").trimmed().toStdString();
    // The event's author takes an alphanumeric CNPJ with its letters (the distribution query's
    // layout takes digits only).
    ev.CNPJ = CnpjSemMascara(cnpjEmpresa).toStdString();
    const QDateTime agora = QDateTime::currentDateTime();
    ev.dhEvento = nfe::DataHora{agora.date().year(), agora.date().month(),  agora.date().day(),
                                agora.time().hour(), agora.time().minute(), agora.time().second()};
    ev.tpEvento = tipo;
    componente.EnviarEvento(1);
    const nfe::TRetEventoNFe& ret = componente.WebServices().EnvEvento.EventoRetorno();
    // A batch answered without the event's own result registered nothing: it is a failure of the
    // sending (the row keeps its flag), never an empty answer told as sent.
    if (ret.retEvento.Count() == 0)
        throw std::runtime_error(("A SEFAZ respondeu [" + QString::number(ret.cStat) + " - " +
                                  QString::fromStdString(ret.xMotivo) + "] sem o resultado do evento")
                                     .toStdString());
    {
        const nfe::TRetInfEvento& r = ret.retEvento[0];
        m.cStat = r.cStat;
        m.mensagem = QStringList{"Id: " + Texto(r.Id),
                                 "Ambiente: " + QString::number(int(r.tpAmb) + 1),
                                 "Versão Aplicativo: " + Texto(r.verAplic),
                                 "Orgão: " + QString::number(r.cOrgao),
                                 "cStat: " + QString::number(r.cStat),
                                 "Motivo: " + Texto(r.xMotivo),
                                 "Chave NFe: " + Texto(r.chNFe),
                                 "Evento: " + TpEventoToStr(r.tpEvento),
                                 "Descrição Evento: " + Texto(r.xEvento),
                                 "N. Seq. Evento: " + QString::number(r.nSeqEvento),
                                 "CNPJ Dest.: " + Texto(r.CNPJDest),
                                 "E-mail Dest: " + Texto(r.emailDest),
                                 "Data hora Reg. Evento: " + QString::fromStdString(r.dhRegEvento.dataHora()),
                                 "N. Prot.: " + Texto(r.nProt)}
                         .join("\r\n");
    }
    m.enviado = true;
    ExecutaSql("update danfemanifesto set manifdestconfirmacao='D' where recno=" + ColocarAspas(recno), &rede,
               true);
    // The event is registered whatever this request gives: its failure is the list's, never the
    // event's, so the user is not led to send the event again.
    try {
        BaixarNotasDestinadas(componente, empresa, cnpjEmpresa, {}, linhas.front().value("nsu"), pastaXml);
    } catch (const std::exception& e) {
        m.falhaConsulta = "Não foi possível realizar a consulta, verifique: " + QString::fromUtf8(e.what());
    }
    return m;
}
