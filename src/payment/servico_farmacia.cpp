#include "payment/servico_farmacia.h"

#include "core/net/servicos_rede.h"
#include "platform/net/http_client.h"
#include "platform/net/net_error.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <functional>
#include <memory>

namespace {
const QString SoapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString SoapEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString Xsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString Xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Writes one RPC/encoded message: each field an element typed by xsi:type, in the order given.
class EscritorFarmacia
{
public:
    EscritorFarmacia(QByteArray& saida, const QString& ns) : w_(&saida), ns_(ns) {}
    void inicio(const QString& operacao)
    {
        w_.writeStartDocument();
        w_.writeNamespace(SoapEnv, "soapenv");
        w_.writeNamespace(SoapEnc, "soapenc");
        w_.writeNamespace(Xsd, "xsd");
        w_.writeNamespace(Xsi, "xsi");
        w_.writeNamespace(ns_, "ns1");
        w_.writeStartElement(SoapEnv, "Envelope");
        w_.writeStartElement(SoapEnv, "Body");
        w_.writeAttribute(SoapEnv, "encodingStyle", SoapEnc);
        w_.writeStartElement(ns_, operacao);
    }
    void fim()
    {
        w_.writeEndElement();
        w_.writeEndElement();
        w_.writeEndElement();
        w_.writeEndDocument();
    }
    void objeto(const QString& nome, const QString& tipo, const std::function<void()>& campos)
    {
        w_.writeStartElement(nome);
        w_.writeAttribute(Xsi, "type", "ns1:" + tipo);
        campos();
        w_.writeEndElement();
    }
    void texto(const QString& nome, const QString& valor) { simples(nome, "xsd:string", valor); }
    void numero(const QString& nome, double valor)
    {
        simples(nome, "xsd:double", QString::number(valor, 'g', 15));
    }
    void data(const QString& nome, const QDateTime& valor)
    {
        if (valor.isValid())
            simples(nome, "xsd:dateTime", valor.toString("yyyy-MM-ddTHH:mm:ss"));
    }
    // The medicines with every field of MedicamentoDTO, in its order: the service reads a
    // medicine as the whole class it declares.
    void medicamentos(const QList<MedicamentoDTO>& lista)
    {
        w_.writeStartElement("arrMedicamentoDTO");
        w_.writeAttribute(Xsi, "type", "soapenc:Array");
        w_.writeAttribute(SoapEnc, "arrayType", "ns1:MedicamentoDTO[" + QString::number(lista.size()) + "]");
        for (const MedicamentoDTO& m : lista)
            objeto("item", "MedicamentoDTO", [&] {
                texto("coCodigoBarra", m.coCodigoBarra);
                texto("dsUnidApresentacao", m.dsUnidApresentacao);
                texto("inAutorizacaoEstorno", m.inAutorizacaoEstorno);
                texto("inAutorizacaoMedicamento", m.inAutorizacaoMedicamento);
                numero("qtAutorizada", m.qtAutorizada);
                numero("qtDevolvida", m.qtDevolvida);
                numero("qtEstornada", m.qtEstornada);
                numero("qtPrescrita", m.qtPrescrita);
                numero("qtSolicitada", m.qtSolicitada);
                texto("statusTransacao", m.statusTransacao);
                numero("vlPrecoSubsidiadoMS", m.vlPrecoSubsidiadoMS);
                numero("vlPrecoSubsidiadoPaciente", m.vlPrecoSubsidiadoPaciente);
                numero("vlPrecoSubsidiadoPacientePosEstorno", m.vlPrecoSubsidiadoPacientePosEstorno);
                numero("vlPrecoVenda", m.vlPrecoVenda);
                numero("vlrSubsidiadoMSPosEstorno", m.vlrSubsidiadoMSPosEstorno);
                numero("vlrTotalVendaPosEstorno", m.vlrTotalVendaPosEstorno);
            });
        w_.writeEndElement();
    }
    void usuario(const UsuarioFarmaciaDTO& u)
    {
        objeto("in1", "UsuarioFarmaciaDTO", [&] {
            texto("senhaFarmacia", u.senhaFarmacia);
            texto("senhaVendedor", u.senhaVendedor);
            texto("usuarioFarmacia", u.usuarioFarmacia);
            texto("usuarioVendedor", u.usuarioVendedor);
        });
    }

private:
    void simples(const QString& nome, const QString& tipo, const QString& valor)
    {
        w_.writeStartElement(nome);
        w_.writeAttribute(Xsi, "type", tipo);
        w_.writeCharacters(valor);
        w_.writeEndElement();
    }
    QXmlStreamWriter w_;
    QString ns_;
};

// A reply read into a small tree, so that multi-reference values (href="#id") can be followed.
struct NoFarmacia
{
    QString nome;
    QString id, href;
    QString texto;
    std::vector<std::unique_ptr<NoFarmacia>> filhos;
};

struct ArvoreFarmacia
{
    std::unique_ptr<NoFarmacia> raiz = std::make_unique<NoFarmacia>();
    QHash<QString, const NoFarmacia*> porId;

