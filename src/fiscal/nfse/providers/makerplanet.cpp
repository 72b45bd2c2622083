#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/nfse_dataset.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "fiscal/nfse/providers/abrasf_comum.h"
#include "fiscal/nfse/providers/envio_proprio.h"
#include "fiscal/nfse/providers/rps_do_tx2.h"
#include "fiscal/nfse/providers/saatri_comum.h"

#include <QDate>

// MakerPlanet: the provider takes no ABRASF document. A note is one line of values separated by
// "|" inside a single string element `Nome`, opened by the login and the password, sent only
// synchronously ("Wsinserirnota"); a reply whose return ends in "|1" took the note. The TX2 is read
// into the dataset "Nome" (Esquemas/MAKERPLANET: the line's places, in order) and written as that
// line with the first two places empty; the send fills them. The cancellation is a line of its own
// (login, password, CNPJ, the provider's control number, the NFS-e number, the date dd/mm/yyyy).
// Printing is the provider's: "ImprimirNFSe" asks for the note's PDF by the key "Numero_Controle"
// and "ObterLinkImpressaoNfse" cuts the PDF address out of that reply. Nothing is signed; the
// login and the password are masked in every log.

namespace {

const QString kInicioNomeMakerPlanet = QStringLiteral("<Nome xsi:type=\"xsd:string\">");
// Where the PDF address starts in the print reply, unless the caller names the print server.
const QString kEnderecoImpressaoMakerPlanet = QStringLiteral("http");

// A value of the line: "|" separates the places, so a value holding one would shift every place
// after it; line breaks would split the provider's line. Text values are XML-escaped.
QString valorDaLinhaMakerPlanet(const QString& campo, const QString& valor)
{
    if (valor.contains(QLatin1Char('|')))
        Lancar<EznNFSeCheckParams>(
            QStringLiteral("O valor de \"%1\" contém o caractere \"|\", que o provedor usa como separador.")
                .arg(campo));
    QString r = valor;
    r.replace(QLatin1String("\r\n"), QLatin1String(" "));
    r.replace(QLatin1Char('\r'), QLatin1Char(' '));
    r.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return EscaparTextoXml(r);
}

// The credential `nome` of a request: its parameter, else the Extras key of that name (the proxy
// road's); required.
QString credencialMakerPlanet(const TznParams& p, const QString& nome)
{
    QString valor = p.ParamExists(nome) ? p.GetParamValue(nome).trimmed() : QString();
    if (valor.isEmpty() && p.ParamExists(QStringLiteral("Extras")))
        valor = ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")), nome, false).trimmed();
    if (valor.isEmpty())
        Lancar<EznNFSeCheckParams>(QStringLiteral("Parâmetro \"%1\" não possui valor").arg(nome));
    return valor;
}

// The TX2 as the provider's line: every field of the dataset "Nome" after its record handle, in
// order, joined by "|".
class TznGerarLinhaMakerPlanet : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznGerarXMLPorTX2_ProxyNFSeMakerPlanet"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString tx2 = Parametros().ReadParamValue(QStringLiteral("ArquivoTX2"), true);
        ValidarTx2(tx2);
        // The line holds one note: a second RPS would be written over the first.
        if (RpsNoTx2(tx2) > 1)
            Lancar<EznNFSeException>(QStringLiteral("O padrão MakerPlanet aceita um só RPS por envio."));
        TznNFSeDataSet dataset;
        dataset.ConfigSection = QStringLiteral("ENVIAR");
        dataset.DataSetPrincipal = QStringLiteral("Nome");
        dataset.MappingFileName = c.LocalizarMapping();
        dataset.CarregarMapping();
        dataset.CarregarArquivo(tx2);
        TZnXSDClientDataSet* nome = dataset.ObterDataset(QStringLiteral("Nome"))->DataSet();
        QStringList valores;
        bool primeiro = true;
        // The TX2's line delimiter inside a value is a line break (the screen joins the texts of a
        // sale's items with it), and a line break is a blank on the provider's line.
        const QString quebra = c.ConfiguracoesImpressao.LineDelimiter;
        for (const auto& campo : nome->Fields()) {
            // The record handle opens the line and holds no place of it.
            if (std::exchange(primeiro, false))
                continue;
            QString valor = nome->IsEmpty() ? QString() : campo->AsString();
            if (!quebra.isEmpty())
                valor.replace(quebra, QStringLiteral(" "));
            valores << valorDaLinhaMakerPlanet(campo->Name, valor);
        }
        SetResponse(kInicioNomeMakerPlanet + valores.join(QLatin1Char('|')) + QStringLiteral("</Nome>"));
    }
};

