#include "emissao_nfse_fixture.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/custom_nfse.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/engine/proxy_nfse.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/issuing/impressao_nfse.h"
#include "support/certificados_teste.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

class PastaProgramaTx2 : public ServicosDFe
{
public:
    explicit PastaProgramaTx2(QString pasta) : pasta_(std::move(pasta)) {}
    QString PastaPrograma() const override { return pasta_; }

private:
    QString pasta_;
};

// The shipped cities of each layout of the locals file, in the file's order.
QMap<QString, QStringList> cidadesPorLayout()
{
    QFile f(QDir(PastaDadosNFSe()).filePath(QStringLiteral("nfseLocais.ini")));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QMap<QString, QStringList> r;
    QString secao;
    for (const QString& bruta : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString linha = bruta.trimmed();
        if (linha.startsWith(QLatin1Char('[')))
            secao = linha.mid(1, linha.size() - 2);
        else if (linha.startsWith(QStringLiteral("CollectionName=")))
            r[linha.mid(15)] << secao;
    }
    return r;
}

bool modoRecusado(const QString& mensagem)
{
    return mensagem.contains(QStringLiteral("não suportado")) || mensagem.contains(QStringLiteral("não disponível"));
}

} // namespace

// The screen's own TX2 of a sale of two items, through every layout a shipped city names, to a
// signed lote (the layout's send mode: the lote, or the synchronous call where the layout has only
// that). A layout whose provider takes the TX2 in a dialect of its own that the screen does not
// write yet, or that needs an entry the shop types, is listed with what it says; every other one
// converts and signs. One case for all the layouts (about ten seconds: each of the sixty-odd lotes
// is converted and signed): each is the same walk over its own files.
TEST_F(EmissaoNFSeTest, Tx2DaTelaConverteEAssinaEmCadaLayout)
{
    movimento("venda", "000123");
    db->exec("insert into configgeral (conta) values ('loja@example.com')");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "000123", "CLIENTE A", recusa)) << recusa.toStdString();
    ConfiguracaoNFSe cfg;
    cfg.tipo = "6 - Tributável dentro do município ";
    cfg.iss = "2 - Não retido";
    cfg.incentivo = "2 - Não";
    cfg.natureza = "1 - Simples Nacional";
    cfg.regime = "1 - Microempresa municipal ";
    emissao->GarantirRps();
    const QString tx2 = emissao->MontarTx2(cfg, QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)));
    ASSERT_TRUE(tx2.contains("EmailPrestador=loja@example.com"));
    const QString rps = emissao->Movimento.rps;
    QTemporaryDir programa;
    InstalarServicosDFe(std::make_unique<PastaProgramaTx2>(programa.path()));
    GarantirLayoutsNFSe();
    // What the layouts the screen cannot reach yet say, by layout.
    const QMap<QString, QString> aindaNao{
        {"Actcon", "Namespace do serviço da cidade não definido no arquivo"}};
    // What the layouts mended for the screen's TX2 carry in their signed lote.
    const QMap<QString, QString> trechos{{"SIL", "<numerort>"},
                                         {"GOIANIA", "Id=\"rps"},
                                         {"MaisISS", "SignatureValue"},
                                         {"El", "loja@example.com"},
                                         {"SaoPaulo", "<ISSRetido>false</ISSRetido>"},
                                         {"BLUMENAU", "<ISSRetido>false</ISSRetido>"},
                                         {"DSF", "<TipoRecolhimento>A</TipoRecolhimento>"}};
    // The ABRASF 1.0 schema the base layout's mapping names: the lote of a member whose provider
    // publishes no schema of its own goes by it.
    const QString abrasf10 = [] {
        QFile f(QDir(PastaDadosNFSe()).filePath(QStringLiteral("Esquemas/ABRASF/Mapping.txt")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString& linha : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (linha.startsWith(QStringLiteral("XsdFile=")))
                return linha.mid(8).trimmed();
        return QString();
    }();
    // The official schemas the program ships for a layout's lote: the provider's own where it
    // publishes one in the namespace the lote is written in. (Betha, Curitiba, Publica, Rio de
    // Janeiro, TIPLAN and ISSNET publish theirs in namespaces of their own, which their layouts do
    // not write: left out here. The program's own schemas of EQUIPLANO, INFISC and MAKERPLANET
    // describe what the conversion reads, before the layout renames or wraps it: left out too.)
    const QMap<QString, QString> esquemas{
        {"SaoPaulo", "nfse-municipal/PAULISTANA/PedidoEnvioLoteRPS_v01.xsd"},
        {"BLUMENAU", "nfse-municipal/PAULISTANA/PedidoEnvioLoteRPS_v01.xsd"},
        {"ABACO", "nfse-municipal/ABACO/nfse_v2010.xsd"},
        {"FissLex", "nfse-municipal/FISSLEX/nfse.xsd"},
        {"Lexsom", "nfse-municipal/LEXSOM/NFSE.xsd"},
        {"METROPOLIS", "nfse-municipal/METROPOLIS/nfse.xsd"},
        {"DBSeller", abrasf10},
        {"ISSIntel", abrasf10},
        {"TECSYSTEM", abrasf10},
        {"THEMA", abrasf10},
        {"NATAL", "nfse-municipal/NATALENSE/nfse.xsd"},
        {"DSF", "nfse-municipal/DSF/ReqEnvioLoteRPS.xsd"}};
    const CertificadosTeste& cert = CertificadosTeste::Obter();
    const QMap<QString, QStringList> cidades = cidadesPorLayout();
    QStringList falhas;
    int assinados = 0;
    for (auto it = cidades.begin(); it != cidades.end(); ++it) {
        const QString& layout = it.key();
        QString falha;
        for (const QString& cidade : it.value()) {
            TznNFSe c;
            try {
                c.setCidade(cidade);
            } catch (const EznException&) {
                continue; // a city the municipality list lacks: the layout's next one
            }
            c.setCaminhoCertificado(cert.clientePfx);
            c.setSenhaCertificado(cert.senha);
            c.CNPJ = QStringLiteral("11222333000181");
            c.InscricaoMunicipal = QStringLiteral("12345");
            QStringList extras;
            for (const QString& n : CredenciaisDoLayout(layout))
                extras << n + QStringLiteral("=teste1");
            TznProxyNFSe proxy(&c);
            QString xml;
            for (const bool sincrono : {false, true}) {
                try {
                    xml = proxy.GerarXMLPorTX2(
                        tx2, (extras + (sincrono ? QStringList{"EnvioSincrono=true"} : QStringList{})).join(';'));
                    break;
                } catch (const EznException& e) {
                    falha = e.Mensagem();
                    if (sincrono || !modoRecusado(falha))
                        break;
                }
            }
            if (!xml.isEmpty()) {
                try {
                    const QString assinado = proxy.AssinarXML(xml, extras.join(';'));
                    QString numero = rps;
                    while (numero.startsWith(QLatin1Char('0')))
                        numero.remove(0, 1);
                    if (!assinado.contains(numero) || !assinado.contains(trechos.value(layout)))
                        falha = QStringLiteral("lote sem o RPS: ") + assinado.left(300);
                    else if (QStringList erros; esquemas.contains(layout) &&
                                               !ValidarComEsquema(assinado.toUtf8(),
                                                                  QDir(PastaSchemasCom(esquemas.value(layout)))
                                                                      .filePath(esquemas.value(layout)),
                                                                  erros))
                        falha = QStringLiteral("fora do esquema: ") + erros.join(QLatin1Char(' '));
                    else {
                        falha.clear();
                        ++assinados;
                    }
                } catch (const EznException& e) {
                    falha = e.Mensagem();
                }
            }
            break;
        }
        SCOPED_TRACE(layout.toStdString());
        if (aindaNao.contains(layout))
            EXPECT_TRUE(falha.contains(aindaNao.value(layout))) << falha.toStdString();
        else if (!falha.isEmpty())
            falhas << layout + QStringLiteral(": ") + falha.left(200);
    }
    InstalarServicosDFe(nullptr);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
    EXPECT_GE(assinados, cidades.size() - aindaNao.size());
}

// The RPS printout of the screen's TX2 of a sale of two items, in every layout a shipped city
// names: the layout's lote from the TX2, its print register in the RPS mode, and the printout's
// record read by the layout's own paths carry the RPS number, the provider, the taker, the
// service code, the rate and the service value. The layouts that refuse the RPS printout, and
// those whose lote the screen cannot build yet, are listed with what they say.
TEST_F(EmissaoNFSeTest, RpsImpressoDoTx2DaTelaEmCadaLayoutTemOsCampos)
{
    movimento("venda", "000124");
    db->exec("insert into configgeral (conta) values ('loja@example.com')");
    QString recusa;
    ASSERT_TRUE(emissao->Carregar("LOJA", "000124", "CLIENTE A", recusa)) << recusa.toStdString();
    ConfiguracaoNFSe cfg;
    cfg.tipo = "6 - Tributável dentro do município ";
    cfg.iss = "2 - Não retido";
    cfg.incentivo = "2 - Não";
    cfg.natureza = "1 - Simples Nacional";
    cfg.regime = "1 - Microempresa municipal ";
    emissao->GarantirRps();
    const QString tx2 = emissao->MontarTx2(cfg, QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)));
    QTemporaryDir programa, pastaImpressao;
    InstalarServicosDFe(std::make_unique<PastaProgramaTx2>(programa.path()));
    const QString impressaoAnterior = TznCustomNFSe::DiretorioXmlImpressao();
    TznCustomNFSe::setDiretorioXmlImpressao(pastaImpressao.path());
    GarantirLayoutsNFSe();
    // The layouts whose provider prints by its own link, refusing the RPS printout, and those
    // whose lote the screen cannot build yet in the provider's shape: what they answer.
    const QMap<QString, QString> semImpressao{
        {"Saturno", "Não existe Impressão de RPS implementada para este padrão."},
        {"Consist", "Impressão de RPS não suportada."},
        {"MAKERPLANET", "Essa operação não é suportada para esta cidade."},
        // the screen's lote lacks the provider's tcDeclaracaoPrestacaoServico level the register
        // walks
        {"TecnoSistemas", "Não foi possível encontrar RPS na lista"}};
    // The fields a layout's RPS does not carry: the SIGISS providers take the rate from the
    // service's code, their RPS has none.
    const QMap<QString, QString> semCampo{{"SIGISS", "Aliquota"}, {"BAURU", "Aliquota"}};
    const char* const campos[] = {"NumeroRps",        "PrestadorCnpj", "TomadorRazaoSocial",
                                  "ItemListaServico", "Aliquota",      "ValorServicos"};
    const CertificadosTeste& cert = CertificadosTeste::Obter();
    const QMap<QString, QStringList> cidades = cidadesPorLayout();
    QStringList falhas;
    int impressos = 0;
    for (auto it = cidades.begin(); it != cidades.end(); ++it) {
        const QString& layout = it.key();
        QString falha;
        for (const QString& cidade : it.value()) {
            TznNFSe c;
            try {
                c.setCidade(cidade);
            } catch (const EznException&) {
                continue;
            }
            c.setCaminhoCertificado(cert.clientePfx);
            c.setSenhaCertificado(cert.senha);
            c.CNPJ = QStringLiteral("11222333000181");
            c.InscricaoMunicipal = QStringLiteral("12345");
            QStringList extras;
            for (const QString& n : CredenciaisDoLayout(layout))
                extras << n + QStringLiteral("=teste1");
            TznProxyNFSe proxy(&c);
            QString xml;
            for (const bool sincrono : {false, true}) {
                try {
                    xml = proxy.GerarXMLPorTX2(
                        tx2,
                        (extras + (sincrono ? QStringList{"EnvioSincrono=true"} : QStringList{})).join(';'));
                    break;
                } catch (const EznException& e) {
                    falha = e.Mensagem();
                    if (sincrono || !modoRecusado(falha))
                        break;
                }
            }
            if (xml.isEmpty())
                break;
            falha.clear();
            DadosImpressaoNFSe d;
            d.xml = xml;
            d.modo = ModoImpressaoNFSe::RPS;
            QString registro;
            try {
                PrepararDadosDoLayoutNFSe(c, d, QStringLiteral("PET TESTE LTDA"));
                registro = RegistroImpressaoNFSe(d);
            } catch (const std::exception& e) {
                falha = QString::fromUtf8(e.what()) + QStringLiteral(" em ") + xml.left(600);
                break;
            }
            TznXPath lido(registro);
            QStringList vazios;
            for (const char* campo : campos)
                if (semCampo.value(layout) != QLatin1String(campo) &&
                    lido.Selecionar(QStringLiteral("/ImpressaoNFSe/Registro[1]/%1[normalize-space()!=\"\"]")
                                        .arg(QLatin1String(campo)))
                        .empty())
                    vazios << QLatin1String(campo);
            if (!vazios.isEmpty())
                falha =
                    QStringLiteral("vazios: ") + vazios.join(',') + QStringLiteral(" em ") + xml.left(600);
            else
                ++impressos;
            break;
        }
        SCOPED_TRACE(layout.toStdString());
        if (semImpressao.contains(layout))
            EXPECT_TRUE(falha.contains(semImpressao.value(layout)))
                << layout.toStdString() << ": " << falha.toStdString();
        else if (!falha.isEmpty())
            falhas << layout + QStringLiteral(": ") + falha;
    }
    TznCustomNFSe::setDiretorioXmlImpressao(impressaoAnterior);
    InstalarServicosDFe(nullptr);
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << "\n" << falhas.join('\n').toStdString();
    // Every layout but the listed ones printed (none passed for want of a city).
    EXPECT_GE(impressos, cidades.size() - semImpressao.size());
}