    // The element that holds a value given by reference. A reference to an id the reply lacks, or
    // one that never reaches a value (a cycle), leaves the reply unreadable: taking it as empty
    // would drop a medicine or the whole answer without a word.
    const NoFarmacia* resolver(const NoFarmacia* n) const
    {
        for (int i = 0; i < 16 && !n->href.isEmpty(); ++i) {
            const NoFarmacia* alvo =
                n->href.startsWith(u'#') ? porId.value(n->href.mid(1), nullptr) : nullptr;
            if (!alvo)
                throw FalhaServicoFarmacia("Resposta com referência sem destino: " +
                                           n->href.left(40).toStdString());
            n = alvo;
        }
        if (!n->href.isEmpty())
            throw FalhaServicoFarmacia("Resposta com referências em ciclo: " +
                                       n->href.left(40).toStdString());
        return n;
    }
    const NoFarmacia* filho(const NoFarmacia* n, const QString& nome) const
    {
        for (const auto& f : n->filhos)
            if (f->nome == nome)
                return resolver(f.get());
        return nullptr;
    }
    QString valor(const NoFarmacia* n, const QString& nome) const
    {
        const NoFarmacia* f = filho(n, nome);
        return f ? f->texto.trimmed() : QString();
    }
};

// The programme's replies are a few levels deep; one nested far deeper is refused before the
// reading (and the tree's destruction) runs the stack out.
constexpr int ProfundidadeMaximaFarmacia = 64;

void LerNoFarmacia(QXmlStreamReader& r, NoFarmacia& n, ArvoreFarmacia& a, int profundidade = 0)
{
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (profundidade >= ProfundidadeMaximaFarmacia)
                throw FalhaServicoFarmacia("Resposta com elementos aninhados demais");
            auto f = std::make_unique<NoFarmacia>();
            f->nome = r.name().toString();
            f->id = r.attributes().value("id").toString();
            f->href = r.attributes().value("href").toString();
            LerNoFarmacia(r, *f, a, profundidade + 1);
            if (!f->id.isEmpty()) {
                // Two values under one id leave a reference meaning either: the authorisation and
                // the amounts must not depend on which one is read.
                if (a.porId.contains(f->id))
                    throw FalhaServicoFarmacia("Resposta com identificador repetido: " +
                                               f->id.left(40).toStdString());
                a.porId.insert(f->id, f.get());
            }
            n.filhos.push_back(std::move(f));
        } else if (r.isCharacters()) {
            n.texto += r.text();
        } else if (r.isEndElement()) {
            return;
        }
    }
}

const NoFarmacia* FilhoNomeado(const NoFarmacia* n, const QString& nome)
{
    for (const auto& f : n->filhos)
        if (f->nome == nome)
            return f.get();
    return nullptr;
}

// A quantity or amount of a reply (xsd:double, with a point). A missing one is 0; text that is no
// number, or no amount a sale can take, makes the reply unreadable instead of reaching the rows as
// 0, as NAN, or cut by the server to what the request's columns hold (twelve whole digits).
double NumeroFarmacia(const QString& texto, const char* campo)
{
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    const double v = texto.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0 || v >= 1e12)
        throw FalhaServicoFarmacia(std::string("Resposta com valor inválido em ") + campo + ": " +
                                   texto.left(40).toStdString());
    return v;
}
} // namespace

ServicoSolicitacaoWS::ServicoSolicitacaoWS(QString endereco, QString espacoNomes)
    : endereco_(std::move(endereco)), ns_(std::move(espacoNomes))
{}