// The login and the password in the line's first two places, the request without accents (the
// provider's line is plain text) and without line breaks.
QString loginNaLinhaMakerPlanet(TznCustomNFSe&, TznItemDescrito& item, const QString& xml)
{
    const TznParams& p = dynamic_cast<TznCollectionItem&>(item).Parametros();
    const QString login = valorDaLinhaMakerPlanet(QStringLiteral("login"), credencialMakerPlanet(p, "login"));
    const QString senha = valorDaLinhaMakerPlanet(QStringLiteral("senha"), credencialMakerPlanet(p, "senha"));
    QString r = xml;
    r.replace(kInicioNomeMakerPlanet + QStringLiteral("||"),
              kInicioNomeMakerPlanet + login + QLatin1Char('|') + senha + QLatin1Char('|'));
    return TznCustomNFSe::RemoverQuebrasDeLinha(TznXMLItem::TratarAcentos(r, true));
}

// The synchronous send: the line in the provider's operation, the login and the password from the
// Extras; taken only when the provider's return ends in "|1".
class TznEnviarSincronoMakerPlanet : public TznCollectionItem, public TznItemDescrito
{
public:
    using TznItemDescrito::TznItemDescrito;
    void RegisterParams() override { DeclararParametros(Parametros()); }
    QString NomeClasse() const override { return QStringLiteral("TznEnviarSincrono_ProxyNFSeMakerPlanet"); }
    void Execute(TznCustomNFSe& c) override
    {
        const QString extras = Parametros().GetParamValue(QStringLiteral("Extras"));
        TznCollectionItem& alvo = c.ObterItem(QStringLiteral("EnviarLoteRPS"));
        for (const QString& nome : {QStringLiteral("login"), QStringLiteral("senha")}) {
            const QString valor = ObterParametroExtra(extras, nome, false).trimmed();
            if (valor.isEmpty())
                Lancar<EznNFSeCheckParams>(
                    QStringLiteral("Parâmetro Extra \"%1\" não possui valor").arg(nome));
            alvo.Parametros().SetParamValue(nome, valor);
        }
        const QString xml = Parametros().ReadParamValue(QStringLiteral("XML"), false);
        alvo.Parametros().SetParamValue(QStringLiteral("XML"),
                                        c.FormatarTemplate(QStringLiteral("RecepcionarLoteRps.xml"), {xml}));
        c.ExecutarComando(QStringLiteral("EnviarLoteRPS"));
        const QString resposta = alvo.Response();
        if (!resposta.contains(QStringLiteral("|1</WsinserirnotaReturn>"))) {
            SetResponse(FalhaComLogDoAlvo(alvo));
            return;
        }
        const bool cabecalho = ObterParametroExtra(extras, QStringLiteral("Cabecalho"), false)
                                   .trimmed()
                                   .compare("true", Qt::CaseInsensitive) == 0;
        // The note was taken ("|1"): the header says so, whatever the reply's own elements.
        SetResponse(cabecalho
                        ? QStringLiteral("<EnviarLoteSincrono><Header><TipoRetorno>LoteNotas</TipoRetorno>"
                                         "</Header><EnvioLoteSincrono>%1</EnvioLoteSincrono>"
                                         "</EnviarLoteSincrono>")
                              .arg(CorpoDoCabecalhoNFSe(c, resposta))
                        : resposta);
    }
};

// The cancellation's line: the credentials from the parameters or the Extras, the date of the
// Extras' "DataCancelamento", else today's (dd/mm/yyyy).
class TznCancelarNFSeMakerPlanet : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznCancelarNFSeMakerPlanet"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        TznParams& p = Parametros();
        const QString login = credencialMakerPlanet(p, QStringLiteral("login"));
        const QString senha = credencialMakerPlanet(p, QStringLiteral("senha"));
        const QString numero = p.ReadParamValue(QStringLiteral("NumeroNFSe"), true).trimmed();
        QString data = ObterParametroExtra(p.GetParamValue(QStringLiteral("Extras")),
                                           QStringLiteral("DataCancelamento"), false)
                           .trimmed();
        if (data.isEmpty())
            data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        try {
            const QString xml = c.FormatarTemplate(
                QStringLiteral("CancelarNfse.xml"),
                {valorDaLinhaMakerPlanet(QStringLiteral("login"), login),
                 valorDaLinhaMakerPlanet(QStringLiteral("senha"), senha),
                 valorDaLinhaMakerPlanet("CNPJ", c.CNPJ),
                 valorDaLinhaMakerPlanet(QStringLiteral("NumeroControle"),
                                         p.GetParamValue(QStringLiteral("NumeroControle")).trimmed()),
                 valorDaLinhaMakerPlanet(QStringLiteral("NumeroNFSe"), numero),
                 valorDaLinhaMakerPlanet(QStringLiteral("DataCancelamento"), data)});
            return TznCustomNFSe::RemoverQuebrasDeLinha(Envelopar(c, PrepararXMLEnvio(c, xml)));
        } catch (const EznNFSeException&) {
            throw;
        } catch (const std::exception& e) {
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
    QString ObterIdentificadorEnvio(const QString&) override
    {
        return Parametros().GetParamValue(QStringLiteral("NumeroNFSe")).trimmed();
    }
};

