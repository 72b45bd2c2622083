#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/providers/abrasf2x_comum.h"
#include "fiscal/nfse/providers/abrasf_comum.h"

#include <QFile>

// TIPLAN: the ABRASF 1.0 layout whose provider has no test servers, and whose city of Recife
// also issues one NFS-e synchronously ("GerarNfse", the 2.x send, its RPS converted by a mapping of
// its own) but answers no NFS-e query; that request goes in Recife's namespace. CR LF line breaks;
// the cancellation key is the number and the code; the print register reads logs whose RPS sit in
// CDATA sections.

namespace {

bool recifeTiplan(const TznCustomNFSe& c)
{
    return c.Cidade().compare(QStringLiteral("Recife"), Qt::CaseInsensitive) == 0;
}

// The provider answers in production only: the operations of the proxy road that reach it refuse
// the test environment before anything is built.
TznGancho semHomologacaoTiplan(TznGancho depois = {})
{
    return [depois](TznCustomNFSe& c, TznItemDescrito& item, const QString& texto) {
        if (c.Ambiente == akHomologacao)
            Lancar<EznNFSeProxyException>(
                QStringLiteral("Não existem servidores de Homologação para esse município.\r\nPara testar a "
                               "comunicação, utilize as seguintes configurações:\r\nComponente NFSe: "
                               "Ambiente=1 ou NFSe.Ambiente = akProducao"));
        return depois ? depois(c, item, texto) : texto;
    };
}

// The proxy road's TX2 conversion: Recife's synchronous one reads its own mapping, for that
// conversion only (a lote converted after it reads the layout's); a file of more than one service
// item is no synchronous RPS there.
class TznGerarXmlPorTx2Tiplan : public TznCollectionItem
{
public:
    TznGerarXmlPorTx2Tiplan()
    {
        for (const TznDescricaoOperacao& d : OperacoesProxyAbrasf())
            if (d.apelido == QLatin1String("GerarXMLPorTX2_ViaProxy")) {
                lote_ = CriarItemProxy(d);
                TznDescricaoOperacao sincrono = d;
                sincrono.mappingSincrono = QStringLiteral("MappingEnvioSincrono.txt");
                sincrono_ = CriarItemProxy(sincrono);
            }
        lote_->Inicializar();
        sincrono_->Inicializar();
    }
    QString NomeClasse() const override { return QStringLiteral("TznGerarXmlPorTx2Tiplan"); }
    void RegisterParams() override
    {
        Parametros().RegisterParam(QStringLiteral("ArquivoTX2"));
        Parametros().RegisterParam(QStringLiteral("Extras"));
    }
    void Execute(TznCustomNFSe& c) override
    {
        const QString tx2 = Parametros().ReadParamValue(QStringLiteral("ArquivoTX2"), true);
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        const bool sincrono =
            recifeTiplan(c) && ObterParametroExtra(extras, QStringLiteral("EnvioSincrono"), false)
                                       .trimmed()
                                       .compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
        if (sincrono && !tx2.contains(QStringLiteral("formato=tx2"), Qt::CaseInsensitive)) {
            QFile arquivo(tx2);
            if (arquivo.open(QIODevice::ReadOnly) &&
                ContarOcorrencias(QStringLiteral("INCLUIRITEM"), QString::fromUtf8(arquivo.readAll())) > 1)
                Lancar<EznNFSeException>(
                    QStringLiteral("Geração de XML Síncrono em lote não disponível para Recife."));
        }
        TznCollectionItem& item = sincrono ? *sincrono_ : *lote_;
        item.Parametros().SetParamValue(QStringLiteral("ArquivoTX2"), tx2);
        item.Parametros().SetParamValue(QStringLiteral("Extras"), extras);
        item.Execute(c);
        SetResponse(item.Response());
    }

private:
    std::unique_ptr<TznCollectionItem> lote_, sincrono_;
};

const QString kNsAbrasfTiplan = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kNsRecifeTiplan =
    QStringLiteral("http://nfse.recife.pe.gov.br/WSNacional/XSD/1/nfse_recife_v01.xsd");

// Recife's synchronous request: "GerarNfseEnvio" declared in Recife's namespace, its RPS in the
// ABRASF one.
QString namespaceRecifeTiplan(const QString& xml)
{
    QString r = xml;
    r.replace(QStringLiteral("<GerarNfseEnvio xmlns=\"%1\">").arg(kNsAbrasfTiplan),
              QStringLiteral("<GerarNfseEnvio xmlns=\"%1\">").arg(kNsRecifeTiplan));
    // An RPS without attributes yet (its identifier comes with the signature) too.
    r.replace(QStringLiteral("<InfRps "), QStringLiteral("<InfRps xmlns=\"%1\" ").arg(kNsAbrasfTiplan));
    r.replace(QStringLiteral("<InfRps>"), QStringLiteral("<InfRps xmlns=\"%1\">").arg(kNsAbrasfTiplan));
    return r;
}

// A log whose RPS sit in CDATA sections, a bare "&" among them.
QString logTiplan(const QString& log)
{
    QString r = RemoverCDATA(log);
    return r.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
}

} // namespace