namespace {
// One operation's envelope: `in0` typed as its message with the fields `campos` writes, then the
// credentials.
QByteArray EnvelopeFarmacia(const QString& ns, const QString& operacao, const QString& tipo,
                            const UsuarioFarmaciaDTO& in1,
                            const std::function<void(EscritorFarmacia&)>& campos)
{
    QByteArray b;
    EscritorFarmacia w(b, ns);
    w.inicio(operacao);
    w.objeto("in0", tipo, [&] { campos(w); });
    w.usuario(in1);
    w.fim();
    return b;
}
} // namespace

QByteArray ServicoSolicitacaoWS::envelope(const SolicitacaoDTO& in0, const UsuarioFarmaciaDTO& in1) const
{
    return EnvelopeFarmacia(ns_, "executarSolicitacao", "SolicitacaoDTO", in1, [&](EscritorFarmacia& w) {
        w.medicamentos(in0.arrMedicamentoDTO);
        w.texto("coSolicitacaoFarmacia", in0.coSolicitacaoFarmacia);
        w.texto("dnaEstacao", in0.dnaEstacao);
        w.data("dtEmissaoReceita", in0.dtEmissaoReceita);
        w.texto("nuCnpj", in0.nuCnpj);
        w.texto("nuCpf", in0.nuCpf);
        w.texto("nuCrm", in0.nuCrm);
        w.texto("sgUfCrm", in0.sgUfCrm);
    });
}

QByteArray ServicoSolicitacaoWS::envelope(const ConfirmacaoDTO& in0, const UsuarioFarmaciaDTO& in1) const
{
    return EnvelopeFarmacia(ns_, "confirmarAutorizacao", "ConfirmacaoDTO", in1, [&](EscritorFarmacia& w) {
        w.texto("coSolicitacaoFarmacia", in0.coSolicitacaoFarmacia);
        w.texto("descMensagem", in0.descMensagem);
        w.texto("nuAutorizacao", in0.nuAutorizacao);
        w.texto("nuCupomFiscal", in0.nuCupomFiscal);
    });
}

QByteArray ServicoSolicitacaoWS::envelope(const RecebimentoDTO& in0, const UsuarioFarmaciaDTO& in1) const
{
    return EnvelopeFarmacia(ns_, "confirmarRecebimento", "RecebimentoDTO", in1, [&](EscritorFarmacia& w) {
        w.medicamentos(in0.arrMedicamentoDTO);
        w.texto("nuAutorizacao", in0.nuAutorizacao);
        w.texto("nuCupomFiscal", in0.nuCupomFiscal);
    });
}

QByteArray ServicoSolicitacaoWS::envelope(const EstornoDTO& in0, const UsuarioFarmaciaDTO& in1) const
{
    return EnvelopeFarmacia(ns_, "executarEstorno", "EstornoDTO", in1, [&](EscritorFarmacia& w) {
        w.medicamentos(in0.arrMedicamentoDTO);
        w.texto("nuAutorizacao", in0.nuAutorizacao);
        w.texto("nuCnpj", in0.nuCnpj);
    });
}