// The PDF of a note asked by its key "NumeroNFSe_NumeroControle".
class TznImprimirNFSeMakerPlanet : public TznItemSoapDescrito
{
public:
    using TznItemSoapDescrito::TznItemSoapDescrito;
    QString NomeClasse() const override { return QStringLiteral("TznImprimirNFSeMakerPlanet"); }
    QString MontarXMLEnvio(TznCustomNFSe& c) override
    {
        const QString mensagem = QStringLiteral("Erro ao obter valor da chave de impressão de NFSe");
        const QStringList partes =
            Parametros().GetParamValue(QStringLiteral("ChaveNota")).split(QLatin1Char('_'));
        if (partes.size() < 2 || partes.at(0).trimmed().isEmpty())
            Lancar<EznNFSeException>(mensagem);
        try {
            const QString xml =
                c.FormatarTemplate(QStringLiteral("ImprimirNfse.xml"),
                                   {valorDaLinhaMakerPlanet("CNPJ", c.CNPJ),
                                    valorDaLinhaMakerPlanet("NumeroControle", partes.at(1).trimmed()),
                                    valorDaLinhaMakerPlanet("NumeroNFSe", partes.at(0).trimmed())});
            return TznCustomNFSe::RemoverQuebrasDeLinha(Envelopar(c, PrepararXMLEnvio(c, xml)));
        } catch (const std::exception& e) {
            // What went wrong building the request, in its own words (a value holding the
            // separator, a missing template): not the key's message, which names another fault.
            Lancar<EznNFSeException>(MensagemDe(e));
        }
    }
    QString ObterIdentificadorEnvio(const QString&) override
    {
        return Parametros()
            .GetParamValue(QStringLiteral("ChaveNota"))
            .section(QLatin1Char('_'), 0, 0)
            .trimmed();
    }
};

// The PDF address in the print reply: from the print server's address (the caller's
// "EnderecoImpressao", else the first "http") up to and including the first ".PDF".
QString linkImpressaoMakerPlanet(TznCustomNFSe&, TznItemDescrito& item, const QString& texto)
{
    QString inicio = dynamic_cast<TznCollectionItem&>(item)
                         .Parametros()
                         .GetParamValue(QStringLiteral("EnderecoImpressao"))
                         .trimmed();
    if (inicio.isEmpty())
        inicio = kEnderecoImpressaoMakerPlanet;
    QString valor = texto;
    if (XmlBemFormado(texto)) {
        valor.clear();
        ObterValorXPath(texto, QStringLiteral("//*[local-name()=\"WsimpnotaReturn\"]"), valor);
    }
    const qsizetype i = valor.indexOf(inicio);
    const qsizetype f = i < 0 ? -1 : valor.indexOf(QStringLiteral(".PDF"), i);
    if (f < 0)
        Lancar<EznNFSeCheckParams>(
            QStringLiteral("Erro ao obter o link da nfse. Verifique o parâmetro Xml."));
    return valor.mid(i, f + 4 - i);
}

} // namespace