TznDescricaoLayout LayoutTIPLAN()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("TIPLAN");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    ops.push_back(OperacaoQuebraDeLinha("\r\n"));
    ops.push_back(OperacaoEnvioLoteSincronoProprio(QStringLiteral("GerarNfse")));

    auto chave = OperacaoAbrasf("RetornaChave", TznTipoItem::Herdar);
    chave.parametros = QStringList{"NumeroNFSe", "CodigoCancelamento"};
    chave.argumentos =
        std::vector<TznArgumento>{Frag("NumeroNFSe!"), Frag("'_"), Frag("CodigoCancelamento!")};
    ops.push_back(chave);

    auto assinar = OperacaoAssinaturaPeloAssinador();
    assinar.prepararEnvio = [](TznCustomNFSe&, TznItemDescrito&, const QString& xml) {
        return namespaceRecifeTiplan(xml);
    };
    ops.push_back(assinar);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Proprio);
    registro.fabrica = [] {
        TznOpcoesRegistroImpressao opcoes;
        opcoes.tratarLog = &logTiplan;
        return CriarItemRegistroImpressao(std::move(opcoes));
    };
    ops.push_back(registro);

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Proprio);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.fabrica = [] { return std::make_unique<TznGerarXmlPorTx2Tiplan>(); };
    ops.push_back(tx2);

    for (const char* apelido :
         {"Enviar_ViaProxy", "ConsultarLote_ViaProxy", "ConsultarNFSePorRPS_ViaProxy"}) {
        auto o = OperacaoAbrasf(QLatin1String(apelido), TznTipoItem::Herdar);
        o.prepararEnvio = semHomologacaoTiplan();
        ops.push_back(o);
    }

    auto nota = OperacaoAbrasf("ConsultarNota_ViaProxy", TznTipoItem::Herdar);
    nota.prepararEnvio = semHomologacaoTiplan([](TznCustomNFSe& c, TznItemDescrito&, const QString& texto) {
        if (recifeTiplan(c))
            Lancar<EznNFSeOperacaoIndisponivelException>(QStringLiteral(
                "Consulta de NFSe indisponível para Recife. Utilize a Consulta de NFSe por RPS."));
        return texto;
    });
    ops.push_back(nota);

    // The code is the key's second part; the municipality the city's.
    auto cancelar = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::Herdar);
    cancelar.repasse = QStringList{"@CodigoIBGE>CodigoMunicipioIBGE", "Chave:1!>CodigoCancelamento"};
    cancelar.mensagemExtras = "Não foi encontrado o código de cancelamento na chave. Favor verificar a "
                              "documentação sobre como montar a chave para cancelamento de NFSe";
    cancelar.prepararEnvio = semHomologacaoTiplan();
    ops.push_back(cancelar);

    // Recife only, in either environment: the 2.x synchronous send of one RPS.
    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Herdar);
    sincrono.parametros = QStringList{"XML", "Extras", "EnvioSincrono"};
    sincrono.alvo = "EnviarLoteRPS";
    sincrono.envoltorio = "RecepcionarRpsSincrono.xml";
    sincrono.parametroSincrono = "EnvioSincrono";
    // The request is checked against the synchronous conversion's schema: the lote's would refuse
    // every "GerarNfseEnvio", and so would any schema read in Recife's namespace, which the signing
    // gave the request's root after its conversion in the ABRASF one.
    sincrono.validacaoProxy = TznValidacaoProxy::Nenhuma;
    sincrono.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito&, const QString& xml) {
        if (!recifeTiplan(c))
            Lancar<EznNFSeEnvioSincronoInexistente>(
                QStringLiteral("Envio Síncrono de NFS-e não disponível para este padrão"));
        if (c.ValidarEsquemaAntesEnvio) {
            const QString convertido =
                QString(xml).replace(QStringLiteral("<GerarNfseEnvio xmlns=\"%1\">").arg(kNsRecifeTiplan),
                                     QStringLiteral("<GerarNfseEnvio xmlns=\"%1\">").arg(kNsAbrasfTiplan));
            const QString mapping = c.MappingFileName;
            c.MappingFileName = QStringLiteral("MappingEnvioSincrono.txt");
            try {
                c.ValidarXml(convertido, QStringLiteral("Enviar"));
            } catch (...) {
                c.MappingFileName = mapping;
                throw;
            }
            c.MappingFileName = mapping;
        }
        return xml;
    };
    ops.push_back(sincrono);
    return l;
}