RespostaFarmacia ServicoSolicitacaoWS::lerResposta(const QByteArray& xml)
{
    ArvoreFarmacia a;
    QXmlStreamReader r(xml);
    LerNoFarmacia(r, *a.raiz, a);
    if (r.hasError())
        throw FalhaServicoFarmacia("Resposta ilegível do servidor: " + r.errorString().toStdString());
    // The Body and a fault only where SOAP puts them: the envelope's Body, a Fault right in it.
    // An element of that name elsewhere (a header, a field) neither hides a fault nor makes one.
    const NoFarmacia* envelope = a.raiz->filhos.empty() ? nullptr : a.raiz->filhos.front().get();
    const NoFarmacia* corpo = envelope ? FilhoNomeado(envelope, "Body") : nullptr;
    if (!corpo)
        throw FalhaServicoFarmacia("Resposta sem corpo SOAP");
    if (const NoFarmacia* falha = FilhoNomeado(corpo, "Fault")) {
        QString texto = a.valor(falha, "faultstring");
        if (texto.isEmpty())
            texto = a.valor(falha, "faultcode");
        if (texto.isEmpty())
            texto = "Falha do servidor sem descrição";
        throw FalhaServicoFarmacia(texto.toStdString());
    }
    // The operation's response element holds one return value, inline or by reference.
    const NoFarmacia* resposta = nullptr;
    for (const auto& f : corpo->filhos)
        if (f->id.isEmpty()) {
            resposta = f.get();
            break;
        }
    RespostaFarmacia res;
    if (!resposta || resposta->filhos.empty())
        return res;
    const NoFarmacia* ret = a.resolver(resposta->filhos.front().get());
    auto v = [&](const char* nome) { return a.valor(ret, QString::fromLatin1(nome)); };
    res.codigo = v("inAutorizacaoSolicitacao");
    if (res.codigo.isEmpty())
        res.codigo = v("codigoRetorno");
    res.mensagem = v("descMensagemErro");
    if (res.mensagem.isEmpty())
        res.mensagem = v("mensagemRetorno");
    res.nuAutorizacao = v("nuAutorizacao");
    res.status = v("statusConfirmacao");
    if (res.status.isEmpty())
        res.status = v("statusRecebimento");
    if (res.status.isEmpty())
        res.status = v("inSituacaoEstorno");
    res.cupomVinculado = v("cupomVinculado");
    res.nuEstorno = v("nuEstorno");
    if (const NoFarmacia* lista = a.filho(ret, "arrMedicamentoDTO"))
        for (const auto& item : lista->filhos) {
            const NoFarmacia* m = a.resolver(item.get());
            MedicamentoDTO d;
            d.coCodigoBarra = a.valor(m, "coCodigoBarra");
            d.qtAutorizada = NumeroFarmacia(a.valor(m, "qtAutorizada"), "qtAutorizada");
            d.vlPrecoSubsidiadoMS = NumeroFarmacia(a.valor(m, "vlPrecoSubsidiadoMS"), "vlPrecoSubsidiadoMS");
            d.vlPrecoSubsidiadoPaciente =
                NumeroFarmacia(a.valor(m, "vlPrecoSubsidiadoPaciente"), "vlPrecoSubsidiadoPaciente");
            res.arrMedicamentoDTO << d;
        }
    return res;
}

RespostaFarmacia ServicoSolicitacaoWS::chamar(const QByteArray& corpo) const
{
    QByteArray resposta;
    try {
        long status = 0;
        resposta = HttpPost(endereco_, corpo, "text/xml; charset=utf-8", {"SOAPAction: \"\""}, &status);
        if (status != 200 && status != 500)
            throw FalhaServicoFarmacia("O servidor respondeu HTTP " + std::to_string(status));
    } catch (const NetError& e) {
        throw FalhaServicoFarmacia(e.message().toStdString());
    }
    return lerResposta(resposta);
}

RespostaFarmacia ServicoSolicitacaoWS::executarSolicitacao(const SolicitacaoDTO& in0,
                                                           const UsuarioFarmaciaDTO& in1) const
{
    return chamar(envelope(in0, in1));
}

RespostaFarmacia ServicoSolicitacaoWS::confirmarAutorizacao(const ConfirmacaoDTO& in0,
                                                            const UsuarioFarmaciaDTO& in1) const
{
    return chamar(envelope(in0, in1));
}

RespostaFarmacia ServicoSolicitacaoWS::confirmarRecebimento(const RecebimentoDTO& in0,
                                                            const UsuarioFarmaciaDTO& in1) const
{
    return chamar(envelope(in0, in1));
}

RespostaFarmacia ServicoSolicitacaoWS::executarEstorno(const EstornoDTO& in0,
                                                       const UsuarioFarmaciaDTO& in1) const
{
    return chamar(envelope(in0, in1));
}

ServicoSolicitacaoWS ObterServicoSolicitacaoWS(const QString& ambiente)
{
    // Held trimmed, as the company's settings are: a blank typed around the name must not send
    // one phase of a request to the other environment.
    QString minusculas = ambiente.trimmed();
    for (QChar& c : minusculas)
        if (c.unicode() < 128)
            c = c.toLower();
    const bool teste = minusculas == QStringLiteral("homologação");
    QString host = (teste ? Servicos().farmaciaHomologacao : Servicos().farmaciaProducao).trimmed();
    if (!host.contains("://"))
        host = "https://" + host;
    return ServicoSolicitacaoWS(host + "/farmaciapopular-autorizador/services/ServicoSolicitacaoWS",
                                Servicos().farmaciaNamespace.trimmed());
}