TznDescricaoLayout LayoutMakerPlanet()
{
    TznDescricaoLayout l;
    l.nome = QStringLiteral("MAKERPLANET");
    l.base = QStringLiteral("ABRASF");
    auto& ops = l.operacoes;

    auto envio = OperacaoAbrasf("EnviarLoteRPS", TznTipoItem::Soap);
    envio.parametros = QStringList{"XML", "*login", "*senha"};
    envio.prepararEnvio = &loginNaLinhaMakerPlanet;
    envio.tipoServico = 0;
    envio.nomeServico = "RecepcionarLoteRps";
    envio.prefixoLog = "enviar_lote_rps_";
    ops.push_back(envio);

    auto tx2 = OperacaoAbrasf("GerarXMLPorTX2_ViaProxy", TznTipoItem::Proprio);
    tx2.parametros = QStringList{"ArquivoTX2", "Extras"};
    tx2.fabrica = [tx2] { return std::make_unique<TznGerarLinhaMakerPlanet>(tx2); };
    ops.push_back(tx2);

    auto sincrono = OperacaoAbrasf("EnviarSincrono_ViaProxy", TznTipoItem::Proprio);
    sincrono.parametros = QStringList{"XML", "Extras", "*Extras:login", "*Extras:senha"};
    sincrono.fabrica = [sincrono] { return std::make_unique<TznEnviarSincronoMakerPlanet>(sincrono); };
    ops.push_back(sincrono);

    auto assincrono = OperacaoAbrasf("Enviar_ViaProxy", TznTipoItem::Recusado);
    assincrono.parametros = QStringList{"XML", "Extras"};
    assincrono.recusa = TznRecusa::OperacaoIndisponivel;
    assincrono.mensagem =
        QStringLiteral("Envio Assíncrono não disponível.\rUse o serviço de Envio Síncrono.");
    ops.push_back(assincrono);

    auto cancelar = OperacaoAbrasf("CancelarNFSe", TznTipoItem::Proprio);
    cancelar.parametros =
        QStringList{"NumeroNFSe", "CodigoMunicipioIBGE", "CodigoCancelamento", "Extras",       "*login",
                    "*senha",     "NumeroControle",      "*Extras:login",      "*Extras:senha"};
    cancelar.tipoServico = 5;
    cancelar.nomeServico = "CancelarNFSe";
    cancelar.prefixoLog = "cancelar_nfse_";
    cancelar.extracao = TznExtracao::CorpoSoap;
    cancelar.fabrica = [cancelar] { return std::make_unique<TznCancelarNFSeMakerPlanet>(cancelar); };
    ops.push_back(cancelar);

    // The key "NumeroNFSe_NumeroControle": the number goes by the proxy's own rule, the control
    // number as its second part; the Extras (login, password, date) with them.
    auto cancelarNota = OperacaoAbrasf("CancelarNota_ViaProxy", TznTipoItem::ProxyCancelar);
    cancelarNota.parametros = QStringList{"ChaveNota", "Extras", "*Extras:login", "*Extras:senha"};
    cancelarNota.alvo = "CancelarNFSe";
    // The login and the password of the Extras go to the cancellation, each required by its Extras
    // name before anything is built.
    cancelarNota.prepararEnvio = [](TznCustomNFSe& c, TznItemDescrito& item, const QString& chave) {
        const QString extras =
            dynamic_cast<TznCollectionItem&>(item).Parametros().GetParamValue(QStringLiteral("Extras"));
        TznParams& alvo = c.ObterItem(QStringLiteral("CancelarNFSe")).Parametros();
        for (const QString& nome : {QStringLiteral("login"), QStringLiteral("senha")}) {
            const QString valor = ObterParametroExtra(extras, nome, false).trimmed();
            if (valor.isEmpty())
                Lancar<EznNFSeCheckParams>(
                    QStringLiteral("Parâmetro Extra \"%1\" não possui valor").arg(nome));
            alvo.SetParamValue(nome, valor);
        }
        return chave;
    };
    cancelarNota.repasse = QStringList{"Chave:1>NumeroControle"};
    ops.push_back(cancelarNota);

    auto imprimir = OperacaoAbrasf("ImprimirNFSe", TznTipoItem::Proprio);
    imprimir.parametros = QStringList{"ChaveNota"};
    imprimir.tipoServico = 6;
    imprimir.nomeServico = "ImprimirNFSe";
    imprimir.prefixoLog = "imprimir_nfse_";
    imprimir.extracao = TznExtracao::Bruta;
    imprimir.fabrica = [imprimir] { return std::make_unique<TznImprimirNFSeMakerPlanet>(imprimir); };
    ops.push_back(imprimir);

    auto link = OperacaoAbrasf("ObterLinkImpressaoNfse", TznTipoItem::Resposta);
    link.parametros = QStringList{"XML", "EnderecoImpressao"};
    link.argumentos = std::vector<TznArgumento>{Frag("XML!")};
    link.extrairRetorno = &linkImpressaoMakerPlanet;
    ops.push_back(link);

    auto registro = OperacaoAbrasf("GerarRegisterXml", TznTipoItem::Recusado);
    registro.parametros = QStringList{"XML", "RpsLogEnvio"};
    registro.recusa = TznRecusa::OperacaoIndisponivel;
    registro.mensagem = QStringLiteral(
        "Essa operação não é suportada para esta cidade. Para impressão, utilize o comando auxiliar "
        "ImprimirNFSe, após utilize o ObterLinkImpressaoNfse para extrair o link PDF do XML. Veja o exemplo "
        "na documentação.");
    ops.push_back(registro);

    ops.push_back(OperacaoAssinaturaSaatri());
    return l;
}
